# Sourced by the run and test scripts: gives them a display, starting a virtual one
# when there is none, and lets the web engine start as root.
start_virtual_display() {
    local n
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
        return 0
    done
    echo "No free display number for Xvfb" >&2
    return 1
}

virtual_display=0
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    virtual_display=1
fi
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
