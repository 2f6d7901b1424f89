#!/usr/bin/env python3
"""Writes the start-up content: the splash scene, the title scene, the two splash-screen
templates, their animator controllers and clips, and the shapes of the title logo's letters.

The title scene copies in the menu background's template and the camera request panel's
template (so they never drift apart) and lays out the logo: an island with the six letters of
the game's name on it, a stage-object tree that grows in when the title shows. After writing,
bake the letters' shapes:
    tools/make_title_scenes.py && build/bin/bake-distance-field --assets assets assets/distancefields/Title*.shape.json
`--check` fails when a written file differs from what this tool makes now.

usage: make_title_scenes.py [--check] [--assets DIR]
"""

import argparse
import json
import os
import sys

from gen_menu_background_scene import shift_ids

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LAYER_UI = 5
FONT = {"asset": "fonts/DejaVuSans.asset.json"}
CANVAS_SCALER = {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                     "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5}}

# The letters of the name as closed outlines (world units, y up, clockwise), each about 4 high.
LETTERS = {
    "T": [[-1.5, 2], [1.5, 2], [1.5, 1.1], [0.45, 1.1], [0.45, -2], [-0.45, -2], [-0.45, 1.1], [-1.5, 1.1]],
    "A": [[-0.5, 2], [0.5, 2], [1.6, -2], [0.6, -2], [0.35, -1], [-0.35, -1], [-0.6, -2], [-1.6, -2]],
    "M": [[-1.6, 2], [-0.8, 2], [0, 0.8], [0.8, 2], [1.6, 2], [1.6, -2], [0.8, -2], [0.8, 0.6], [0, -0.6],
          [-0.8, 0.6], [-0.8, -2], [-1.6, -2]],
    "S": [[-1.3, 2], [1.3, 2], [1.3, 1.2], [-0.4, 1.2], [-0.4, 0.4], [1.3, 0.4], [1.3, -2], [-1.3, -2],
          [-1.3, -1.2], [0.4, -1.2], [0.4, -0.4], [-1.3, -0.4]],
    "E": [[-1.2, 2], [1.3, 2], [1.3, 1.2], [-0.3, 1.2], [-0.3, 0.4], [1.0, 0.4], [1.0, -0.4], [-0.3, -0.4],
          [-0.3, -1.2], [1.3, -1.2], [1.3, -2], [-1.2, -2]],
    "L": [[-1.2, 2], [-0.3, 2], [-0.3, -1.1], [1.3, -1.1], [1.3, -2], [-1.2, -2]],
}
NAME = "TAMSEL"


def load(path):
    with open(os.path.join(ROOT, "assets", path)) as f:
        return json.load(f)


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(oid, name, words, size, colour, pos, box, active=True):
    obj = {"id": oid, "name": name, "layer": LAYER_UI, "components": [
        rect((0.5, 0.5), (0.5, 0.5), pos, box),
        {"type": "SdfText", "fields": {"text": words, "font": FONT, "fontSize": size, "color": colour,
                                       "alignment": "MiddleCenter"}}]}
    if not active:
        obj["active"] = False
    return obj


def image(oid, name, colour, anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0), sprite=None):
    fields = {"color": colour}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    return {"id": oid, "name": name, "layer": LAYER_UI,
            "components": [rect(anchor_min, anchor_max, pos, size), {"type": "Image", "fields": fields}]}


def splash_clip(hold):
    """Fades the splash in over 0.4 s, holds it, fades it out over 0.4 s."""
    end = 0.4 + hold + 0.4
    return {"type": "AnimationClip", "fields": {"length": end, "curves": [
        {"type": "CanvasGroup", "property": "alpha",
         "curve": [[0, 0, 0, 0], [0.4, 1, 0, 0], [0.4 + hold, 1, 0, 0], [end, 0, 0, 0]]}]}}


def splash_controller(clip):
    return {"type": "AnimatorController", "fields": {"layers": [{
        "name": "Base Layer", "defaultState": "show",
        "states": [{"name": "show", "clip": {"asset": clip},
                    "transitions": [{"to": "complete", "hasExitTime": True, "exitTime": 1}]},
                   {"name": "complete"}]}]}}


def splash_canvas(oid, name, controller, background, children, sorting=40):
    """A full-screen card on its own canvas that plays `controller` once."""
    return {"id": oid, "name": name, "layer": LAYER_UI, "components": [
        {"type": "Canvas", "fields": {"sortingOrder": sorting}}, CANVAS_SCALER, {"type": "RectTransform"},
        {"type": "CanvasGroup", "fields": {"alpha": 0}},
        {"type": "Animator", "fields": {"controller": {"asset": controller}, "updateMode": "UnscaledTime"}}],
        "children": [image(oid + 1, "Backdrop", background)] + children}


def splash_scene():
    return {"objects": [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
            "orthographic": True, "orthographicSize": 5, "nearClipPlane": -10, "farClipPlane": 10,
            "clearFlags": "SolidColor", "backgroundColor": "#151B24"}}]},
        {"id": 2, "name": "Splash", "components": [{"type": "SplashBehaviour", "fields": {
            "gameSettings": {"asset": "tuning/GameSettings.asset.json"},
            "servicesSettings": {"asset": "registry/ServicesSettings.asset.json"}, "splashDelay": 2}}]},
        {"id": 3, "name": "Seed", "position": [0, 0.7, 0], "scale": [1.6, 1.6, 1], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "sprites/Disc.sprite.json"},
                                                  "color": "#E8C547", "sortingOrder": 1}}]},
        {"id": 4, "name": "Seed Ring", "position": [0, 0.7, 0], "scale": [0.32, 0.32, 1], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "sprites/effects/Ring.sprite.json"},
                                                  "color": "#F2E6A0"}}]},
        {"id": 5, "name": "Splash UI", "layer": LAYER_UI, "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 1}}, CANVAS_SCALER, {"type": "RectTransform"}],
         "children": [text(6, "Maker", "a vesk game", 40, "#F2E6A0", (0, -220), (600, 80))]},
    ]}


def letter_rock(oid, letter, x):
    return {"id": oid, "name": "Letter " + letter, "position": [x, 3.6, 0], "scale": 1.3, "components": [{
        "type": "RockBehaviour", "fields": {
            "asset": {"asset": "distancefields/Title%s.asset.json" % letter},
            "overrideColorParam": True, "mapIndex": "Map0", "colorOffset0": 6, "colorOffset1": 3,
            "startFullGrown": False, "growEnabled": False, "growSpeed": 1.2,
            "growDelay": 0.15 * (oid % 10)}}]}


def title_scene():
    background = shift_ids(load("templates/backgrounds/MenuBackground.template.json"), 100)
    request = shift_ids(load("templates/ui/CameraRequestMenu.template.json"), 200 - 13300)
    request["active"] = False
    spacing = 4.6
    first_x = -spacing * (len(NAME) - 1) / 2
    letters = [letter_rock(31 + i, c, first_x + spacing * i) for i, c in enumerate(NAME)]
    logo = {"id": 30, "name": "Logo", "position": [0, 2, 0], "components": [{
        "type": "RockBehaviour", "fields": {
            "asset": {"asset": "distancefields/FloatingIsland.asset.json"},
            "overrideColorParam": True, "mapIndex": "Map0", "colorOffset0": 3, "colorOffset1": 6,
            "startFullGrown": False, "growEnabled": False, "growSpeed": 1.0}}],
        "children": letters}
    first_splash = splash_canvas(40, "Studio Splash", "animations/ui/title/FirstSplash.controller.json", "#151B24", [
        text(42, "Maker", "a vesk game", 48, "#F2E6A0", (0, 0), (640, 100))], sorting=60)
    ui = {"id": 20, "name": "Title UI", "layer": LAYER_UI, "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 10}}, CANVAS_SCALER, {"type": "RectTransform"},
        {"type": "GraphicRaycaster"}, {"type": "EventSystem"}, {"type": "RootUIBehaviour"}],
        "children": [text(21, "Tap To Start", "tap to start", 44, "#FFFFFF", (0, -380), (640, 90), active=False)]}
    mode = {"id": 1, "name": "Game Mode", "components": [{"type": "RootGameMode", "fields": {
        "assetList": {"asset": "registry/AssetList.asset.json"},
        "backgroundMusic": {"asset": "sounds/music/Menu.asset.json"},
        "isBgmPlayManually": True,
        "boundaryMode": "None",
        "titlePalette": {"asset": "palettes/FirstGarden0.asset.json"},
        "requestCameraMenu": {"object": 200},
        "logoBehaviour": {"component": [30, "RockBehaviour"]},
        "splashContinue": {"object": 40},
        "splashScreens": [
            {"screenTemplate": {"asset": "templates/ui/splash/DailySplash.template.json"}, "alwaysShow": False},
            {"screenTemplate": {"asset": "templates/ui/splash/CameraSplash.template.json"}, "alwaysShow": True}],
        "activateObjectsOnTitleLogo": [{"object": 21}]}}]}
    return {"objects": [
        mode,
        {"id": 2, "name": "Overlay", "components": [{"type": "Image", "enabled": False, "fields": {"color": "#000000"}},
                                                    {"type": "OverlayControl"}]},
        {"id": 3, "name": "Camera Feed", "components": [{"type": "InputStream", "fields": {"playOnAwake": False}}]},
        background, logo, ui, first_splash, request]}


def daily_splash():
    return splash_canvas(1, "Daily Splash", "animations/ui/title/DailySplash.controller.json", "#1F3F5F", [
        text(3, "Greeting", "a new day in the garden", 44, "#F2E6A0", (0, 60), (660, 90)),
        text(4, "Hint", "seeds open where pollen drifts", 32, "#BFD8E8", (0, -40), (660, 70))])


def camera_splash():
    return splash_canvas(1, "Camera Splash", "animations/ui/title/CameraSplash.controller.json", "#3B2A5C", [
        image(3, "Lens", "#5AC8B4", (0.5, 0.5), (0.5, 0.5), (0, 120), (160, 160), "sprites/Disc.sprite.json"),
        text(4, "Notice", "tamsel catches colours with your camera", 32, "#FFFFFF", (0, -60), (660, 80))])


def files():
    out = {
        "scenes/Splash.scene.json": splash_scene(),
        "scenes/Title.scene.json": title_scene(),
        "templates/ui/splash/DailySplash.template.json": daily_splash(),
        "templates/ui/splash/CameraSplash.template.json": camera_splash(),
        "animations/ui/title/FirstSplash.clip.json": splash_clip(1.2),
        "animations/ui/title/DailySplash.clip.json": splash_clip(1.0),
        "animations/ui/title/CameraSplash.clip.json": splash_clip(0.8),
    }
    for name in ("FirstSplash", "DailySplash", "CameraSplash"):
        out["animations/ui/title/%s.controller.json" % name] = splash_controller("animations/ui/title/%s.clip.json" % name)
    for letter, outline in LETTERS.items():
        out["distancefields/Title%s.shape.json" % letter] = {"pixelsPerUnit": 8, "spread": 0.6, "paths": [outline]}
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail when a written file is not what this tool makes")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    stale = []
    for path, content in files().items():
        text_out = json.dumps(content, indent=1) + "\n"
        target = os.path.join(args.assets, path)
        if args.check:
            try:
                with open(target) as f:
                    if f.read() != text_out:
                        stale.append(target)
            except OSError:
                stale.append(target)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as f:
            f.write(text_out)
    if stale:
        for s in stale:
            print("out of date (run tools/make_title_scenes.py):", s, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
