# Sourced by the window play tests: a virtual X display on a number nobody holds, with a clean-up
# on exit that also ends the game the test starts (game_pid), and close_tip. Exits with 77
# (skipped) when no display can be had. Needs $out (the test's folder).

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

# A pod dropping onto the resting creature opens the pod tip, which holds the game until its
# close button (the middle of the window) is clicked after the 5 s countdown. Needs $log,
# $window and fail() of the test.
close_tip() {
    grep -q "Tip '[^']*' opens" "$log" || return 0
    grep -q "Tip '[^']*' closed" "$log" && return 0
    sleep 5.5
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --window "$window" 180 310 click 1
        sleep 0.5
        if grep -q "Tip '[^']*' closed" "$log"; then
            echo "the tip was closed"
            return 0
        fi
    done
    fail "clicks on the tip's close button did not close it"
}
