#!/usr/bin/env bash
# The real uninstaller on a machine as a user's has it: the install tests' prefix brought back
# to a machine without Corvane (install_prefix.sh prepare), an installation made by hand
# (installed_state make), then "corvane.exe" started from the install folder with the switches,
# its windows answered by answer_boxes, and what is left listed.
#   fresh_uninstall.sh PREFIX SWITCHES CAPTION BUTTON [CAPTION BUTTON ...]
# Prints the windows' texts, then "left:" and the parts still there, one a line.
set -euo pipefail
scripts=$(dirname "$0")
source "$scripts/../../../../scripts/common.sh"
bash "$scripts/install_prefix.sh" prepare "$1"
export WINEPREFIX=$1
bin=$CORVANE_BIN_DIR
# The next test's session starts anew, as after a restart.
trap 'wineserver -k 2>/dev/null || true' EXIT

wine "$bin/installed_state.exe" make "$(winepath -w "$bin/Corvane.exe")" ||
    { echo "fresh_uninstall.sh: installed_state make failed" >&2; exit 1; }
exe="$WINEPREFIX/drive_c/Program Files/Vantor Software/Corvane/corvane.exe"
# shellcheck disable=SC2086 # the switches are words
wine "$exe" $2
shift 2
wine "$bin/answer_boxes.exe" "$@" || { echo "fresh_uninstall.sh: a window did not show" >&2; exit 1; }
# The uninstaller's copy ends after the last window.
wineserver -w
echo "left:"
wine "$bin/installed_state.exe" list
