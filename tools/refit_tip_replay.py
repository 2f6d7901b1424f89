#!/usr/bin/env python3
"""Re-fits a replay (an --input-script) around the tips it meets, so it plays as it did before.

An open tip holds the game (time scale 0: no physics step, the stage timer stopped) while the
frames and the script's clock go on, so a replay made without tips goes astray once one opens.
This runs the replay on a copy of the content whose player carries no first-contact tips (the
reference), then on the real content: at each tip's opening ("Tip '...' opens at frame N" in the
log) it inserts a tap on the tip's close button once the window's countdown is over and shifts
every later step by the frames the tip held; a finger the replay held then (the tip's pause lets
it go) is pressed again where it was when the game goes on. Run again until no tip is left open,
then it checks that the re-fitted run ends as the reference did: the same log (tip lines and the
closing frame count aside) and the same saved record (tip progress keys aside). When it does not,
the replay is found again with tools/garden_replay_search.py.

Inserted taps carry "tip": the tip's name, so a fitted replay can be fitted again after the
content changed (those taps are taken out and the shifts undone first).

usage: refit_tip_replay.py [--game G] [--record DIR] [--frames N] [--out OUT.json] IN.json -- OPTIONS...
OPTIONS are the play test's game options (--scene, --fixed-frame-time, --size, ...; no --frames,
--data-dir or --input-script). --frames is the reference run's length. --record copies a data
folder as each run's record (a fixture record); without it each run starts from an empty one.
A missing IN.json is an empty replay: a run left alone gets the taps its tips need. It prints,
for each tip, the frame after which every later frame moves on (a test's --frames counts).
"""

import argparse
import difflib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def window_countdown():
    """The tip window's countdown in seconds (templates/ui/tips/TipWindow), 5 without one."""
    try:
        with open(os.path.join(ROOT, "assets", "templates", "ui", "tips", "TipWindow.template.json")) as f:
            window = json.load(f)
        menu = next(c for c in window["components"] if c.get("type") == "TipsTextMenu")
        return float(menu["fields"].get("windowCountdown", 5.0))
    except (OSError, ValueError, KeyError, StopIteration):
        return 5.0


COUNTDOWN = window_countdown()
# The tip window's close button in screen fractions from the bottom left (the panel is centred:
# the same at any 9:16 size; its tap area behind takes a tap anywhere else as well).
CLOSE_BUTTON = (0.5, 0.515)
# The first-contact tips' progress keys (data/ProgressKey.h): the bits they set in the record.
TIP_KEYS = {"TIPS_COMPLETE_FIRST_CONTACT_SEED": 53, "TIPS_COMPLETE_FIRST_CONTACT_POD": 56}
# The player's first-contact tips (templates/ui/tips/SeedTip, PodTip); the result screen's and
# the level select's tips are the replay's own business.
OPENS = re.compile(r"Tip '(Seed Tip|Pod Tip)' opens at frame (\d+)")
CLOSED = re.compile(r"Tip '([^']+)' closed at frame (\d+)")
# Lines that differ between a run with tips and one without, whatever the replay does.
NOISE = re.compile(r"Tip '|Exiting after \d+ frames|Audio: .* mixed|device textures alive|Screenshot written")


def tipless_assets(dst):
    """A copy of the content whose player has no first-contact tips."""
    shutil.copytree(os.path.join(ROOT, "assets"), dst)
    path = os.path.join(dst, "templates", "Player.template.json")
    with open(path, encoding="utf-8") as f:
        player = json.load(f)
    for child in player.get("children", []):
        for c in child.get("components", []):
            if c.get("type") == "TipsContactor":
                c.setdefault("fields", {})["tipsSets"] = []
    with open(path, "w", encoding="utf-8") as f:
        json.dump(player, f)


class Runner:
    def __init__(self, game, check, options, record, work):
        self.game, self.check, self.options, self.record, self.work = game, check, options, record, work
        self.count = 0

    def __call__(self, events, frames, assets):
        self.count += 1
        script = os.path.join(self.work, "script%d.json" % self.count)
        with open(script, "w") as f:
            json.dump({"events": events}, f)
        # One data folder for every run (paths in the log stay the same), a home of its own
        # (a shared photo goes there, not into the user's pictures).
        data = os.path.join(self.work, "data")
        shutil.rmtree(data, ignore_errors=True)
        if self.record:
            shutil.copytree(self.record, data)
        home = os.path.join(self.work, "home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="0", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"))
        cmd = [self.game, "--headless", "--camera", "none", "--assets", assets, "--data-dir", data,
               "--frames", str(frames), "--input-script", script] + self.options
        out = subprocess.run(cmd, capture_output=True, text=True, env=env)
        if out.returncode != 0:
            sys.exit("the run exited with %d: %s\n%s" % (out.returncode, " ".join(cmd), out.stderr[-3000:]))
        record = ""
        if os.path.isdir(data):
            text = data + ".record"
            if subprocess.run([self.check, "record-text", data, text], capture_output=True).returncode == 0:
                with open(text, encoding="utf-8") as f:
                    record = f.read()
        return out.stderr, record


def due_frame(step, dt):
    """The frame a step is due in: frames count from 1, the script's clock is frame x dt."""
    if "frame" in step:
        return step["frame"]
    return max(1, math.ceil((step["time"] - 1e-9) / dt))


def shifted(step, frames, dt):
    s = dict(step)
    if "frame" in s:
        s["frame"] += frames
    else:
        s["time"] = round(s["time"] + frames * dt, 6)
    return s


def unfit(events, dt):
    """Takes earlier tip taps out and undoes their shifts, latest first."""
    out = [dict(e) for e in events]
    while True:
        taps = [e for e in out if "tip" in e]
        if not taps:
            return out
        last = max(taps, key=lambda e: e["opened"])
        opened, held = last["opened"], last["held"]
        out = [e for e in out if not ("tip" in e and e["opened"] == opened)]
        out = [shifted(e, -held, dt) if due_frame(e, dt) > opened + held else e for e in out]


def held_touch(events, frame, dt):
    """The last step of a finger of the replay that is down in the given frame, or None."""
    last = {}
    for e in sorted(events, key=lambda e: due_frame(e, dt)):
        if "tip" in e or "phase" not in e or due_frame(e, dt) > frame:
            continue
        last[e.get("finger", 0)] = e
    return next((e for e in last.values() if e["phase"] in ("down", "began", "move", "moved")), None)


def fit(events, tip, opened, dt, held):
    """The tap that closes a tip opened at frame `opened`, every later step `held` frames on.

    A finger held when the tip opens is let go by the tip's pause: it is pressed again where it
    was in the frame the game goes on (the check of the ending says whether that was enough)."""
    down = opened + math.ceil(COUNTDOWN / dt) + 2
    marks = {"tip": tip, "opened": opened, "held": held}
    # A finger of its own: the replay's finger may be down across the tip.
    added = [dict(time=round(f * dt, 6), phase=phase, nx=CLOSE_BUTTON[0], ny=CLOSE_BUTTON[1], finger=5, **marks)
             for f, phase in ((down, "down"), (down + 1, "up"))]
    touch = held_touch(events, opened, dt)
    if touch:
        again = {k: v for k, v in touch.items() if k not in ("frame", "time", "phase")}
        added.insert(0, dict(again, time=round((opened + held + 1) * dt, 6), phase="down", **marks))
    out = [shifted(e, held, dt) if due_frame(e, dt) > opened else e for e in events]
    # The press again comes before the replay's own steps of its frame.
    return sorted(added[:1] + out + added[1:] if touch else out + added, key=lambda e: due_frame(e, dt))


def ending(log):
    return [line for line in log.splitlines() if not NOISE.search(line)]


def record_without_tips(record):
    """The record text with the tips' progress bits cleared (the progress is a list of 64-bit words)."""
    def clear(m):
        words = [int(w) for w in re.findall(r"<unsignedLong>(\d+)</unsignedLong>", m.group(0))]
        for key in TIP_KEYS.values():
            if key // 64 < len(words):
                words[key // 64] &= ~(1 << (key % 64))
        while words and not words[-1]:
            words.pop()
        return "<unlockedProgress>%s</unlockedProgress>" % ",".join(map(str, words))
    record = re.sub(r"<unlockedProgress>.*?</unlockedProgress>", clear, record, flags=re.S)
    return record.replace("<unlockedProgress></unlockedProgress>", "")


class RefitError(Exception):
    pass


def refit(events, options, frames, game=None, check=None, record=None, say=lambda m: print(m, flush=True)):
    """The replay's steps re-fitted around its tips; returns them and the frames added.

    Raises RefitError when the re-fitted run does not end as the run without tips did."""
    game = game or os.path.join(ROOT, "build", "bin", "tamsel")
    check = check or os.path.join(ROOT, "build", "bin", "tamsel_play_check")
    if "--fixed-frame-time" not in options:
        raise RefitError("the game options need --fixed-frame-time: a replay is fitted to its frames")
    dt = float(options[options.index("--fixed-frame-time") + 1])
    events = unfit(events, dt)
    work = tempfile.mkdtemp(prefix="refit-")
    try:
        run = Runner(game, check, options, record, work)
        plain = os.path.join(work, "assets")
        tipless_assets(plain)
        ref_log, ref_record = run(events, frames, plain)
        assets = os.path.join(ROOT, "assets")
        total = 0
        while True:
            log, saved = run(events, frames + total, assets)
            fitted = {(e["tip"], e["opened"]) for e in events if "tip" in e}
            todo = [(m.group(1), int(m.group(2))) for m in OPENS.finditer(log)
                    if (m.group(1), int(m.group(2))) not in fitted]
            if not todo:
                break
            tip, opened = todo[0]
            # The game stands still from the frame after the opening up to the tap's release,
            # which closes the window: the frame after the release runs the step the reference
            # ran in the frame after the opening. The tap comes two frames after the countdown.
            held = math.ceil(COUNTDOWN / dt) + 3
            events = fit(events, tip, opened, dt, held)
            total += held
            again = " (the finger held then is pressed again after it)" if held_touch(events, opened, dt) else ""
            say("%s opens at frame %d: a tap closes it%s; frames after %d move %d on" %
                (tip, opened, again, opened, held))
        closes = {m.group(1): int(m.group(2)) for m in CLOSED.finditer(log)}
        for e in events:
            # The trigger logs the close in the frame after the window went.
            if "tip" in e and e["phase"] == "up" and closes.get(e["tip"]) != e["opened"] + e["held"] + 1:
                raise RefitError("%s opened at frame %d did not close at frame %d with its tap (closed: %s)" %
                                 (e["tip"], e["opened"], e["opened"] + e["held"] + 1, closes.get(e["tip"], "never")))
        a, b = ending(ref_log), ending(log)
        if a != b:
            diff = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            raise RefitError("the re-fitted run ends otherwise; first difference at line %d:\n  was: %s\n  now: %s\n"
                             "Find the replay again (tools/garden_replay_search.py; --drags reuses its "
                             "drags before the tip that broke it)" %
                             (diff, a[diff] if diff < len(a) else "(end)", b[diff] if diff < len(b) else "(end)"))
        if record_without_tips(saved) != record_without_tips(ref_record):
            raise RefitError("the re-fitted run saves another record than the reference:\n" + "\n".join(
                difflib.unified_diff(record_without_tips(ref_record).splitlines(),
                                     record_without_tips(saved).splitlines(), "reference", "re-fitted", lineterm="")))
        return events, total
    finally:
        shutil.rmtree(work, ignore_errors=True)


def write(path, events):
    with open(path, "w") as f:
        f.write('{"events": [\n' + ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in events) + "\n]}\n")


def main():
    argv = sys.argv[1:]
    options = []
    if "--" in argv:
        options = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "bin", "tamsel"))
    ap.add_argument("--check", default=os.path.join(ROOT, "build", "bin", "tamsel_play_check"))
    ap.add_argument("--record", help="a data folder each run starts from")
    ap.add_argument("--frames", type=int, default=400)
    ap.add_argument("--out", help="where the re-fitted replay goes (default: over IN.json)")
    ap.add_argument("input")
    args = ap.parse_args(argv)
    events = []
    if os.path.exists(args.input):
        with open(args.input) as f:
            events = json.load(f)["events"]
    try:
        events, added = refit(events, options, args.frames, args.game, args.check, args.record)
    except RefitError as e:
        sys.exit(str(e))
    out = args.out or args.input
    write(out, events)
    print("%s: %d tips, %d frames added (%d frames for the reference's %d); the same ending" %
          (out, len({(e["tip"], e["opened"]) for e in events if "tip" in e}), added, args.frames + added, args.frames))


if __name__ == "__main__":
    main()
