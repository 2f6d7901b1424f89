#!/usr/bin/env bash
# The game in a real window on a virtual X display: a mouse drag from the creature, floating
# where it spawned in the first garden, launches it (after the pod tip is clicked closed). Skips (77) without Xvfb or xdotool.
# usage: window_drag.sh GAME OUT
set -u
exe=$1
out=$2
for tool in Xvfb xdotool timeout; do
    if ! command -v "$tool" > /dev/null; then
        echo "skipped: $tool is not installed (tools/install-deps installs it)"
        exit 77
    fi
done
rm -rf "$out"
mkdir -p "$out"

. "$(dirname "$0")/virtual_display.sh"

log="$out/game.log"
SDL_AUDIODRIVER=dummy timeout 120 "$exe" --camera none --data-dir "$out/data" --size 360x640 \
    --scene scenes/stages/Garden01_01.scene.json > "$log" 2>&1 &
game_pid=$!

fail() {
    echo "FAILED: $1"
    echo "--- game log"
    cat "$log"
    exit 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tamsel$' 2> /dev/null | head -1)
[ -n "$window" ] || fail "no game window appeared"
echo "window $window"
xdotool getwindowgeometry "$window"

# The camera keeps the creature near the middle of the view. It spawns a moment after the
# scene starts, held in stasis for a while, then drops onto the ground; a drag before then
# is retried.
x=180
y=312

launched=no
sleep 3
for attempt in 1 2 3 4 5 6 7 8; do
    sleep 1
    kill -0 "$game_pid" 2> /dev/null || fail "the game exited early"
    close_tip
    xdotool mousemove --window "$window" $x $y mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --window "$window" $((x - 4 * step)) $((y + 12 * step))
        sleep 0.03
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
    if grep -q "Player launched" "$log"; then
        launched=yes
        echo "drag $attempt launched the creature"
        break
    fi
done
[ "$launched" = yes ] || fail "eight drags from ($x, $y) in the window did not launch the creature"
grep "Player launched" "$log" | head -1
exit 0
