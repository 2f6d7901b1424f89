#!/usr/bin/env python3
"""Searches for a replay (an --input-script) that wins a garden, one drag at a time.

Each candidate is a headless run of the built game on a copy of the content in which the garden
scenes carry the sandbox monitors (they log the creature's states and what each seed holds), so
the runs tell where the creature went and where the pollen landed. Greedy: every round tries a
set of drags after the creature last came to rest and keeps the one that leaves the most pollen
in the seeds (a grown spectra and a win count far more). The run settings are the play tests'
(0.05 s frames, 360x640: a drag is in screen fractions, so the aspect must match).

The first garden (the default scene) unless --scenes names another garden's scenes, its first
scene first: the runs then start it with --scene, as its play tests must.

With --goal SCENE only a win in that scene counts, and the runs that reach it score above those
that do not; --toward X,Y pulls the runs that have not reached it towards a point of the first
scene (its scene teleporter), by where the creature last came to rest.

The player's first-contact tips hold the game while they are open, as they do for a player: a
run that meets one gets a tap on its close button after the countdown and every later step moves
on by the frames the tip held (tools/refit_tip_replay.py), and is run again. The drags keep the
game's own clock (the stage's time, which stands still under a tip), so the written replay
carries the taps and the shifted steps. A drag held when a tip opens is let go by the tip's
pause and pressed again where it was when the game goes on, as a player's finger would be.

usage: garden_replay_search.py [--game build/bin/tamsel] [--scenes S1,S2] [--goal S2] [--toward X,Y]
                               [--rounds N] [--jobs N] OUT.json
A drag is [time, angle (degrees, 0 = right, 90 = up), hold (s), steer (1: the finger stays out,
0: it goes back next to where it went down, so holding draws pollen in without steering)].
"""

import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import refit_tip_replay as tips  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FRAME, WIDTH, HEIGHT = 0.05, 360, 640
SCENES = ("scenes/stages/Garden01_01.scene.json", "scenes/stages/Garden01_02.scene.json")


def prepare(dst, scenes):
    shutil.copytree(os.path.join(ROOT, "assets"), dst)
    descriptions = [os.path.join(HERE, "garden", n) for n in sorted(os.listdir(os.path.join(HERE, "garden")))]
    subprocess.run([sys.executable, os.path.join(HERE, "make_garden.py"), "--assets", dst] + descriptions,
                   check=True, capture_output=True)
    for scene in scenes:
        path = os.path.join(dst, scene)
        with open(path) as f:
            data = json.load(f)
        data["objects"].append({"id": 19999, "name": "Monitor", "components": [
            {"type": "SandboxPlayerMonitor", "fields": {"unlockMoves": False}},
            {"type": "SandboxStageMonitor", "fields": {"reportInterval": 1.0}}]})
        with open(path, "w") as f:
            json.dump(data, f)


def script(drags, reach=0.08):
    """The touches of the drags, in screen fractions (bottom-left origin)."""
    aspect = max(WIDTH, HEIGHT) / WIDTH  # drags are measured against the longer side
    events = []
    for t, angle, hold, steer in drags:
        a = math.radians(angle)
        x, y = 0.5 + reach * aspect * math.cos(a), 0.5 + reach * math.sin(a)
        events += [{"time": round(t, 2), "phase": "down", "nx": 0.5, "ny": 0.5},
                   {"time": round(t + 0.05, 2), "phase": "move", "nx": round(x, 4), "ny": round(y, 4)}]
        if not steer:
            x, y = 0.5 + 0.004 * aspect * math.cos(a), 0.5 + 0.004 * math.sin(a)
            events.append({"time": round(t + 0.1, 2), "phase": "move", "nx": round(x, 4), "ny": round(y, 4)})
        events.append({"time": round(t + hold, 2), "phase": "up", "nx": round(x, 4), "ny": round(y, 4)})
    return {"events": events}


def play(game, assets, events, seconds, work, start=None):
    fd, path = tempfile.mkstemp(suffix=".json", dir=work)
    with os.fdopen(fd, "w") as f:
        json.dump({"events": events}, f)
    data = path[:-5] + ".data"
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="0")
    out = subprocess.run([game, "--headless", "--frames", str(int(seconds / FRAME) + 1), "--fixed-frame-time",
                          str(FRAME), "--size", "%dx%d" % (WIDTH, HEIGHT), "--data-dir", data, "--assets", assets,
                          "--input-script", path] + (["--scene", start] if start else []), capture_output=True, text=True, env=env)
    shutil.rmtree(data, ignore_errors=True)
    os.unlink(path)
    return out.stdout + out.stderr


def run(game, assets, drags, seconds, work, start=None, goal=None, toward=None, known=()):
    plain = script(drags)["events"]
    hold = math.ceil(tips.COUNTDOWN / FRAME) + 3
    # The tips the earlier drags met open where they did before: fitting them up front saves a
    # run for each (the log below says whether they did, or the fit starts over).
    events = plain
    for tip, frame in known:
        events = tips.fit(events, tip, frame, FRAME, hold)
    while True:
        held = sum(e["held"] for e in events if "tip" in e and e["phase"] == "up")
        log = play(game, assets, events, seconds + held * FRAME, work, start)
        openings = [(m.group(1), int(m.group(2))) for m in tips.OPENS.finditer(log)]
        if any(tuple(k) not in openings for k in known):
            events, known = plain, ()
            continue
        fitted = {e["opened"] for e in events if "tip" in e}
        opened = [(tip, frame) for tip, frame in openings if frame not in fitted]
        if not opened:
            break
        tip, frame = opened[0]
        events = tips.fit(events, tip, frame, FRAME, hold)
    met = sorted((e["opened"], e["tip"]) for e in events if "tip" in e and e["phase"] == "up")
    held = {}
    for m in re.finditer(r"seed '([^']+)' holds (\d+) of", log):
        held[m.group(1)] = int(m.group(2))
    # Each spectra's last report: with two spectras the last line is only the second one's.
    grown = {}
    for m in re.finditer(r"spectra '([^']+)' grown ([\d.]+)", log):
        grown[m.group(1)] = float(m.group(2))
    rests = [(float(m.group(3)), float(m.group(1)), float(m.group(2)))
             for m in re.finditer(r"player Grounded at \((-?[\d.]+), (-?[\d.]+)\) after ([\d.]+) s", log)]
    won = "Stage won: " in log
    bonus = 0.0
    if goal:
        arrived = log.find("Stage continues in " + goal)
        won = won and arrived >= 0 and log.find("Stage won: ", arrived) >= 0
        if arrived >= 0:
            bonus = 2000
        elif toward and rests:
            # Nearer the way out is better, while the seeds' pollen still counts.
            bonus = -8 * math.hypot(rests[-1][1] - toward[0], rests[-1][2] - toward[1])
    return {"drags": drags, "events": events, "tips": [(tip, frame) for frame, tip in met], "won": won,
            "rests": rests, "held": held,
            "score": sum(held.values()) + 80 * sum(grown.values()) + 1000 * won + bonus}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "bin", "tamsel"))
    ap.add_argument("--scenes", help="the garden's scenes, comma-separated, the first one first")
    ap.add_argument("--goal", help="the scene the win must happen in, reached through the scene teleporters")
    ap.add_argument("--toward", help="X,Y: where the runs that have not reached the goal should head")
    ap.add_argument("--drags", help="a JSON list of drags to start from (from an earlier search's rounds)")
    ap.add_argument("--rounds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--start", type=float, default=4.9, help="first drag time (after the spawn)")
    ap.add_argument("out")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="garden-search-")
    try:
        assets = os.path.join(work, "assets")
        scenes = args.scenes.split(",") if args.scenes else SCENES
        first = scenes[0] if args.scenes else None
        toward = [float(v) for v in args.toward.split(",")] if args.toward else None
        prepare(assets, scenes)
        drags, start = (json.loads(args.drags) if args.drags else []), args.start
        known = []
        if drags:
            first_run = run(args.game, assets, drags, drags[-1][0] + 5, work, first, args.goal, toward)
            known = first_run["tips"]
            rest = first_run["rests"][-1][0] if first_run["rests"] else 0.0
            # --start may put the next drag later still (after a scene change has loaded).
            start = max(rest, drags[-1][0] + drags[-1][2], args.start - 0.1) + 0.1
        for n in range(args.rounds):
            # Every round also prints the drags so far, so a later search can go on from them.
            tries = [drags + [[round(start + wait, 2), angle] + hold]
                     for wait in (0.0, 0.8) for angle in range(-165, 180, 30) for hold in ([0.15, 1], [1.0, 0])]
            with ThreadPoolExecutor(args.jobs) as pool:
                results = list(pool.map(
                    lambda d: run(args.game, assets, d, d[-1][0] + 5, work, first, args.goal, toward, known), tries))
            best = max(results, key=lambda r: r["score"])
            known = best["tips"]
            drags = best["drags"]
            print("round %d: %s score %.0f %s" % (n, drags[-1], best["score"], best["held"]), flush=True)
            print("drags:", json.dumps(drags), flush=True)
            tips.write(args.out, best["events"])
            if best["won"]:
                print("won:", json.dumps(drags))
                return
            rest = best["rests"][-1][0] if best["rests"] else 0.0
            start = max(rest, drags[-1][0] + drags[-1][2]) + 0.1
        sys.exit("no win within %d rounds; the best replay so far is in %s" % (args.rounds, args.out))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
