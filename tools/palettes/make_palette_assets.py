#!/usr/bin/env python3
"""Writes the palette assets under assets/palettes/ from the gradient keys below.

Every map is a gradient (dark to light, some through a middle key); the menu row and the
background are given per palette. Run from the repository root: python3 tools/palettes/make_palette_assets.py
"""
import json
import os

MAPS = 8


def gradient(start, end, middle=None):
    keys = [{"time": 0, "color": start}]
    if middle:
        keys.append({"time": 0.5, "color": middle})
    keys.append({"time": 1, "color": end})
    return {"mode": "Blend", "colorKeys": keys, "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 1}]}


def palette(maps, background, menu):
    unused = MAPS - len(maps)
    return {
        "type": "PaletteAsset",
        "fields": {
            "mapCount": len(maps),
            "useGradient": [True] * len(maps) + [False] * unused,
            "gradients": [gradient(*m) for m in maps] + [gradient("#000000", "#FFFFFF")] * unused,
            "colors": ["#00000000"] * (MAPS * 16),
            "background": background,
            "menuGradationMap": gradient(*menu),
        },
    }


# name: (maps as (start, end[, middle]), background, menu row)
PALETTES = {
    "SandboxPalette": ([("#401800", "#FFC040"), ("#0A3010", "#A0F070"), ("#001040", "#60C0FF")],
                       "#101828", ("#202020", "#F0F0F0")),
    # The first garden as its seeds open: morning green, afternoon amber, dusk violet. The
    # background is the sky the cameras clear to, so it shifts with the palette.
    "FirstGarden0": ([("#1A2A10", "#C8E890", "#6A9A40"), ("#102018", "#80D0A0"), ("#302010", "#F0C080"),
                      ("#202840", "#B0C8F0")], "#CFE8DA", ("#183018", "#E8F8D0")),
    "FirstGarden1": ([("#2A1A10", "#F0C070", "#A06A30"), ("#281810", "#E0A070"), ("#401810", "#FF9060"),
                      ("#302030", "#E0B0D0")], "#F0D8B0", ("#302010", "#FFF0D0")),
    "FirstGarden2": ([("#100A28", "#9080E0", "#4A3A90"), ("#081020", "#6090D0"), ("#200828", "#C070C0"),
                      ("#000818", "#4060A0")], "#CCC2EC", ("#100A20", "#D0C8F0")),
    # The practice garden on the level select: soft teal hills under a pale sky.
    "Tutorial0": ([("#0A2428", "#A0E0D8", "#4A9A98"), ("#0A1820", "#70B8C8"), ("#202818", "#D0D8A0"),
                   ("#182030", "#A8C0E0")], "#DCEFF0", ("#102020", "#E0F8F8")),
    # The lantern hollow: mossy rock under a warm lamplit sky, then deep teal as it opens.
    "LanternHollow0": ([("#1C2410", "#D8D890", "#7A8A40"), ("#182010", "#B0D080"), ("#3A2008", "#FFD070"),
                        ("#2A2030", "#D8C0E8")], "#EEE4C4", ("#202410", "#F8F0D0")),
    "LanternHollow1": ([("#0A2020", "#90E0C8", "#3A8A78"), ("#082018", "#70C8A8"), ("#302008", "#F0C860"),
                        ("#101830", "#90B0E0")], "#C8E8E0", ("#0A2020", "#D8F8F0")),
    # The comet terrace: slate and ice blue, then a rose dawn.
    "CometTerrace0": ([("#101828", "#B0C8E8", "#506890"), ("#0A1828", "#80B0E0"), ("#281830", "#E0A8E0"),
                       ("#081018", "#6888B0")], "#D4DEF0", ("#101828", "#E0E8F8")),
    "CometTerrace1": ([("#281018", "#F0B8C0", "#A05870"), ("#201018", "#E098A8"), ("#302010", "#FFD0A0"),
                       ("#181028", "#B0A0E0")], "#F2D8DC", ("#281018", "#FFE8EC")),
    # The shield meadow: bright grass and gold, then a cool evening violet.
    "ShieldMeadow0": ([("#142808", "#C0F080", "#60A030"), ("#102008", "#A0E070"), ("#382808", "#FFE070"),
                       ("#182838", "#A8D0F0")], "#E0F0C8", ("#142808", "#F0F8D8")),
    "ShieldMeadow1": ([("#181030", "#B8A8F0", "#6050A8"), ("#101028", "#9090E0"), ("#302010", "#F0C880"),
                       ("#081828", "#70A0D0")], "#D8D0F0", ("#181030", "#E8E0F8")),
}


def main():
    out_dir = os.path.join("assets", "palettes")
    os.makedirs(out_dir, exist_ok=True)
    for name, (maps, background, menu) in PALETTES.items():
        with open(os.path.join(out_dir, name + ".asset.json"), "w") as f:
            json.dump(palette(maps, background, menu), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
