#!/usr/bin/env bash
# The Wine prefix the install and uninstall tests of tests/crm/install share: a new prefix as a
# user's machine has it, made once (wineboot -i, as scripts/common.sh does) and brought back
# before each test to a machine without Corvane (nor an uninstaller's copy in the temporary
# folder), so the build's own prefix and the parallel tests stay untouched.
#   install_prefix.sh prepare PREFIX        makes the prefix when missing, removes any install
#   install_prefix.sh run PREFIX ARGS...    runs "wine ARGS..." in it and answers its exit code
#   install_prefix.sh remove PREFIX         ends its Wine session and deletes it
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/common.sh"
export WINEPREFIX=$2
drive="$WINEPREFIX/drive_c"

remove_install() {
    wine sc delete CorvaneService >/dev/null 2>&1 || true
    local reg="$WINEPREFIX/remove-install.reg"
    cat >"$reg" <<'REG'
Windows Registry Editor Version 5.00

[-HKEY_LOCAL_MACHINE\Software\Vantor Software]
[-HKEY_CURRENT_USER\Software\Vantor Software]
[-HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane]
[-HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane]

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Run]
"Corvane"=-

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run]
"Corvane"=-
REG
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1 || true
    rm -f "$reg"
    rm -rf "$drive/Program Files/Vantor Software" "$drive/ProgramData/Vantor Software"
    find "$drive/users" "$drive/ProgramData/Microsoft/Windows/Start Menu" -depth \
        \( -iname 'Corvane Customer Database*' -o -iname 'Vantor S*.lnk' -o \
        -path '*/AppData/Roaming/Vantor Software' -o -iname vantoruninst \) \
        -exec rm -rf {} + 2>/dev/null || true
}

case "$1" in
prepare)
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    remove_install
    ;;
run)
    shift 2
    wine "$@"
    ;;
remove)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
    ;;
esac
