#!/usr/bin/env bash
# A new Wine prefix as a user's machine has it, with the build's service installed and started
# by the service manager ("sc start"), for the web access tests. Nothing of the web folder is
# copied here: the service brings its files in itself.
#   fresh_service.sh start PREFIX PORT E-MAIL PASSWORD ACCOUNT-NAME
#   fresh_service.sh stop PREFIX
# Prints the service's log when the web server does not answer.
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/common.sh"
export WINEPREFIX=$2
bin=$CORVANE_BIN_DIR
log_folder="$WINEPREFIX/drive_c/ProgramData/Vantor Software/Corvane/Logs"

case "$1" in
start)
    mkdir -p "$WINEPREFIX"
    # The prefix is made as corvane_prefix makes it: until its first session has ended, the
    # service manager answers a new service with 1060 or 1055.
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
    corvane_keep_session
    wine "$bin/service_setup.exe" install "$(winepath -w "$bin/Corvane.exe")" "$3" "$4" "$5" "$6" ||
        { echo "fresh_service.sh: service_setup failed" >&2; exit 1; }
    wine sc start CorvaneService >/dev/null ||
        { echo "fresh_service.sh: sc start CorvaneService failed" >&2; exit 1; }
    for _ in $(seq 120); do
        curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$3/" && exit 0
        sleep 0.5
    done
    echo "fresh_service.sh: the web server did not answer on port $3" >&2
    cat "$log_folder"/*.txt >&2 2>/dev/null || true
    exit 1
    ;;
stop)
    wine "$bin/service_setup.exe" remove >/dev/null 2>&1 || true
    corvane_end_session
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
esac
