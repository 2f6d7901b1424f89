# Sourced by the window play tests: a virtual X display on a number nobody holds, with a clean-up
# on exit that also ends the game the test starts (game_pid). Exits with 77 (skipped) when no
# display can be had. Needs $out (the test's folder).

# A display number nobody holds.
display=""
for n in $(seq 71 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
if [ -z "$display" ]; then
    echo "skipped: no free X display number"
    exit 77
fi

xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 800x900x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.2
done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
    echo "skipped: Xvfb did not start on :$display"
    cat "$out/xvfb.log"
    exit 77
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
