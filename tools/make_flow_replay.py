#!/usr/bin/env python3
"""Composes the new player's whole run into one input script: the splash and title, the level
select with the tutorial, the tutorial, the first level-up's return sequence, a garden through
its gate, its spice panel and intro card, its result pages and the way back to the level select.

The stages are won by their victory replays, found on runs opened with --scene: a stage entered
through its gate starts its level clock and physics steps as one opened first, so the same
touches play it the same. A first-contact tip already closed earlier in the flow (the tutorial
shows both) does not open again, so its taps and their shifts are taken out of a later replay.

The run is built piece by piece. Each piece waits for a line of the game's log (its anchor),
then adds its touches a number of frames after the frame that line was logged on (the game's
--log-frames option stamps every line). The stages are the existing victory replays, moved to
start on the frame their scene loads (the tutorial) or their intro card ends (a garden): the
tool runs each replay on its own once to learn where its scene loads there. So the script is
re-made from the current content and replays by running this tool again, after the victory
replays were re-found.

Every run starts from an empty data folder at 0.05 s frames, 360x640, without a camera, with the
fixed seed the play tests use. The script's "marks" name the frames the play test checks.

usage: make_flow_replay.py [--game build/bin/tamsel] [--out tests/play/input/new_player_flow.json]
       [--stop PIECE --frames N --screenshot FILE]   (explore: run up to a piece and N frames on)
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import refit_tip_replay  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FRAME, SIZE = 0.05, "360x640"
INPUT = os.path.join(ROOT, "tests", "play", "input")
LINE = re.compile(r"^\[frame (\d+)\] \[(\w+)\] (.*)$")


def tap(at, nx, ny, hold=3):
    return [{"frame": at, "phase": "down", "nx": nx, "ny": ny},
            {"frame": at + hold, "phase": "up", "nx": nx, "ny": ny}]


# A piece: (name, anchor regex, frames after the anchor, touches relative to that frame, or
# a replay file run on its own from the scene the anchor names).
# No --scene run of the garden knows its gate or spice panel: those pieces are the screens' own.
PIECES = [
    ("title", r"Title: waiting for the start tap", 40, tap(0, 0.5, 0.75)),
    ("tutorial gate", r"Level select: 1 gardens$", 100, tap(0, 0.5, 0.625)),
    ("tutorial", r"Scene loaded: (scenes/stages/Tutorial\.scene\.json)", 0, "replay"),
    # The tutorial's own tips are its replay's business: the return sequence starts here.
    ("tutorial back", r"Level select: 1 gardens, the return from slot 0", 0, []),
    ("level-up tip", r"Tip window '.*': page 1 of 1 ready", 10, tap(0, 0.5, 0.5)),
    ("new character", r"Character gained at level", 80, tap(0, 0.714, 0.297)),
    ("present tip", r"Tip window '.*': page 1 of 1 ready", 10, tap(0, 0.5, 0.514)),
    ("spice bottle", r"Spice bottle: card 1 of 2 ready", 10, tap(0, 0.5, 0.094)),
    ("second spice", r"Spice bottle: card 2 of 2 ready", 10, tap(0, 0.5, 0.094)),
    ("first set", r"Spice bottle: closed", 10, []),
    ("garden gate", r"Music: Garden starts", 100, tap(0, 0.5, 0.625)),
    ("spice panel", None, 60, tap(0, 0.5, 0.25)),
    ("intro card", None, 100, tap(0, 0.5, 0.18)),
    ("garden", r"The intro card ends; the stage starts", 0, "replay"),
    # The result's spectra page opens the spectra tip; the last page waits for a tap.
    ("spectra tip", r"Tip window '.*': page 1 of 1 ready", 10, tap(0, 0.5, 0.515)),
    ("result", None, 600, tap(0, 0.5, 0.3)),
    ("back", r"Level select: \d+ gardens, the return from slot 0", 300, []),
]


def run(game, events, frames, screenshot=None, scene=None, until=None, after=-1):
    """The log of one run as [(frame, level, text)]; with `until`, the run ends at the first
    line matching it past frame `after`."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.json")
        with open(path, "w") as f:
            json.dump({"events": events}, f)
        cmd = [game, "--headless", "--size", SIZE, "--fixed-frame-time", str(FRAME), "--camera", "none",
               "--data-dir", os.path.join(tmp, "data"), "--input-script", path, "--frames", str(frames),
               "--log-frames"]
        if scene:
            cmd += ["--scene", scene]
        if screenshot:
            cmd += ["--screenshot", screenshot]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="0")
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines, tail = [], []
        stop = re.compile(until) if until else None
        for line in proc.stderr:
            tail = (tail + [line])[-40:]
            m = LINE.match(line.rstrip("\n"))
            if not m:
                continue
            lines.append((int(m.group(1)), m.group(2), m.group(3)))
            if stop and lines[-1][0] > after and stop.search(lines[-1][2]):
                proc.kill()
                break
        proc.stderr.close()
        rc = proc.wait()
        if rc != 0 and not (stop and proc.returncode == -9):
            sys.exit(f"the run exited with {rc}:\n{''.join(tail)}")
    return lines


def find(lines, regex, after):
    """The first line matching regex logged after frame `after`: (frame, match)."""
    pattern = re.compile(regex)
    for frame, _, text in lines:
        if frame > after:
            m = pattern.search(text)
            if m:
                return frame, m
    return None, None


# The victory replay of each stage scene the flow plays one in.
REPLAYS = {
    "scenes/stages/Tutorial.scene.json": "tutorial_victory.json",
    "scenes/stages/Garden04_01.scene.json": "garden04_victory.json",
}
# A first-contact tip closed earlier in the flow does not open again: its taps leave the replay.
CLOSED = re.compile(r"Tip '(Seed Tip|Pod Tip)' closed at frame")
LOADED = re.compile(r"Scene loaded: (scenes/stages/\S+\.scene\.json)")


def without_tips(events, seen):
    """The replay without the taps (and their shifts) of the tips in `seen`, latest first."""
    fits = sorted({(e["opened"], e["held"], e["tip"]) for e in events if "tip" in e}, reverse=True)
    for opened, held, tip in fits:
        if tip in seen:
            events = [e for e in events if not ("tip" in e and e["opened"] == opened)]
            events = [refit_tip_replay.shifted(e, -held, FRAME)
                      if refit_tip_replay.due_frame(e, FRAME) > opened + held else e for e in events]
    return events


def replay_events(game, scene, seen=()):
    """The scene's victory replay, in frames after the scene's load in a run of its own (the
    stage's clock starts there; in the flow it starts when the intro card ends), without the
    taps of the first-contact tips in `seen`."""
    if scene not in REPLAYS:
        sys.exit(f"no victory replay is known for {scene}: add one to REPLAYS")
    with open(os.path.join(INPUT, REPLAYS[scene])) as f:
        events = without_tips(json.load(f)["events"], set(seen))
    lines = run(game, [], 5, scene=scene)
    loaded, _ = find(lines, LOADED.pattern, -1)
    if loaded is None:
        sys.exit(f"{scene} did not log its load in a run of its own")
    moved = []
    for e in events:
        e = dict(e)
        frame = e.pop("frame") if "frame" in e else round(e.pop("time") / FRAME)
        moved.append({"frame": frame - loaded, **e})
    return moved


def compose(game, stop=None, budget=2400):
    events = [{"frame": 5, "dialog": "accept"}]
    marks = {}
    last = prev = 0
    lines = None  # the last run's log, still true when the piece before added no touches
    for name, anchor, delay, touches in PIECES:
        if name == stop:
            return events, marks, last
        if anchor is None:
            # Timed from the piece before: no run needed.
            start = marks[list(marks)[-1]] + delay
            marks[name] = start
            events += [dict(e, frame=e["frame"] + start) for e in touches]
            last = max([start] + [e["frame"] for e in events])
            if touches:
                lines = None
            continue
        at = None
        if lines is not None:
            at, m = find(lines, anchor, prev)
        if at is None:
            lines = run(game, events, last + budget, until=anchor, after=prev)
            at, m = find(lines, anchor, prev)
        if at is None:
            tail = "\n".join(f"[frame {f}] {t}" for f, _, t in lines[-25:])
            sys.exit(f"piece '{name}': no line matching '{anchor}' within {budget} frames of frame {last}\n{tail}")
        prev = at
        if touches == "replay":
            # The stage scene is the last one loaded up to the anchor.
            scenes = [LOADED.search(t) for f, _, t in lines if f <= at]
            scenes = [s.group(1) for s in scenes if s]
            if not scenes:
                sys.exit(f"piece '{name}': no stage scene was loaded by frame {at}")
            seen = {c.group(1) for c in (CLOSED.search(t) for f, _, t in lines if f <= at) if c}
            touches = replay_events(game, scenes[-1], seen)
        start = at + delay
        marks[name] = start
        events += [dict(e, frame=e["frame"] + start) for e in touches]
        last = max([start] + [e["frame"] for e in events])
        if touches:
            lines = None
        print(f"{name}: '{anchor}' at frame {at}; its touches from frame {start}", file=sys.stderr)
    return events, marks, last


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "bin", "tamsel"))
    ap.add_argument("--out", default=os.path.join(INPUT, "new_player_flow.json"))
    ap.add_argument("--stop")
    ap.add_argument("--frames", type=int, default=200)
    ap.add_argument("--screenshot")
    args = ap.parse_args()
    events, marks, last = compose(args.game, args.stop)
    if args.stop or args.screenshot:
        lines = run(args.game, events, last + args.frames, screenshot=args.screenshot)
        for f, level, t in lines:
            if f > list(marks.values())[-1] - 10:
                print(f"[frame {f}] [{level}] {t}")
    with open(args.out, "w") as f:
        f.write('{"marks": ' + json.dumps(marks) + ',\n "events": [\n')
        f.write(",\n".join("  " + json.dumps(e) for e in events))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
