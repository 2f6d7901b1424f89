#!/usr/bin/env python3
"""Writes the stage profiles of the garden set after the first garden (assets/stages/) and their
intro texts in every language of the dictionary (the garden's title, on the row of its number).

Each garden below names its scenes (made by tools/make_garden.py from tools/garden/), its
variations (palette, gate colour, level-select background from tools/make_level_select.py) and
its intro text. Those dictionary rows are rewritten in place, one row a line, so the rest of the
dictionary is left as it is. Run from the repository root after changing a garden,
then tools/make-charsets; `--check` fails when a written file differs from what this makes.

usage: make_stage_profiles.py [--check]
"""
import json
import os
import sys

from dictionary_rows import rewrite_rows

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DICTIONARY = "localization/LocalizationDictionary.asset.json"

# Languages in the dictionary's column order: en, ja, fr, it, de, es, pt, ru, ko, zh-Hans, zh-Hant.
GARDENS = [
    {
        "number": 2,
        "scenes": [("Garden02_01", 4), ("Garden02_02", 2)],
        "requirement": 0,
        "spectraCount": 2,
        "variations": [(0, "#A08A3A", "LanternHollow0", "Garden02Background0"),
                       (1, "#2F8A78", "LanternHollow1", "Garden02Background1")],
        "desc": ["The Lantern Hollow", "ランタンのくぼ地", "Le Creux aux Lanternes", "La Conca delle Lanterne",
                 "Die Laternenmulde", "La Hondonada de los Faroles", "O Vale das Lanternas", "Фонарная лощина",
                 "등불 골짜기", "灯笼谷", "燈籠谷"],
    },
    {
        "number": 3,
        "scenes": [("Garden03_01", 5)],
        "requirement": 0,
        "spectraCount": 2,
        "variations": [(0, "#4A6890", "CometTerrace0", "Garden03Background0"),
                       (0, "#A05870", "CometTerrace1", "Garden03Background1")],
        "desc": ["The Comet Terrace", "ほうき星のだんだん", "La Terrasse des Comètes", "La Terrazza delle Comete",
                 "Die Kometenterrasse", "La Terraza de los Cometas", "O Terraço dos Cometas", "Терраса комет",
                 "혜성 계단밭", "彗星梯田", "彗星梯田"],
    },
    {
        "number": 4,
        "scenes": [("Garden04_01", 4)],
        "requirement": 0,
        "spectraCount": 1,
        "variations": [(0, "#5A9A30", "ShieldMeadow0", "Garden04Background0"),
                       (0, "#6050A8", "ShieldMeadow1", "Garden04Background1")],
        "desc": ["The Shield Meadow", "たての野原", "La Prairie du Bouclier", "Il Prato dello Scudo", "Die Schildwiese",
                 "El Prado del Escudo", "O Prado do Escudo", "Луг щита", "방패 초원", "盾之草原", "盾之草原"],
    },
]


def desc_key(g):
    # The intro card's line under the name: the garden's own title.
    return "STAGE_VISUAL_TEXT_%03d" % g["number"]


def profile(g):
    n = g["number"]
    return {
        "type": "StageProfile",
        "fields": {
            "levelID": "7A5E%02d01" % n,
            "requiredContent": "Base",
            "musicTrack": {"asset": "sounds/music/Garden.asset.json"},
            "isTutorial": False,
            "uiSprite": {"asset": "sprites/ui/GardenGate.sprite.json"},
            "scenes": ["scenes/stages/%s" % s for s, _ in g["scenes"]],
            "sceneStatistics": [{"seedCount": seeds} for _, seeds in g["scenes"]],
            "variations": [
                {
                    "spawnSceneIndex": scene,
                    "color": colour,
                    "paletteAsset": {"asset": "palettes/%s.asset.json" % palette},
                    "backgroundTemplate": {"asset": "templates/levelselect/%s.template.json" % background},
                }
                for scene, colour, palette, background in g["variations"]
            ],
            "stageNameKey": "STAGE_NAME_SUB_%03d_001" % n,
            "stageDescKey": desc_key(g),
            "requirementType": "Level",
            "requirement": g["requirement"],
            "spectraCount": g["spectraCount"],
            "canUseSpice": True,
            "displayIntro": True,
            "stageGateTemplate": {"asset": "templates/levelselect/Garden%02dGate.template.json" % n},
        },
    }


def dictionary_text(text):
    return rewrite_rows(text, {desc_key(g): g["desc"] for g in GARDENS})


def main():
    check = "--check" in sys.argv
    outputs = {}
    for g in GARDENS:
        outputs["stages/Garden%02d.asset.json" % g["number"]] = json.dumps(profile(g), indent=2, ensure_ascii=False) + "\n"
    with open(os.path.join(ROOT, "assets", DICTIONARY), encoding="utf-8") as f:
        outputs[DICTIONARY] = dictionary_text(f.read())
    stale = []
    for path, content in outputs.items():
        full = os.path.join(ROOT, "assets", path)
        old = open(full, encoding="utf-8").read() if os.path.exists(full) else None
        if old == content:
            continue
        stale.append(path)
        if not check:
            with open(full, "w", encoding="utf-8") as f:
                f.write(content)
    if check and stale:
        print("make_stage_profiles: out of date:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
