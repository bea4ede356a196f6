# Shared by scripts/test and scripts/run: the build folder, its Wine prefix and an X display.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build=${CORVANE_BUILD:-$top/build}

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export CORVANE_SOURCE_DIR="$top"
export CORVANE_BIN_DIR="$build/bin"

corvane_build() {
    "$here/setup"
    cmake -S "$top" -B "$build" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$build" -j"${CORVANE_JOBS:-$(nproc)}" -- --no-print-directory
}

# One prefix per build folder, made once.
corvane_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
}

# Installs the build into the prefix as a user's setup does: Corvane.exe with "-installer <setup>
# -instdata <payload>", quiet (LQUIET), so the program, its libraries, the web files, the
# service, the shortcuts and the Add/Remove Programs entry are those of a real installation.
# Skipped while the installed build is the current one. Sets installed_exe.
corvane_install() {
    local stamp="$WINEPREFIX/corvane-installed.md5" current
    current=$(cd "$build/bin" && md5sum Corvane.exe Corvane.instdata)
    installed_exe=$(corvane_installed_exe)
    if [ -n "$installed_exe" ] && [ -f "$(winepath -u "$installed_exe")" ] &&
        [ "$(cat "$stamp" 2>/dev/null)" = "$current" ]; then
        return
    fi
    if ! LQUIET=1 wine "$build/bin/Corvane.exe" -installer "$(winepath -w "$build/bin/Corvane.exe")" \
        -instdata "$(winepath -w "$build/bin/Corvane.instdata")"; then
        echo "scripts/run: the installation failed; its log:" >&2
        tail -n 5 "$WINEPREFIX/drive_c/ProgramData/Vantor Software/Corvane/Logs/"*.txt >&2 || true
        exit 1
    fi
    echo "$current" >"$stamp"
    installed_exe=$(corvane_installed_exe)
}

# The installed program's path (Settings\InstallerPath + \corvane.exe, the machine's or for a
# per-user install the user's), empty when none is.
corvane_installed_exe() {
    local hive folder
    for hive in HKLM HKCU; do
        folder=$(wine reg query "$hive\\Software\\Vantor Software\\Corvane\\Settings" /v InstallerPath \
            2>/dev/null | tr -d '\r' | sed -n 's/^ *InstallerPath *REG_SZ *//p')
        if [ -n "$folder" ]; then
            echo "$folder\corvane.exe"
            return
        fi
    done
}

# A Wine session that outlives every test: a persistent wineserver with the prefix's services
# and desktop already running. Otherwise the first test process starts them, they keep its
# output pipe open, and ctest charges that test with the whole session (a minute and more).
corvane_session() {
    wineserver -p 2>/dev/null || true # already running: kept as it is
    wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

# Under Wine the services of a prefix end with its last ordinary process: "CorvaneService"
# stopped 6-20 s after `sc start` with nothing else running, and when Corvane.exe exits. An
# idle `wine cmd` reading from a sleeping pipe keeps the prefix's session (and so the service)
# running; it is started once per prefix, in a session of its own so that ending the calling
# script leaves it, and corvane_end_session ends it. On Windows nothing of this is needed.
corvane_session_pidfile() {
    echo "$WINEPREFIX/corvane-session.pid"
}

corvane_keep_session() {
    local pidfile
    pidfile=$(corvane_session_pidfile)
    if [ -s "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
        return
    fi
    setsid bash -c '(echo $BASHPID > "$1"; exec sleep infinity) | wine cmd >/dev/null 2>&1' \
        keep-session "$pidfile" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 50); do
        [ -s "$pidfile" ] && return
        sleep 0.1
    done
}

# Ends the kept session: its `wine cmd` reads the end of its input and exits.
corvane_end_session() {
    local pidfile
    pidfile=$(corvane_session_pidfile)
    if [ -s "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
    fi
    rm -f "$pidfile"
}

# A private X server when no display is given (or when asked with "private"); stopped with
# whatever else runs on it when the script ends.
corvane_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != "private" ]; then
        return
    fi
    local n=$((90 + RANDOM % 400))
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    display_pids=($!)
    trap 'kill "${display_pids[@]}" 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    exit 1
}

# A small window manager on the private display, as on a user's desktop: dialogs get title
# bars and are centred, and Wine does not wait up to 2 s for each closed window's withdrawal.
# Returns once the manager has taken the screen.
corvane_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    display_pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return
        sleep 0.1
    done
    echo "openbox did not start" >&2
    exit 1
}

# A VNC server on the private display, reachable from this machine only (127.0.0.1, so no
# password is needed), and how to see it from another machine.
corvane_vnc() {
    local out="$build/x11vnc.out"
    : >"$out"
    x11vnc -display "$DISPLAY" -localhost -nopw -forever -shared -noxdamage -quiet \
        -o "$build/x11vnc.log" >"$out" 2>/dev/null &
    display_pids+=($!)
    local port=""
    for _ in $(seq 100); do
        port=$(sed -n 's/^PORT=\([0-9]*\).*/\1/p' "$out")
        [ -n "$port" ] && break
        sleep 0.1
    done
    if [ -z "$port" ]; then
        echo "scripts/run: the VNC server did not start (see $build/x11vnc.log)" >&2
        return
    fi
    cat <<TEXT
scripts/run: no display here, so Corvane runs on the private display $DISPLAY.
  See it with a VNC viewer on this machine: 127.0.0.1:$port (no password; loopback only).
  From another machine, tunnel the port through SSH first:
      ssh -N -L $port:127.0.0.1:$port <user>@<this machine>
  and point the viewer at localhost:$port there.
TEXT
}

# The CUPS-PDF printer the printing tests print to: starts cupsd when it is not running and
# adds the queue "CupsPDF" when it is missing (printed pages land as PDF files in ~/PDF).
# Skipped when CUPS is not installed.
corvane_printer() {
    command -v cupsd >/dev/null 2>&1 || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        $sudo cupsd || true
        for _ in $(seq 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.1
        done
    fi
    if ! lpstat -p CupsPDF >/dev/null 2>&1; then
        $sudo lpadmin -p CupsPDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
            echo "scripts/test: the CupsPDF printer could not be added" >&2
    fi
    if ! lpstat -d 2>/dev/null | grep -q "CupsPDF"; then
        $sudo lpadmin -d CupsPDF 2>/dev/null || true
    fi
}
