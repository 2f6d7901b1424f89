#!/usr/bin/env python3
"""Writes the guide creature's templates under assets/templates/.

GuideNimbit.template.json          the creature: the player's 11 body renderers stacked the same
                                   way (dressed as a character at run time), two mandible spring
                                   chains, a speech balloon (hidden until the player has stayed
                                   near), a search circle on its root and its reward.
GuideNimbitReward.template.json    the crystals a creature leaves: a ring of small crystals
                                   around a large one, flying out from the creature.
ui/tips/GuideSpeech<Name>.template.json
                                   each guide character's speech: a tip in the window-template
                                   form with no completion key, so it shows every time.

usage: tools/make_guide_templates.py (from anywhere; writes into the repository's assets/)
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

BODY_PARTS = [  # name, sorting order (as the player's body)
    ("Body", 4), ("Head", 6), ("Marking", 5), ("Eye", 7), ("EyeShine", 8), ("Cheek", 7),
    ("LegFarBack", 3), ("LegFarFront", 3), ("LegNearBack", 5), ("LegNearFront", 5), ("Spinneret", 3),
]

# Who speaks as a guide: the character's asset name, its number in the texts, and its pages.
SPEAKERS = [
    ("Vesk", "001", ["NIMBIT_TALK_TEXT_001_001", "NIMBIT_LVSELECT_TEXT_001_001"]),
]


def sprite(path, order, **extra):
    fields = {"sprite": {"asset": path}, "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def mandible(oid, name, at, order):
    return {
        "id": oid, "name": name, "position": at + [0], "scale": 1.2,
        "components": [{"type": "SpringObject", "fields": {
            "stiffnessMin": 12, "stiffnessMax": 20,
            "springPoints": [{"position": [0, 0], "gameObject": {"object": oid + 1}},
                             {"position": [0.08, -0.17], "gameObject": {"object": oid + 2}},
                             {"position": [0.18, -0.3]}]}}],
        "children": [
            {"id": oid + 1, "name": "Base", "rotation": -154.8, "scale": 0.827,
             "components": [sprite("sprites/creature/mandible_base.sprite.json", order)]},
            {"id": oid + 2, "name": "Tip", "position": [0.08, -0.17, 0], "rotation": -142.43, "scale": 0.754,
             "components": [sprite("sprites/creature/mandible_tip.sprite.json", order)]},
        ],
    }


def creature():
    body_children = []
    for i, (name, order) in enumerate(BODY_PARTS):
        path = "sprites/creature/tamsel/%s%s.sprite.json" % (name[0].lower(), name[1:])
        body_children.append({"id": 10 + i, "name": name, "components": [sprite(path, order)]})
    return {
        "id": 1, "name": "Guide Nimbit",
        "components": [
            {"type": "GuideNimbitTrigger", "fields": {
                "mandibleLeft": {"component": [30, "SpringObject"]},
                "mandibleRight": {"component": [40, "SpringObject"]},
                "visualSprite": {"component": [3, "SpriteCollection"]},
                "balloonRenderer": {"component": [60, "SpriteRenderer"]},
                "searchCollider": {"component": [1, "CircleCollider2D"]},
                "crystalPatternSpawnerTemplate": {"asset": "templates/GuideNimbitReward.template.json"},
                "tapRadius": 3,
                "balloonShowDelay": 1,
                "balloonHideDelay": 0.25}},
            # The player is noticed inside this circle; a press inside it reaches the creature.
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 4.5}},
        ],
        "children": [
            {"id": 2, "name": "Visual", "scale": 0.8, "children": [
                {"id": 4, "name": "Glow", "scale": 2.4,
                 "components": [sprite("sprites/Disc.sprite.json", 2, color="#FFF3C45A")]},
                {"id": 3, "name": "Body", "scale": 1.2,
                 "components": [{"type": "SpriteCollection", "fields": {
                     "sprites": [{"component": [10 + i, "SpriteRenderer"]} for i in range(len(BODY_PARTS))]}}],
                 "children": body_children},
                mandible(30, "Mandible Left", [0.48, -0.06], 3),
                mandible(40, "Mandible Right", [0.54, -0.12], 5),
            ]},
            {"id": 60, "name": "Balloon", "active": False, "position": [0.45, 0.75, 0],
             "components": [sprite("sprites/guide/Balloon.sprite.json", 9)]},
        ],
    }


def reward():
    ring = [{"position": [round(2.2 * math.cos(math.radians(90 + 45 * i)), 3),
                          round(2.2 * math.sin(math.radians(90 + 45 * i)), 3)]} for i in range(8)]
    return {
        "id": 1, "name": "Guide Reward",
        "components": [{"type": "CrystalPatternSpawner", "fields": {
            "spawnPointFirstCrystal": "Base", "spawnPointEachCrystal": "Base",
            "spawnDirection": "Object", "spawnInterval": 0.05, "moveDuration": 0.7,
            "pattern": {"points": ring + [{"position": [0, 0.6], "isLarge": True}]}}}],
    }


def speech(name, number, texts):
    return {
        "id": 1, "name": "Guide Speech %s" % name,
        "components": [{"type": "ShowTipsText", "fields": {
            "m_windowTemplate": {"asset": "templates/ui/tips/TipWindow.template.json"},
            "managePause": True, "manageHud": True, "manageCamera": True,
            "m_pages": [{"showTitle": "CHARACTER_MENU_ITEM_NAME_%s" % number, "showText": t, "paused": True}
                        for t in texts]}}],
    }


def write(rel, content):
    path = os.path.join(TEMPLATES, rel)
    with open(path, "w") as f:
        json.dump(content, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    write("GuideNimbit.template.json", creature())
    write("GuideNimbitReward.template.json", reward())
    for name, number, texts in SPEAKERS:
        write("ui/tips/GuideSpeech%s.template.json" % name, speech(name, number, texts))


if __name__ == "__main__":
    main()
