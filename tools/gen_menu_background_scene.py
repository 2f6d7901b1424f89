#!/usr/bin/env python3
"""Writes assets/scenes/backgrounds/Menu.scene.json: the menu background's template as it ships
(templates/backgrounds/MenuBackground.template.json, copied in so the two never drift apart),
under a stage with a player whose flight carries the camera up through the colour bands, and
the touch particles. Run from the repository root after changing the template:
tools/gen_menu_background_scene.py
"""
import json
import os

ASSETS = "assets"


def shift_ids(node, by):
    """The template's ids and references to them, moved past the scene's own ids."""
    if isinstance(node, dict):
        out = {}
        for key, value in node.items():
            if key in ("id", "object") and isinstance(value, int):
                out[key] = value + by
            elif key == "component" and isinstance(value, list) and isinstance(value[0], int):
                out[key] = [value[0] + by, value[1]]
            else:
                out[key] = shift_ids(value, by)
        return out
    if isinstance(node, list):
        return [shift_ids(v, by) for v in node]
    return node


def main():
    with open(os.path.join(ASSETS, "templates", "backgrounds", "MenuBackground.template.json")) as f:
        background = shift_ids(json.load(f), 100)
    objects = [
        {"id": 1, "name": "Game Mode", "components": [{"type": "LevelGameMode", "fields": {
            "assetList": {"asset": "registry/AssetList.asset.json"},
            "levelTimerMax": {"minutes": 2, "seconds": 0},
            "variations": [{"component": [2, "LevelGameModeVariation"]}],
            "boundaryMode": "Floor", "boundaryRange": 120}}]},
        {"id": 2, "name": "Variation", "components": [{"type": "LevelGameModeVariation", "fields": {
            "defaultSpawnPoint": {"component": [3, "SpawnPointBehaviour"]}}}]},
        {"id": 3, "name": "Spawn Point", "position": [0, 3, 0], "components": [{"type": "SpawnPointBehaviour"}]},
        {"id": 4, "name": "Player Monitor", "components": [{"type": "SandboxPlayerMonitor"}]},
        {"id": 5, "name": "Ground", "position": [0, -0.5, 0], "scale": [120, 1, 1],
         "components": [{"type": "SpriteRenderer", "fields": {
             "sprite": {"asset": "sprites/Square.sprite.json"}, "color": "#2B2140"}}]},
        {"id": 6, "name": "Touch Particles", "components": [
            {"type": "TouchParticleScript", "fields": {"particles": {"component": [6, "ParticleSystem"]}}},
            {"type": "ParticleSystem", "fields": {
                "materials": [{"asset": "materials/effects/ParticleGlow.mat.json"}], "sortingOrder": 5,
                "duration": 0.3, "looping": False, "playOnAwake": False, "maxParticles": 60,
                "startLifetime": [0.5, 0.9], "startSpeed": [4, 9], "startSize": [0.6, 1.2],
                "startColor": ["#FFFFFF", "#FFE6A8"], "simulationSpace": "World",
                "shape": "Circle", "radius": 0.3, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 24}],
                "colorOverLifetimeEnabled": True,
                "colorOverLifetime": {"gradient": {
                    "colorKeys": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF"}],
                    "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}}}}]},
        background,
    ]
    path = os.path.join(ASSETS, "scenes", "backgrounds", "Menu.scene.json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
