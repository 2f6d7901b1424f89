#!/usr/bin/env python3
"""Writes the game's small generated video clip under assets/videos/.

NumberedColours.y4m: 64 x 64, 10 frames a second, 16 frames, each frame one flat colour of a
turn of the colour wheel (frame n at hue n / 16), with a pale dot that circles once per loop.
YUV4MPEG2 (4:4:4), which libavformat reads as it is: a camera stand-in whose frames can be
told apart by colour (`--camera assets/videos/NumberedColours.y4m`) and the menu's video.
Run from the repository root: tools/gen_video_clips.py
"""
import colorsys
import math
import os

SIZE = 64
FRAMES = 16
FPS = 10


def to_yuv(r, g, b):
    """BT.601, limited range: what the decoder assumes of a file that says nothing."""
    r, g, b = r / 255.0, g / 255.0, b / 255.0
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return (int(16 + 219 * y + 0.5), int(128 + 224 * (b - y) / 1.772 + 0.5), int(128 + 224 * (r - y) / 1.402 + 0.5))


def main():
    out = os.path.join("assets", "videos")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "NumberedColours.y4m"), "wb") as f:
        f.write(b"YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444\n" % (SIZE, SIZE, FPS))
        for n in range(FRAMES):
            r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb(n / FRAMES, 0.75, 0.9))
            base = to_yuv(r, g, b)
            dot = to_yuv(245, 245, 240)
            a = 2 * math.pi * n / FRAMES
            cx, cy = SIZE / 2 + 18 * math.cos(a), SIZE / 2 + 18 * math.sin(a)
            planes = [bytearray(), bytearray(), bytearray()]
            for y in range(SIZE):
                for x in range(SIZE):
                    c = dot if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < 6 else base
                    for k in range(3):
                        planes[k].append(c[k])
            f.write(b"FRAME\n")
            for p in planes:
                f.write(bytes(p))


if __name__ == "__main__":
    main()
