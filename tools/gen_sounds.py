#!/usr/bin/env python3
"""Synthesises the game's sound effects and music, so that nothing is taken from elsewhere.

Writes, under assets/sounds/:
  effects/<Name>.wav        one short mono sound per effect (22050 Hz, 16-bit)
  music/<Track>.ogg         intro followed by a loop section (48000 Hz stereo, via oggenc)
  SoundEffectsList.asset.json  the clips in the order of the effect numbers
  music/<Track>.asset.json     the track assets naming intro and loop ends

Deterministic: the same script always writes the same samples. Needs only Python's standard
library and oggenc (Debian's vorbis-tools).

  tools/gen_sounds.py [assets-folder]
"""

import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

SFX_RATE = 22050
MUSIC_RATE = 48000
TAU = 2.0 * math.pi

# The effect numbers are indices into the list; None keeps a number without a sound.
EFFECTS = [
    "PlayerJumpSolid", "PlayerJumpPlant", "PlayerGripSolid", "PlayerGripPlant", "PlayerHitPod",
    "PlayerHitPollen", "PlayerHitSeed", "SeedFilled", "SilkSnap", "PlayerBombAttack",
    "PlayerHitCrystalSmall", "PlayerHitCrystalLarge", "PlayerPodCombo0", "PlayerPodCombo1",
    "PlayerPodCombo2", "PlayerPodCombo3", "PlayerPodCombo4", "TrophyGet", "PlayerBoundRock",
    "CannonEnter", "CannonFire", "PlayerHitSpectra", "PlayerEnterTeleporter", "SpikePodCut",
    "SeedCharge", "GateEnter", "GateCancel", "GateWarp", "MissileEnemyFire", "PlayerHit",
    "SplitEnemySplit", "EnemyDead", "LevelTimeoutWarning", "LaserEnemyCharge", "LaserEnemyFire",
    "CountPollen", "ResultStart", "ResultItem", "ResultLevelUp", "ResultRewardGet",
    "ResultSpectraGet", "ResultAbilityPieceGet", "ResultAbilityGet", "ResultSeedGet",
    "PlayerDoubleJump", "GravityEnemyWarning", "GravityEnemyChangeGravity", "MineEnemyExplosion",
    "GateVacuum", "SpectraSensor", "PlayerGripSwitch", "RewardGardenUnlock", None, None,
    "RockMove", "PlayerDead", "ShuffleClearGate", "ShuffleFullClear", "ShuffleSlotRolling",
    "ShuffleSlotFinish", "ShuffleFailed", "ShufflePowerOn",
]


def midi(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


# ---- building blocks (lists of floats at a given rate) ----

def env_ar(i, n, attack, rate):
    a = int(attack * rate)
    if i < a:
        return i / max(1, a)
    return max(0.0, 1.0 - (i - a) / max(1, n - a))


def tone(freq0, freq1, seconds, rate, shape="sine", attack=0.005, decay_pow=1.0, vibrato=0.0):
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq0 * (freq1 / freq0) ** t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 6.0 * i / rate)
        phase += TAU * f / rate
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "tri":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        else:  # saw
            v = 0.7 * (((phase / TAU) % 1.0) * 2.0 - 1.0)
        out.append(v * env_ar(i, n, attack, rate) ** decay_pow)
    return out


def noise(seconds, rate, seed, lowpass=0.3, decay_pow=2.0):
    rng = random.Random(seed)
    n = int(seconds * rate)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1.0, 1.0) - y)
        out.append(y * env_ar(i, n, 0.002, rate) ** decay_pow)
    return out


def bell(freq, seconds, rate, partials=((1, 1.0), (2.76, 0.5), (5.4, 0.25))):
    n = int(seconds * rate)
    return [sum(a * math.sin(TAU * freq * m * i / rate) * math.exp(-i / rate * (3 + 2 * m)) for m, a in partials)
            for i in range(n)]


def seq(parts, gap, rate):
    """Plays parts one after another, each starting `gap` seconds after the previous."""
    step = int(gap * rate)
    total = step * (len(parts) - 1) + max(len(p) for p in parts)
    out = [0.0] * total
    for k, p in enumerate(parts):
        for i, v in enumerate(p):
            out[k * step + i] += v
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def fit(samples, n):
    """Cuts or pads with silence to exactly n samples (a loop of a fixed length)."""
    return (samples + [0.0] * n)[:n]


def loopable(freq, seconds, rate, shape="sine", wobble=0.0):
    """A steady tone whose length holds whole cycles of both the tone and its wobble."""
    cycles = max(1, round(freq * seconds))
    n = round(cycles * rate / freq)
    out = []
    for i in range(n):
        ph = TAU * cycles * i / n
        v = math.sin(ph) if shape == "sine" else 2.0 / math.pi * math.asin(math.sin(ph))
        if wobble:
            v *= 1.0 - wobble * 0.5 * (1.0 + math.sin(TAU * 4 * i / n))
        out.append(v)
    return out


def effect(name):
    r = SFX_RATE
    combo = {"PlayerPodCombo%d" % k: k for k in range(5)}
    if name in combo:
        k = combo[name]
        return seq([bell(midi(72 + 2 * k + d), 0.25, r) for d in (0, 4, 7)], 0.05, r)
    table = {
        "PlayerJumpSolid": lambda: tone(300, 600, 0.12, r, "tri"),
        "PlayerJumpPlant": lambda: mix(tone(350, 700, 0.14, r, "sine"), noise(0.08, r, 1, 0.5)),
        "PlayerDoubleJump": lambda: seq([tone(400, 800, 0.1, r, "tri"), tone(600, 1200, 0.1, r, "tri")], 0.06, r),
        "PlayerGripSolid": lambda: noise(0.05, r, 2, 0.6, 3.0),
        "PlayerGripPlant": lambda: mix(noise(0.06, r, 3, 0.2, 3.0), tone(220, 180, 0.06, r)),
        "PlayerGripSwitch": lambda: tone(900, 700, 0.05, r, "square"),
        "PlayerHitPod": lambda: tone(520, 260, 0.18, r, "sine", decay_pow=2.0),
        "PlayerHitPollen": lambda: [0.5 * v for v in loopable(660, 0.5, r, "sine", wobble=0.6)],
        "PlayerHitSeed": lambda: bell(midi(79), 0.3, r),
        "SeedFilled": lambda: seq([bell(midi(n), 0.3, r) for n in (72, 76, 79, 84)], 0.07, r),
        "SilkSnap": lambda: mix(noise(0.07, r, 4, 0.9, 4.0), tone(1500, 400, 0.07, r)),
        "PlayerBombAttack": lambda: mix(noise(0.5, r, 5, 0.08), tone(120, 40, 0.5, r, decay_pow=2.0)),
        "PlayerHitCrystalSmall": lambda: bell(midi(88), 0.2, r),
        "PlayerHitCrystalLarge": lambda: mix(bell(midi(81), 0.4, r), bell(midi(88), 0.3, r)),
        "TrophyGet": lambda: seq([bell(midi(n), 0.4, r) for n in (72, 76, 79, 84, 88)], 0.09, r),
        "PlayerBoundRock": lambda: mix(noise(0.1, r, 6, 0.1), tone(140, 90, 0.12, r)),
        "CannonEnter": lambda: tone(200, 500, 0.25, r, "saw"),
        "CannonFire": lambda: mix(noise(0.35, r, 7, 0.15), tone(200, 60, 0.3, r, decay_pow=2.0)),
        "PlayerHitSpectra": lambda: seq([bell(midi(n), 0.5, r) for n in (84, 91, 96)], 0.05, r),
        "PlayerEnterTeleporter": lambda: tone(300, 1500, 0.4, r, "sine", vibrato=0.05),
        "SpikePodCut": lambda: mix(noise(0.08, r, 8, 0.95, 3.0), tone(2000, 1200, 0.05, r, "saw")),
        "SeedCharge": lambda: [0.4 * v for v in loopable(330, 0.5, r, "tri", wobble=0.4)],
        "GateEnter": lambda: tone(400, 900, 0.3, r, "tri", vibrato=0.02),
        "GateCancel": lambda: tone(600, 300, 0.25, r, "tri"),
        "GateWarp": lambda: mix(tone(200, 2000, 0.6, r, "sine", vibrato=0.08), noise(0.6, r, 9, 0.05, 1.0)),
        "GateVacuum": lambda: [0.4 * v for v in loopable(110, 1.0, r, "tri", wobble=0.8)],
        "MissileEnemyFire": lambda: mix(noise(0.25, r, 10, 0.3), tone(800, 200, 0.25, r, "saw")),
        "PlayerHit": lambda: mix(tone(300, 100, 0.25, r, "square", decay_pow=1.5), noise(0.15, r, 11, 0.4)),
        "SplitEnemySplit": lambda: seq([tone(500, 300, 0.1, r, "square"), tone(700, 400, 0.1, r, "square")], 0.05, r),
        "EnemyDead": lambda: mix(noise(0.4, r, 12, 0.2), tone(400, 80, 0.4, r, "saw", decay_pow=2.0)),
        "LevelTimeoutWarning": lambda: seq([tone(880, 880, 0.12, r, "square")] * 2, 0.2, r),
        "LaserEnemyCharge": lambda: [0.3 * v for v in loopable(440, 0.5, r, "sine", wobble=0.9)],
        "LaserEnemyFire": lambda: tone(1800, 300, 0.35, r, "saw", decay_pow=0.7),
        "CountPollen": lambda: tone(1200, 1200, 0.04, r, "sine", decay_pow=2.0),
        "ResultStart": lambda: seq([bell(midi(n), 0.35, r) for n in (67, 72)], 0.12, r),
        "ResultItem": lambda: bell(midi(84), 0.25, r),
        "ResultLevelUp": lambda: seq([bell(midi(n), 0.5, r) for n in (72, 76, 79, 84, 88, 91)], 0.08, r),
        "ResultRewardGet": lambda: seq([bell(midi(n), 0.4, r) for n in (79, 84, 88)], 0.1, r),
        "ResultSpectraGet": lambda: seq([bell(midi(n), 0.5, r) for n in (84, 88, 91, 96)], 0.07, r),
        "ResultAbilityPieceGet": lambda: seq([bell(midi(n), 0.3, r) for n in (76, 83)], 0.08, r),
        "ResultAbilityGet": lambda: seq([bell(midi(n), 0.45, r) for n in (71, 76, 83, 88)], 0.1, r),
        "ResultSeedGet": lambda: seq([bell(midi(n), 0.35, r) for n in (74, 79)], 0.1, r),
        "GravityEnemyWarning": lambda: seq([tone(300, 600, 0.2, r, "tri")] * 3, 0.25, r),
        "GravityEnemyChangeGravity": lambda: tone(600, 150, 0.5, r, "sine", vibrato=0.1),
        "MineEnemyExplosion": lambda: mix(noise(0.7, r, 13, 0.1, 1.5), tone(90, 30, 0.7, r, decay_pow=2.0)),
        "SpectraSensor": lambda: seq([bell(midi(96), 0.15, r)] * 2, 0.12, r),
        "RewardGardenUnlock": lambda: seq([bell(midi(n), 0.6, r) for n in (60, 67, 72, 76, 79, 84)], 0.12, r),
        "RockMove": lambda: noise(0.5, r, 14, 0.03, 0.5),
        "PlayerDead": lambda: seq([tone(midi(n), midi(n) * 0.97, 0.25, r, "tri") for n in (67, 63, 60, 55)], 0.2, r),
        "ShuffleClearGate": lambda: seq([bell(midi(n), 0.3, r) for n in (79, 86)], 0.06, r),
        "ShuffleFullClear": lambda: seq([bell(midi(n), 0.5, r) for n in (72, 79, 84, 91, 96)], 0.1, r),
        "ShuffleSlotRolling": lambda: fit(seq([tone(1000, 1000, 0.03, r, "square", decay_pow=2.0)] * 8, 0.0625, r),
                                          int(0.5 * r)),
        "ShuffleSlotFinish": lambda: mix(tone(1000, 1000, 0.05, r, "square"), bell(midi(84), 0.3, r)),
        "ShuffleFailed": lambda: seq([tone(300, 280, 0.25, r, "square")] * 2, 0.25, r),
        "ShufflePowerOn": lambda: tone(100, 800, 0.6, r, "saw", attack=0.3),
    }
    return table[name]()


# ---- music ----

def render_notes(buf, notes, rate, voice, wrap=None):
    """Adds notes (start s, length s, midi, gain) into a stereo buffer [l0, r0, l1, r1, ...].
    With `wrap` (start, end) in seconds, a tail that runs past `end` continues at `start`,
    so the loop section joins itself without a click."""
    frames = len(buf) // 2
    for start, length, note, gain, pan in notes:
        f = midi(note)
        n = int((length + voice["release"]) * rate)
        s0 = int(start * rate)
        for i in range(n):
            t = i / rate
            if t < voice["attack"]:
                e = t / voice["attack"]
            elif t < length:
                e = 1.0 - (1.0 - voice["sustain"]) * min(1.0, (t - voice["attack"]) / max(1e-6, voice["decay"]))
            else:
                e = voice["sustain"] * max(0.0, 1.0 - (t - length) / voice["release"])
            ph = TAU * f * t
            v = sum(a * math.sin(ph * m) for m, a in voice["partials"]) * e * gain
            k = s0 + i
            if wrap and k >= int(wrap[1] * rate):
                k -= int((wrap[1] - wrap[0]) * rate)
            if 0 <= k < frames:
                buf[2 * k] += v * (1.0 - pan)
                buf[2 * k + 1] += v * (1.0 + pan)


PAD = {"attack": 0.3, "decay": 0.5, "sustain": 0.7, "release": 0.4, "partials": ((1, 0.5), (2, 0.2), (3, 0.1))}
BASS = {"attack": 0.01, "decay": 0.2, "sustain": 0.6, "release": 0.1, "partials": ((1, 0.8), (2, 0.3))}
LEAD = {"attack": 0.02, "decay": 0.15, "sustain": 0.5, "release": 0.15, "partials": ((1, 0.6), (3, 0.15), (5, 0.05))}
PLUCK = {"attack": 0.003, "decay": 0.25, "sustain": 0.0, "release": 0.05, "partials": ((1, 0.5), (2, 0.25), (4, 0.1))}


def track(seed, bpm, key, chords, intro_bars, loop_bars, melody_scale):
    """A piece: intro_bars of pad and arpeggio, then loop_bars that repeat."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    intro_end = intro_bars * bar
    loop_end = intro_end + loop_bars * bar
    notes = {"pad": [], "bass": [], "lead": [], "pluck": []}
    intro_notes = {"pad": [], "pluck": []}
    for b in range(intro_bars):
        root = key + chords[b % len(chords)]
        t = b * bar
        # intro voices end before the loop starts, so nothing of the intro repeats with it
        length = bar - PAD["release"] - 0.05
        for d in (0, 4, 7):
            intro_notes["pad"].append((t, length, root + d, 0.10, 0.0))
        for k in range(8):
            intro_notes["pluck"].append((t + k * beat / 2, beat / 2, root + 12 + (0, 4, 7, 12)[k % 4], 0.10,
                                         0.3 if k % 2 else -0.3))
    for b in range(loop_bars):
        root = key + chords[b % len(chords)]
        t = intro_end + b * bar
        for d in (0, 4, 7):
            notes["pad"].append((t, bar, root + d, 0.08, 0.0))
        for k in range(4):
            notes["bass"].append((t + k * beat, beat * 0.8, root - 12 + (0, 0, 7, 5)[k], 0.22, 0.0))
        for k in range(8):
            notes["pluck"].append((t + k * beat / 2, beat / 2, root + 12 + (0, 4, 7, 12, 7, 4, 0, 7)[k], 0.07,
                                   0.4 if k % 2 else -0.4))
        pos = 0.0
        while pos < 4 * beat - 1e-9:
            length = beat * rng.choice((0.5, 0.5, 1.0, 1.5))
            length = min(length, 4 * beat - pos)
            if rng.random() > 0.2:
                notes["lead"].append((t + pos, length * 0.9, key + 12 + rng.choice(melody_scale), 0.11, 0.1))
            pos += length
    frames = int(round(loop_end * MUSIC_RATE))
    buf = [0.0] * (2 * frames)
    render_notes(buf, intro_notes["pad"], MUSIC_RATE, PAD)
    render_notes(buf, intro_notes["pluck"], MUSIC_RATE, PLUCK)
    wrap = (intro_end, loop_end)
    render_notes(buf, notes["pad"], MUSIC_RATE, PAD, wrap)
    render_notes(buf, notes["bass"], MUSIC_RATE, BASS, wrap)
    render_notes(buf, notes["pluck"], MUSIC_RATE, PLUCK, wrap)
    render_notes(buf, notes["lead"], MUSIC_RATE, LEAD, wrap)
    # a soft kick on every beat of the loop
    for b in range(loop_bars * 4):
        s0 = int((intro_end + b * beat) * MUSIC_RATE)
        for i in range(int(0.15 * MUSIC_RATE)):
            t = i / MUSIC_RATE
            v = 0.25 * math.sin(TAU * (50 + 60 * math.exp(-t * 30)) * t) * math.exp(-t * 20)
            buf[2 * (s0 + i)] += v
            buf[2 * (s0 + i) + 1] += v
    peak = max(abs(v) for v in buf) or 1.0
    buf = [0.8 * v / peak for v in buf]
    # Silence after the loop end, so the decoded clip is never shorter than the loop.
    buf += [0.0] * (2 * int(0.25 * MUSIC_RATE))
    return buf, intro_end, loop_end


# ---- files ----

def write_wav(path, samples, rate, channels):
    peak = max((abs(v) for v in samples), default=0.0)
    scale = 0.9 / peak if peak > 0.9 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    sounds = os.path.join(root, "sounds")
    os.makedirs(os.path.join(sounds, "effects"), exist_ok=True)
    os.makedirs(os.path.join(sounds, "music"), exist_ok=True)

    entries = []
    for name in EFFECTS:
        if name is None:
            entries.append(None)
            continue
        write_wav(os.path.join(sounds, "effects", name + ".wav"), effect(name), SFX_RATE, 1)
        entries.append({"asset": "sounds/effects/%s.wav" % name})
    with open(os.path.join(sounds, "SoundEffectsList.asset.json"), "w") as f:
        f.write('{\n  "type": "SoundEffectsList",\n  "fields": {\n    "audioClips": [\n')
        f.write(",\n".join("      " + json.dumps(e) for e in entries))
        f.write("\n    ]\n  }\n}\n")

    tracks = {
        # name: seed, bpm, key, chord roots, intro bars, loop bars, melody notes
        "Garden": (1, 120, 57, (0, 5, 7, 3), 2, 8, (0, 2, 4, 7, 9, 12)),
        "Menu": (2, 96, 60, (0, 9, 5, 7), 1, 5, (0, 4, 5, 7, 11, 12)),
    }
    for name, (seed, bpm, key, chords, intro_bars, loop_bars, scale) in tracks.items():
        buf, intro_end, loop_end = track(seed, bpm, key, chords, intro_bars, loop_bars, scale)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, buf, MUSIC_RATE, 2)
            out = os.path.join(sounds, "music", name + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", "3", "-o", out, wav], check=True)
        with open(os.path.join(sounds, "music", name + ".asset.json"), "w") as f:
            json.dump({"type": "MusicTrack", "fields": {"track": {"asset": "sounds/music/%s.ogg" % name},
                                                        "introEnd": round(intro_end, 6),
                                                        "loopEnd": round(loop_end, 6)}}, f, indent=2)
            f.write("\n")
        print("%s: intro %.3f s, loop end %.3f s" % (name, intro_end, loop_end))


if __name__ == "__main__":
    main()
