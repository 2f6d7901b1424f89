#!/usr/bin/env python3
"""Turns a compact garden description (tools/garden/*.garden.json) into scene files.

A description lists the stage's pieces by kind with a position and a few settings; this tool
expands each kind into the full objects and components the game loads, numbering objects from
the description's first id. Run it after editing a description; `--check` fails when a shipped
scene differs from what its description makes now (the tests run that).

usage: make_garden.py [--check] [--assets DIR] DESCRIPTION...
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Collider outlines of the sprite leaves, as the leaf sprites draw them (half-length, half-width).
LEAF_SHAPES = {
    "Long": ("sprites/LeafLong.sprite.json", 1.84, 0.93),
    "Round": ("sprites/LeafRound.sprite.json", 1.38, 1.395),
}
LAYER_PLANT, LAYER_OBJECT, LAYER_ENTITY = 9, 12, 13
# Objects written whole in a description use ids from firstId + WHOLE_OFFSET up.
WHOLE_OFFSET = 800


def ids_of(obj):
    yield obj["id"]
    for child in obj.get("children", []):
        yield from ids_of(child)


def leaf_outline(half_len, half_wid, steps=10):
    """A pointed oval: the leaf's edge from tip to tip on both sides."""
    left, right = [], []
    for i in range(steps + 1):
        y = -half_len + 2 * half_len * i / steps
        t = 1 - (y / half_len) ** 2
        x = round(half_wid * max(t, 0.0) ** 0.5, 3)
        x = max(x, 0.16)
        left.append([-x, round(y, 3)])
        right.append([x, round(y, 3)])
    return left + right[::-1]


class Scene:
    def __init__(self, first_id):
        self.next_id = first_id
        self.objects = []

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def add(self, obj):
        self.objects.append(obj)
        return obj


def pose(obj, item):
    obj["position"] = [item["at"][0], item["at"][1], 0]
    if "rotation" in item:
        obj["rotation"] = item["rotation"]
    if "scale" in item:
        s = item["scale"]
        obj["scale"] = s if isinstance(s, (int, float)) else [s[0], s[1], 1]
    return obj


def extras(obj, item):
    """Components a description adds to a shorthand piece (a seed's trigger, a leaf's grip
    events), after the ones the shorthand makes."""
    if item.get("with"):
        obj["components"] = obj.get("components", []) + item["with"]
    return obj


def rock_fields(item, default_colors):
    c = item.get("colors", default_colors)
    fields = {
        "asset": {"asset": "distancefields/%s.asset.json" % item["shape"]},
        "overrideColorParam": True,
        "mapIndex": item.get("map", "Map0"),
        "colorOffset0": c[0],
        "colorOffset1": c[1],
    }
    for key in ("rockType", "bounciness"):
        if key in item:
            fields[key] = item[key]
    if "moveTo" in item:
        fields["animation"] = {
            "type": "PingPong",
            "duration": item.get("moveTime", 6),
            "playOnAwake": True,
            "points": [{"position": item["moveTo"], "rotation": item.get("rotation", 0)}],
        }
    return fields


def make_leaf(scene, item):
    oid = scene.new_id()
    obj = pose({"id": oid, "name": item.get("name", "Leaf"), "layer": LAYER_PLANT}, item)
    if item.get("kind", "Long") == "Broad":
        fields = {
            "mode": "DistanceField",
            "asset": {"asset": "distancefields/LeafBroad.asset.json"},
            "overrideColorParam": True,
            "mapIndex": "Map1",
            "colorOffset0": 6,
            "colorOffset1": 6,
            "begin": [0, -2.2],
            "end": [0, 2.2],
        }
    else:
        sprite, half_len, half_wid = LEAF_SHAPES[item.get("kind", "Long")]
        fields = {
            "mode": "Sprite",
            "sprite": {"asset": sprite},
            "colliderPoints": leaf_outline(half_len, half_wid),
            "begin": [0, -half_len],
            "end": [0, half_len],
        }
    for key in ("bladeIndex", "segmentIndex", "stiffnessValue"):
        if key in item:
            fields[key] = item[key]
    obj["components"] = [{"type": "LeafBehaviour", "fields": fields}]
    if "progress" in item:
        # Hidden until the player has reached that progress, in this run or an earlier one.
        obj["components"].insert(0, {"type": "ActivateByProgress", "fields": {"m_waitProgressKey": item["progress"]}})
    return extras(obj, item)


def from_template(scene, name, item, behaviour, fields):
    """A copy of a template's objects with fresh ids; references inside it follow the new ids."""
    with open(os.path.join(ROOT, "assets", "templates", name + ".template.json")) as f:
        tree = json.load(f)
    remap = {}

    def number(obj):
        remap[obj["id"]] = scene.new_id()
        for child in obj.get("children", []):
            number(child)

    def rewrite(node):
        if isinstance(node, dict):
            out = {}
            for k, v in node.items():
                if k == "id" and isinstance(v, int):
                    out[k] = remap[v]
                elif k == "component" and isinstance(v, list) and len(v) == 2 and v[0] in remap:
                    out[k] = [remap[v[0]], v[1]]
                elif k == "object" and isinstance(v, int) and v in remap:
                    out[k] = remap[v]
                else:
                    out[k] = rewrite(v)
            return out
        if isinstance(node, list):
            return [rewrite(v) for v in node]
        return node

    number(tree)
    obj = rewrite(tree)
    if "name" in item:
        obj["name"] = item["name"]
    obj["position"] = [item["at"][0], item["at"][1], 0]
    for comp in obj["components"]:
        if comp["type"] == behaviour:
            comp["fields"].update(fields)
    return obj


def build(desc):
    scene = Scene(desc["firstId"])
    spectra_ids = []
    seeds = []

    # The stage's spectras first: seeds and the variation point at them.
    for sp in desc.get("spectras", []):
        oid, glow = scene.new_id(), scene.new_id()
        spectra_ids.append(oid)
        obj = pose({"id": oid, "name": sp.get("name", "Spectra"), "layer": LAYER_OBJECT, "scale": [1.6, 2.4, 1]}, sp)
        obj["components"] = [
            {
                "type": "SpectraBehaviour",
                "fields": {
                    "triggerRadius": 0.6,
                    "growSpeed": 1.0,
                    "growEnabled": False,
                    "startFullGrown": False,
                    "spriteRenderers": [{"component": [oid, "SpriteRenderer"]}],
                    "fillRenderer": {"component": [oid, "SpriteRenderer"]},
                    "glowRenderer": {"component": [glow, "SpriteRenderer"]},
                    "plantCollider": {"component": [oid, "PlantCollider"]},
                },
            },
            {"type": "PlantCollider"},
            {
                "type": "SpriteRenderer",
                "fields": {
                    "sprite": {"asset": "sprites/Disc.sprite.json"},
                    "color": "#B79CFF",
                    "sortingOrder": 2,
                    "materials": [{"asset": "materials/Spectra.mat.json"}],
                },
            },
        ]
        obj["children"] = [
            {
                "id": glow,
                "name": "Glow",
                "scale": [1.4, 1.0, 1],
                "components": [
                    {
                        "type": "SpriteRenderer",
                        "fields": {"sprite": {"asset": "sprites/Disc.sprite.json"}, "color": "#FFF4B0", "sortingOrder": 1},
                    }
                ],
            }
        ]
        if "size" in sp:
            # The pollen it needs, as a seed size; without one it takes the spectra's default.
            obj["components"][0]["fields"]["sizeCategory"] = sp["size"]
        if sp.get("grown"):
            # There from the start, waiting for pollen (the tutorial's).
            obj["components"][0]["fields"].update({"growEnabled": True, "startFullGrown": True})
        seeds.append(obj)

    if desc.get("mode") == "tutorial":
        build_tutorial_mode(scene, desc, seeds)
    else:
        build_level_mode(scene, desc, spectra_ids, seeds)
    return build_pieces(scene, desc, spectra_ids)


def build_tutorial_mode(scene, desc, seeds):
    """A tutorial: no timer, variations, checkpoints or scene teleporters; one palette."""
    mode_id, spawn_id = scene.new_id(), scene.new_id()
    fields = {
        "assetList": {"asset": "registry/AssetList.asset.json"},
        "spawnPoint": {"component": [spawn_id, "SpawnPointBehaviour"]},
        "levelPalette": {"asset": "palettes/%s.asset.json" % desc["palette"]},
        "DEBUG_stageProfile": {"asset": desc["profile"]},
        "boundaryMode": desc.get("boundaryMode", "Floor"),
        "boundaryRange": desc.get("boundaryRange", 50),
        "backgroundMusic": {"asset": "sounds/music/Menu.asset.json"},
    }
    if desc.get("seedPollenCounts"):
        fields["seedPollenCounts"] = desc["seedPollenCounts"]
    scene.add({"id": mode_id, "name": "Game Mode", "components": [{"type": "TutorialGameMode", "fields": fields}]})
    scene.add(pose({"id": spawn_id, "name": "Spawn Point", "components": [{"type": "SpawnPointBehaviour"}]}, {"at": desc["spawn"]}))
    for obj in seeds:
        scene.add(obj)
    scene.mode_fields = None


def build_level_mode(scene, desc, spectra_ids, seeds):

    mode_id = scene.new_id()
    variation_id, spawn_id = scene.new_id(), scene.new_id()
    mode_fields = {
        "assetList": {"asset": "registry/AssetList.asset.json"},
        "levelTimerMax": {"minutes": desc["timer"][0], "seconds": desc["timer"][1]},
        "variations": [{"component": [variation_id, "LevelGameModeVariation"]}],
        # The view's lower edge stays on y = 0, where the ground reaches down to; a fall past the
        # floor's ends comes back in the middle. A sandbox laid out around the origin says None.
        "boundaryMode": desc.get("boundaryMode", "Floor"),
        "boundaryRange": desc.get("boundaryRange", 50),
        "backgroundMusic": {"asset": "sounds/music/Garden.asset.json"},
    }
    if "boundaryOffset" in desc:
        # The floor's middle, for a playing area that is not centred on x = 0.
        mode_fields["boundaryOffset"] = desc["boundaryOffset"]
    mode_fields["sceneTeleporters"] = []
    if desc.get("seedPollenCounts"):
        # Pollen a seed of each size needs in this stage.
        mode_fields["seedPollenCounts"] = desc["seedPollenCounts"]
    if desc.get("palettes"):
        mode_fields["levelPaletteMode"] = "ColorPerSeed"
        mode_fields["levelPalettes"] = [{"asset": "palettes/%s.asset.json" % p} for p in desc["palettes"]]
    scene.add({"id": mode_id, "name": "Game Mode", "components": [{"type": "LevelGameMode", "fields": mode_fields}]})

    def variation(vid, number):
        return {
            "id": vid,
            "name": "Variation %d" % number,
            "components": [
                {
                    "type": "LevelGameModeVariation",
                    "fields": {
                        "spectras": [{"component": [i, "SpectraBehaviour"]} for i in spectra_ids],
                        "defaultSpawnPoint": {"component": [spawn_id, "SpawnPointBehaviour"]},
                    },
                }
            ],
        }

    scene.add(variation(variation_id, 1))
    scene.variation = variation
    scene.add(pose({"id": spawn_id, "name": "Spawn Point", "components": [{"type": "SpawnPointBehaviour"}]}, {"at": desc["spawn"]}))
    for obj in seeds:
        scene.add(obj)
    scene.mode_fields = mode_fields


def build_pieces(scene, desc, spectra_ids):
    mode_fields = scene.mode_fields if scene.mode_fields is not None else {}
    for i, s in enumerate(desc.get("seeds", [])):
        oid = scene.new_id()
        fields = {
            "triggerRadius": 1.0,
            "sizeCategory": s.get("size", 0),
            "asset": {"asset": "seeds/RoundSeed.asset.json"},
            "id": s["id"],
        }
        if s.get("grows"):
            fields["onFilledEvents"] = [
                {"target": {"component": [spectra_ids[s["grows"] - 1], "SpectraBehaviour"]}, "type": "BeginGrow"}
            ]
        obj = pose({"id": oid, "name": s.get("name", "Seed %d" % (i + 1)), "layer": LAYER_OBJECT, "scale": 2}, s)
        obj["components"] = [{"type": "SeedBehaviour", "fields": fields}]
        scene.add(extras(obj, s))

    for r in desc.get("rocks", []):
        obj = pose({"id": scene.new_id(), "name": r["name"]}, r)
        obj["components"] = [{"type": "RockBehaviour", "fields": rock_fields(r, [3, 6])}]
        scene.add(extras(obj, r))

    for c in desc.get("cannons", []):
        obj = pose({"id": scene.new_id(), "name": c.get("name", "Cannon")}, c)
        fields = rock_fields(dict(c, shape="Cannon"), [8, 5])
        fields.update(
            {
                "offset": [0, 3.2],
                "triggerRadius": 0.8,
                "launchAngle": c.get("launchAngle", 0),
                "launchForce": c.get("launchForce", 60),
            }
        )
        obj["components"] = [{"type": "CannonBehaviour", "fields": fields}]
        scene.add(obj)

    # Teleporter pairs: each end carries the creature to the other.
    for pair in desc.get("teleporterPairs", []):
        a_id = scene.next_id
        a = from_template(scene, "Teleporter", pair[0], "TeleporterBehaviour", {})
        b_id = scene.next_id
        b = from_template(scene, "Teleporter", pair[1], "TeleporterBehaviour", {})
        for end, other in ((a, b_id), (b, a_id)):
            for comp in end["components"]:
                if comp["type"] == "TeleporterBehaviour":
                    comp["fields"]["target"] = {"component": [other, "TeleporterBehaviour"]}
        scene.add(a)
        scene.add(b)

    # A stage uses only the checkpoints its mode lists.
    mode_fields["checkPoints"] = []
    for cp in desc.get("checkpoints", []):
        oid = scene.next_id
        scene.add(from_template(scene, "CheckPoint", cp, "CheckPointBehaviour", {"uniqueID": cp["id"]}))
        mode_fields["checkPoints"].append({"component": [oid, "CheckPointBehaviour"]})

    # Scene teleporters in the order the stage's scenes share: index i leaves here and arrives
    # at index i of the next scene.
    for st in desc.get("sceneTeleporters", []):
        oid = scene.next_id
        fields = {"target": {"scenePath": st["to"]}} if st.get("to") else {}
        scene.add(from_template(scene, "SceneTeleporter", st, "SceneTeleporterBehaviour", fields))
        mode_fields["sceneTeleporters"].append({"component": [oid, "SceneTeleporterBehaviour"]})

    for w in desc.get("weeds", []):
        obj = pose({"id": scene.new_id(), "name": w["name"], "layer": LAYER_PLANT}, w)
        obj["components"] = [
            {
                "type": "WeedBehaviour",
                "fields": {
                    "asset": {"asset": "weeds/%s.asset.json" % w["kind"]},
                    "stiffnessMin": 30,
                    "stiffnessMax": 90,
                    "dampingValue": 5,
                    "dampingDecay": 0.5,
                    "rho": 0.002,
                    "windForceScale": 4,
                    "widthScale": 1.5,
                },
            }
        ]
        if w.get("leaves"):
            obj["children"] = [make_leaf(scene, leaf) for leaf in w["leaves"]]
        scene.add(obj)

    for leaf in desc.get("leaves", []):
        scene.add(make_leaf(scene, leaf))

    # Pods placed in the garden hang where they are until the creature bursts them.
    for pod in desc.get("pods", []):
        oid, sprite = scene.new_id(), scene.new_id()
        obj = pose({"id": oid, "name": pod.get("name", "Pod"), "layer": LAYER_ENTITY}, pod)
        obj["components"] = [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.9}},
            {"type": "PodBehaviour", "fields": {"autoDestroy": False, "spawnPollen": pod.get("pollen", 20)}},
        ]
        obj["children"] = [
            {
                "id": sprite,
                "name": "Sprite",
                "scale": [1.8, 1.8, 1],
                "components": [
                    {
                        "type": "SpriteRenderer",
                        "fields": {"sprite": {"asset": "sprites/Pod.sprite.json"}, "color": "#9BE36B", "sortingOrder": 3},
                    }
                ],
            }
        ]
        scene.add(obj)

    # Ink rocks: still, or growing from nothing after a delay once the scene starts.
    for ink in desc.get("inks", []):
        obj = pose({"id": scene.new_id(), "name": ink["name"]}, ink)
        fields = rock_fields(ink, [5, 6])
        fields["colliderType"] = ink.get("collider", "Plant")
        if "growDelay" in ink:
            fields["startFullGrown"] = False
            fields["growDelay"] = ink["growDelay"]
        if ink.get("waitForEvent"):
            # Nothing there until an event starts its growth.
            fields["startFullGrown"] = False
            fields["growEnabled"] = False
        obj["components"] = [{"type": "InkBehaviour", "fields": fields}]
        scene.add(extras(obj, ink))

    for trigger in desc.get("silkTriggers", []):
        scene.add(from_template(scene, "SilkModeTrigger", trigger, "SilkModeTriggerBehaviour", {}))

    # Patrol areas: an oval around the post that the enemy keeps to, chasing within aggro range.
    for patrol in desc.get("patrols", []):
        rx, ry = patrol.get("radius", [3, 2])
        steps = patrol.get("points", 8)
        points = []
        for i in range(steps):
            a = 2 * math.pi * i / steps
            points.append([round(rx * math.cos(a), 3), round(ry * math.sin(a), 3)])
        obj = pose({"id": scene.new_id(), "name": patrol["name"]}, patrol)
        obj["components"] = [
            {
                "type": "EnemyPatrolSpawn",
                "fields": {
                    "enemy": {"asset": "templates/%s.template.json" % patrol["enemy"]},
                    "respawnTimer": patrol.get("respawn", 8),
                    "spawnNumber": patrol.get("count", 1),
                    "aggroRange": patrol.get("aggro", 0),
                    "deaggroRange": patrol.get("deaggro", 0),
                    "spawnPos": [0, 0],
                    "areaPoints": points,
                },
            }
        ]
        if "onKill" in patrol:
            # Events of whole objects, started once the post's enemies were beaten that often.
            obj["components"].append(
                {
                    "type": "TriggerSpawnEnemyKill",
                    "fields": {
                        "requiredKillCount": patrol.get("killCount", 1),
                        "events": [{"component": e} for e in patrol["onKill"]],
                    },
                }
            )
        scene.add(obj)

    # What falls into the garden over time: pods, spike pods and the like.
    if desc.get("spawns"):
        obj = {"id": scene.new_id(), "name": "Pod Spawner"}
        obj["components"] = [
            {
                "type": "EnemySpawner",
                "fields": {
                    "enemySpawn": [
                        {
                            "template": {"asset": "templates/%s.template.json" % sp["template"]},
                            "count": sp["count"],
                            "interval": sp["interval"],
                            "warmupInterval": sp.get("warmup", sp["interval"]),
                        }
                        for sp in desc["spawns"]
                    ]
                },
            }
        ]
        scene.add(obj)

    # Crystal rings: crystals fly out from the middle to a circle once the scene starts; the
    # ones named large are large crystals.
    for ring in desc.get("crystalRings", []):
        obj = pose({"id": scene.new_id(), "name": ring.get("name", "Crystal Ring")}, ring)
        count, radius = ring.get("count", 8), ring.get("radius", 3)
        points = []
        for i in range(count):
            a = math.pi / 2 - 2 * math.pi * i / count
            point = {"position": [round(radius * math.cos(a), 3), round(radius * math.sin(a), 3)]}
            if i in ring.get("large", []):
                point["isLarge"] = True
            points.append(point)
        obj["components"] = [
            {
                "type": "CrystalPatternSpawner",
                "fields": {
                    "spawnPointFirstCrystal": "Base",
                    "spawnPointEachCrystal": "Base",
                    "spawnDelay": ring.get("delay", 0.5),
                    "spawnInterval": 0.1,
                    "moveDuration": 1.2,
                    "pattern": {"points": points},
                },
            }
        ]
        if ring.get("marks"):
            # Authoring marks where the ring's crystals come to rest (nothing at run time).
            obj["children"] = [
                {
                    "id": scene.new_id(),
                    "name": "%s Mark %d" % ("Large" if p.get("isLarge") else "Small", i + 1),
                    "position": [p["position"][0], p["position"][1], 0],
                    "components": [{"type": "LargeCrystalSpawn" if p.get("isLarge") else "SmallCrystalSpawn"}],
                }
                for i, p in enumerate(points)
            ]
        scene.add(obj)

    # One game-mode variation per variation of the stage profile (a slot's variation picks it;
    # one the scene lacks would play as free play). The later ones share the first one's
    # spectras and spawn point, and take ids after the others so those stay as they were.
    for number in range(2, desc.get("variations", 1) + 1):
        vid = scene.new_id()
        mode_fields["variations"].append({"component": [vid, "LevelGameModeVariation"]})
        scene.add(scene.variation(vid, number))

    build_later_kinds(scene, desc)

    # Pieces given whole (kinds with no shorthand yet) keep the ids they are written with, so
    # their references to each other hold; those ids sit above the ones made here.
    whole_first = desc["firstId"] + WHOLE_OFFSET
    if scene.next_id > whole_first:
        sys.exit("%s: more than %d objects made from shorthands" % (desc["scene"], WHOLE_OFFSET))
    for extra in desc.get("objects", []):
        for oid in ids_of(extra):
            if not whole_first <= oid < desc["firstId"] + 1000:
                sys.exit("%s: object id %d of '%s' is outside %d..%d" % (desc["scene"], oid, extra.get("name"), whole_first, desc["firstId"] + 999))
        scene.add(resolve_names(extra, scene))
    return {"objects": scene.objects}


def build_later_kinds(scene, desc):
    """Kinds the later gardens brought; made after the others so the older ids stay."""
    # Spots where a guide creature may sit (the stage rolls whether one shows up).
    for g in desc.get("guides", []):
        fields = {"id": g["id"], "triggerTemplate": {"asset": "templates/GuideNimbit.template.json"}}
        for key in ("probabilityNoSpawn", "isFlip", "balloonDetectAngleBase", "balloonDetectAngleRange"):
            if key in g:
                fields[key] = g[key]
        obj = pose({"id": scene.new_id(), "name": g.get("name", "Guide Spot")}, g)
        obj["components"] = [{"type": "GuideNimbitSpawner", "fields": fields}]
        scene.add(obj)

    # Crystals that lift gravity for a while when picked up.
    for c in desc.get("gravityCrystals", []):
        oid, sprite = scene.new_id(), scene.new_id()
        obj = pose({"id": oid, "name": c.get("name", "Gravity Crystal"), "layer": LAYER_ENTITY}, c)
        obj["components"] = [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.7}},
            {
                "type": "GravityCrystalBehaviour",
                "fields": {
                    "crystalValue": c.get("value", 3),
                    "zeroGravityDuration": c.get("duration", 5),
                    "spriteRenderer": {"component": [sprite, "SpriteRenderer"]},
                    "circleCollider": {"component": [oid, "CircleCollider2D"]},
                },
            },
        ]
        obj["children"] = [
            {
                "id": sprite,
                "name": "Sprite",
                "scale": [1.2, 1.2, 1],
                "components": [
                    {
                        "type": "SpriteRenderer",
                        "fields": {"sprite": {"asset": "sprites/Crystal.sprite.json"}, "color": "#B7F58A", "sortingOrder": 4},
                    }
                ],
            }
        ]
        scene.add(obj)

    # A hub that turns the rocks on it, one turn every `duration` seconds.
    for r in desc.get("rotaters", []):
        obj = pose({"id": scene.new_id(), "name": r["name"]}, r)
        fields = {"duration": r.get("duration", 30)}
        if r.get("reverse"):
            fields["isReverse"] = True
        obj["components"] = [{"type": "ObjectRotater", "fields": fields}]
        obj["children"] = []
        for rock in r.get("rocks", []):
            child = pose({"id": scene.new_id(), "name": rock["name"]}, rock)
            child["components"] = [{"type": "RockBehaviour", "fields": rock_fields(rock, [3, 6])}]
            obj["children"].append(child)
        scene.add(obj)

    # One-shot circles: the creature's first entry makes a copy of the entity template.
    for e in desc.get("entitySpawners", []):
        obj = pose({"id": scene.new_id(), "name": e["name"]}, e)
        obj["components"] = [
            {
                "type": "EntitySpawner",
                "fields": {"triggerRadius": e.get("radius", 4), "entity": {"asset": e["entity"]}},
            }
        ]
        scene.add(obj)


def resolve_names(node, scene):
    """"@Name" in a whole object's references stands for the id of the shorthand piece so named."""
    if isinstance(node, dict):
        return {k: resolve_names(v, scene) for k, v in node.items()}
    if isinstance(node, list):
        return [resolve_names(v, scene) for v in node]
    if isinstance(node, str) and node.startswith("@"):
        named = [o["id"] for o in scene.objects if o.get("name") == node[1:]]
        if len(named) != 1:
            sys.exit("no single piece named '%s' for a reference" % node[1:])
        return named[0]
    return node


def render(scene):
    # One object per line keeps diffs of the shipped scene readable.
    lines = [json.dumps(o, separators=(", ", ": ")) for o in scene["objects"]]
    return '{\n  "objects": [\n    ' + ",\n    ".join(lines) + "\n  ]\n}\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when a scene is not what its description makes")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("descriptions", nargs="+")
    args = ap.parse_args()
    stale = []
    for path in args.descriptions:
        with open(path) as f:
            desc = json.load(f)
        text = render(build(desc))
        out = os.path.join(args.assets, desc["scene"])
        if args.check:
            try:
                with open(out) as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(out)
        else:
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w") as f:
                f.write(text)
            print("wrote", out)
    if stale:
        for s in stale:
            print("out of date (run tools/make_garden.py tools/garden/*.garden.json):", s, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
