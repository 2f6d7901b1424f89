#!/usr/bin/env bash
# The start of a session in a real window on a virtual X display, driven by xdotool: the
# consent dialog answered with its default button, the title tapped, the level select of a
# record with the tutorial done swiped to its second slot, that slot's gate and the intro
# card's continue tapped, and one launch of the creature. Every step waits on the game's log
# (generous limits, no fixed sleeps for the game to be ready). Skips (77) without Xvfb or xdotool.
# usage: window_flow.sh GAME CHECK RECORD OUT
set -u
exe=$1
check=$2
record=$3
out=$4
for tool in Xvfb xdotool timeout; do
    if ! command -v "$tool" > /dev/null; then
        echo "skipped: $tool is not installed (tools/install-deps installs it)"
        exit 77
    fi
done
rm -rf "$out"
mkdir -p "$out"
"$check" store-record "$out/data" "$record" || {
    echo "FAILED: the fixture record could not be stored"
    exit 1
}

. "$(dirname "$0")/virtual_display.sh"

log="$out/game.log"
SDL_AUDIODRIVER=dummy timeout 600 "$exe" --camera none --data-dir "$out/data" --size 360x640 --log-frames \
    > "$log" 2>&1 &
game_pid=$!

fail() {
    echo "FAILED: $1"
    echo "--- game log"
    cat "$log"
    exit 1
}

# Waits up to $2 seconds for a log line matching $1.
wait_log() {
    local end=$((SECONDS + $2))
    while [ $SECONDS -lt $end ]; do
        grep -q -- "$1" "$log" && return 0
        kill -0 "$game_pid" 2> /dev/null || fail "the game exited before logging '$1'"
        sleep 0.2
    done
    fail "no '$1' in the log within $2 s"
}

# Repeats "$@" (an xdotool command) until a log line matches $1 (up to $2 s).
until_log() {
    local pattern=$1 limit=$2
    shift 2
    local end=$((SECONDS + limit))
    while [ $SECONDS -lt $end ]; do
        "$@"
        for _ in $(seq 10); do
            grep -q -- "$pattern" "$log" && return 0
            sleep 0.2
        done
        kill -0 "$game_pid" 2> /dev/null || fail "the game exited before logging '$pattern'"
    done
    fail "no '$pattern' in the log within $limit s"
}

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tamsel$' 2> /dev/null | head -1)
[ -n "$window" ] || fail "no game window appeared"
echo "window $window"

# Clicks at (x, y) of the game's 360x640 picture.
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# The consent question is the desktop's message box; its default button (Return) gives consent.
wait_log "Title: asking for analytics consent" 120
answer_dialog() {
    local box
    # Every visible window but the game's and the root (the box's title is localised).
    for box in $(xdotool search --onlyvisible --classname '' 2> /dev/null); do
        [ "$box" = "$window" ] && continue
        xdotool getwindowname "$box" > /dev/null 2>&1 || continue
        [ -n "$(xdotool getwindowname "$box" 2> /dev/null)" ] || continue
        xdotool windowfocus --sync "$box" key Return 2> /dev/null
    done
}
until_log "Analytics consent: given" 60 answer_dialog
echo "step: consent given"

wait_log "Title: waiting for the start tap" 120
until_log "Title: start tapped" 60 click 180 160
echo "step: title tapped"

# The fixture's five slots of the first garden; a flick to the left brings the second one.
# The strip takes no touch while its first-visit animation plays (about 5 s of game time,
# which logs nothing), hence the wait.
wait_log "Level select: 5 gardens" 120
sleep 15
xdotool mousemove --window "$window" 288 448 mousedown 1
for step in 1 2 3; do
    sleep 0.05
    xdotool mousemove --window "$window" $((288 - 36 * step)) 448
done
xdotool mouseup 1
sleep 3
echo "step: level select swiped"

# The gate stands above the middle of the view; its tap starts the garden of save slot 1 with
# its intro card.
until_log "Entering scenes/stages/Garden01_01 " 60 click 180 240
grep "Entering" "$log" | head -1
grep -q "Entering .*(save slot 1," "$log" || fail "the gate tapped after the swipe was not the second slot's"
echo "step: gate tapped"

until_log "The intro card ends; the stage starts" 60 click 180 525
echo "step: intro card continued"

# The creature is held a moment, then drops to the ground near the middle of the view; a pod
# tip that opens first is clicked closed.
drag() {
    close_tip
    xdotool mousemove --window "$window" 180 312 mousedown 1
    for step in $(seq 1 10); do
        xdotool mousemove --window "$window" $((180 - 4 * step)) $((312 + 12 * step))
        sleep 0.03
    done
    sleep 0.2
    xdotool mouseup 1
}
until_log "Player launched" 90 drag
grep "Player launched" "$log" | head -1
echo "step: creature launched"
exit 0
