#!/usr/bin/env python3
"""Writes the light catcher's play-test camera: a still YUV4MPEG2 clip (4:4:4, so flat colours
survive) whose left half is pure red and right half mid grey, for `--camera FILE`.

Run from the repository root: tools/make_light_catcher_clip.py   (--check: fail when it differs)
"""
import os
import sys

W, H, FPS, FRAMES = 64, 48, 10, 2
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "play", "fixtures",
                   "light_catcher_red.y4m")


def yuv(r, g, b):
    # Studio-range BT.601, which the decoder takes for a clip that names no range.
    r, g, b = r / 255, g / 255, b / 255
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return [int(16 + 219 * y + 0.5), int(128 + 224 * (b - y) / 1.772 + 0.5), int(128 + 224 * (r - y) / 1.402 + 0.5)]


def clip_bytes():
    planes = [bytearray(), bytearray(), bytearray()]
    for _ in range(H):
        for x in range(W):
            for p, c in zip(planes, yuv(*((255, 0, 0) if x < W // 2 else (128, 128, 128)))):
                p.append(c)
    frame = b"FRAME\n" + bytes(planes[0] + planes[1] + planes[2])
    return ("YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444\n" % (W, H, FPS)).encode() + frame * FRAMES


def main():
    data = clip_bytes()
    if "--check" in sys.argv:
        same = os.path.exists(OUT) and open(OUT, "rb").read() == data
        if not same:
            print("make_light_catcher_clip: out of date:", OUT)
        return 0 if same else 1
    with open(OUT, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
