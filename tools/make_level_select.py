#!/usr/bin/env python3
"""Writes the level select's content: its scene, its UI template (HUD with the spectra bar and
a character button, the stage card, page slider, arrows, the light-catcher slot's panel, the
spectra-get animation and the first-level-up tips), the gate and glow templates, one
background template per garden variation, their animation controllers and clips, the screen
quads' materials and shader, and the textures and sprites they draw.

Backgrounds are filmed by the level select's background cameras, which see a view two units
high around the slot's place: skies are the palette's background colour (the camera clears
to it), and the hills, rocks and plants are white silhouettes on layer 31 coloured by the
stage palette shader from their garden's own palette texture.

Run from the repository root: tools/make_level_select.py   (--check: fail when a file differs)
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pngfile import write_png  # noqa: E402

FONT = {"asset": "fonts/DejaVuSans.asset.json"}
PANEL = {"asset": "sprites/ui/HudPanel.sprite.json"}
BAR = {"asset": "sprites/ui/HudBar.sprite.json"}
KNOB = {"asset": "sprites/ui/HudKnob.sprite.json"}
ARROW = {"asset": "sprites/ui/HudArrow.sprite.json"}
SPICE_ICON = {"asset": "sprites/ui/SpiceIcon.sprite.json"}
OUT = {}
PNGS = {}


def out(path, data):
    OUT[path] = json.dumps(data, indent=1) + "\n"


# --- Textures -----------------------------------------------------------------------------------

def alpha_png(path, w, h, f):
    """f(x, y) gives coverage 0..1 for pixel centres, y up from the bottom."""
    rows = []
    for j in range(h):
        y = h - 1 - j
        rows.append([(255, 255, 255, max(0, min(255, round(f(i + 0.5, y + 0.5) * 255)))) for i in range(w)])
    PNGS[path] = (w, h, rows)


def edge(d):
    return max(0.0, min(1.0, 0.5 - d))


def hills(x, y, w, h, waves):
    top = h * 0.55 + sum(a * h * math.sin(2 * math.pi * (k * x / w + p)) for a, k, p in waves)
    return edge(y - top)


def petal(x, y, w, h):
    # A drop pointing up: a circle at the bottom narrowing to a tip.
    cx, cy, r = w / 2, h * 0.35, w * 0.38
    if y < cy:
        return edge(math.hypot(x - cx, y - cy) - r)
    t = (y - cy) / (h * 0.6)
    half = r * max(0.0, 1 - t) ** 0.8
    return edge(abs(x - cx) - half) * edge(y - (cy + h * 0.6))


def rock(x, y, w, h):
    # A rounded boulder sitting on the bottom edge.
    return edge(math.hypot((x - w / 2) / (w * 0.48), (y - h * 0.1) / (h * 0.85)) * w * 0.45 - w * 0.45)


def plant(x, y, w, h):
    # A stalk with three round leaves.
    c = edge(abs(x - w / 2) - w * 0.04)
    if y > h * 0.92:
        c = 0.0
    for lx, ly, lr in ((0.3, 0.45, 0.16), (0.7, 0.62, 0.15), (0.5, 0.85, 0.14)):
        c = max(c, edge(math.hypot(x - lx * w, y - ly * h) - lr * w))
    return c


def lock(x, y, w, h):
    body = edge(max(abs(x - w / 2) - w * 0.36, abs(y - h * 0.33) - h * 0.28))
    ring = edge(abs(math.hypot(x - w / 2, y - h * 0.62) - w * 0.24) - w * 0.07) if y > h * 0.55 else 0.0
    return max(body, ring)


def textures():
    alpha_png("textures/levelselect/hills_far.png", 256, 64, lambda x, y: hills(x, y, 256, 64, [(0.18, 1, 0.1), (0.06, 3, 0.4)]))
    alpha_png("textures/levelselect/hills_near.png", 256, 64, lambda x, y: hills(x, y, 256, 64, [(0.12, 2, 0.7), (0.05, 5, 0.2)]))
    alpha_png("textures/levelselect/rock.png", 64, 48, lambda x, y: rock(x, y, 64, 48))
    alpha_png("textures/levelselect/plant.png", 64, 96, lambda x, y: plant(x, y, 64, 96))
    alpha_png("textures/levelselect/petal.png", 48, 64, lambda x, y: petal(x, y, 48, 64))
    alpha_png("textures/levelselect/lock.png", 64, 64, lambda x, y: lock(x, y, 64, 64))


def sprite(name, texture, ppu, pivot=(0.5, 0.5)):
    out("sprites/levelselect/%s.sprite.json" % name,
        {"type": "Sprite", "fields": {"texture": {"asset": texture}, "pivot": list(pivot), "pixelsPerUnit": ppu}})
    return {"asset": "sprites/levelselect/%s.sprite.json" % name}


# --- Animation ------------------------------------------------------------------------------------

def clip(name, length, curves, loop=False, events=None):
    f = {"length": length, "loop": loop, "curves": curves}
    if events:
        f["events"] = events
    out("animations/levelselect/%s.clip.json" % name, {"type": "AnimationClip", "fields": f})
    return {"asset": "animations/levelselect/%s.clip.json" % name}


def curve(t, prop, keys, path=None):
    c = {"type": t, "property": prop, "curve": [[k, v, 0, 0] for k, v in keys]}
    if path:
        c["path"] = path
    return c


def scale(keys, path=None):
    return [curve("Transform", "localScale.x", keys, path), curve("Transform", "localScale.y", keys, path)]


def controller(name, params, states, default, any_state=None):
    layer = {"name": "Base Layer", "defaultState": default, "states": states}
    if any_state:
        layer["anyStateTransitions"] = any_state
    out("animations/levelselect/%s.controller.json" % name,
        {"type": "AnimatorController", "fields": {"parameters": [{"name": p, "type": "Trigger"} for p in params],
                                                  "layers": [layer]}})
    return {"asset": "animations/levelselect/%s.controller.json" % name}


def on(param, to):
    return {"to": to, "conditions": [{"parameter": param}]}


def after(to):
    return {"to": to, "hasExitTime": True, "exitTime": 1}


def animations():
    idle = clip("GateIdle", 3.0, [curve("Transform", "localPosition.y", [(0, 0), (1.5, 0.35), (3, 0)], "Body")], loop=True)
    tap = clip("GateTap", 0.5, scale([(0, 1), (0.15, 1.25), (0.5, 1.1)], "Body"))
    held = clip("GateHeld", 1.0, scale([(0, 1.1), (1, 1.1)], "Body"), loop=True)
    back = clip("GateCancel", 0.3, scale([(0, 1.1), (0.3, 1)], "Body"))
    appear = clip("GateAppear", 0.6, scale([(0, 0), (0.4, 1.15), (0.6, 1)], "Body"))
    disappear = clip("GateDisappear", 0.8, scale([(0, 1), (0.2, 1.2), (0.8, 0)], "Body"))
    gone = clip("GateGone", 1.0, scale([(0, 0), (1, 0)], "Body"), loop=True)
    gate = controller("StageGate", ["Tap", "TapCancel", "appear", "disappear"], [
        {"name": "idle", "clip": idle, "transitions": [on("Tap", "tap")]},
        {"name": "tap", "clip": tap, "transitions": [on("TapCancel", "cancel"), after("held")]},
        {"name": "held", "clip": held, "transitions": [on("TapCancel", "cancel")]},
        {"name": "cancel", "clip": back, "transitions": [after("idle")]},
        {"name": "appear", "clip": appear, "transitions": [after("idle")]},
        {"name": "disappear", "clip": disappear, "transitions": [after("gone")]},
        {"name": "gone", "clip": gone},
    ], "idle", any_state=[on("appear", "appear"), on("disappear", "disappear")])
    sway = clip("PetalSway", 2.0, [curve("Transform", "localEulerAngles.z", [(0, -4), (1, 4), (2, -4)])], loop=True)
    wither = clip("PetalWither", 1.2, scale([(0, 1), (0.3, 1.15), (1.2, 0)], "Leaf")
                  + [curve("SpriteRenderer", "color.a", [(0, 1), (1.2, 0)], "Leaf")])
    withered = clip("PetalWithered", 1.0, scale([(0, 0), (1, 0)], "Leaf"), loop=True)
    petal_ctl = controller("Petal", ["unfill_anim"], [
        {"name": "idle", "clip": sway, "transitions": [on("unfill_anim", "unfill")]},
        {"name": "unfill", "clip": wither, "transitions": [after("unfilled")]},
        {"name": "unfilled", "clip": withered},
    ], "idle")
    glow_ctl = controller("GateGlow", [], [
        {"name": "idle", "clip": clip("GateGlowPulse", 1.6, scale([(0, 1), (0.8, 1.25), (1.6, 1)])
                                      + [curve("SpriteRenderer", "color.a", [(0, 0.35), (0.8, 0.7), (1.6, 0.35)])], loop=True)}
    ], "idle")
    lock_ctl = controller("StageLock", ["unlock"], [
        {"name": "locked", "clip": clip("LockIdle", 1.0, scale([(0, 1), (1, 1)]), loop=True),
         "transitions": [on("unlock", "unlock")]},
        {"name": "unlock", "clip": clip("LockOpen", 0.8, scale([(0, 1), (0.3, 1.3), (0.8, 0)])),
         "transitions": [after("open")]},
        {"name": "open", "clip": clip("LockGone", 1.0, scale([(0, 0), (1, 0)]), loop=True)},
    ], "locked")
    banner_ctl = controller("NewGardenBanner", ["Close"], [
        {"name": "open", "clip": clip("BannerOpen", 0.4, scale([(0, 0), (0.3, 1.1), (0.4, 1)])),
         "transitions": [after("idle")]},
        {"name": "idle", "clip": clip("BannerIdle", 1.0, scale([(0, 1), (0.5, 1.05), (1, 1)]), loop=True),
         "transitions": [on("Close", "close")]},
        {"name": "close", "clip": clip("BannerClose", 0.4, scale([(0, 1), (0.4, 0)])
                                       + [curve("SceneObject", "active", [(0, 1), (0.39, 1), (0.4, 0)])])},
    ], "open")
    get_ctl = controller("SpectraGet", [], [
        {"name": "get", "clip": clip("SpectraGetRise", 1.2, scale([(0, 0.2), (0.6, 1.3), (1.2, 1)])
                                     + [curve("Transform", "localPosition.y", [(0, -200), (1.2, 0)])]),
         "transitions": [after("up")]},
        {"name": "up", "clip": clip("SpectraGetUp", 1.0, scale([(0, 1), (1, 1)]), loop=True)},
    ], "get")
    return gate, petal_ctl, glow_ctl, lock_ctl, banner_ctl, get_ctl


# --- Templates ----------------------------------------------------------------------------------

def palette_material(name, map_index, column, columns):
    path = "materials/levelselect/%s.mat.json" % name
    out(path, {"shader": "shaders/StagePalette.shader", "ints": {"_MapIndex": map_index},
               "vectors": {"_ColorParam0": [column, 0, columns, 0]}})
    return {"asset": path}


def silhouette(oid, name, spr, pos, scl, material, order):
    return {"id": oid, "name": name, "layer": 31, "position": list(pos), "scale": list(scl),
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": spr, "sortingOrder": order,
                                                                 "materials": [material]}}]}


def background(name, sprites, mats, layout):
    """layout: list of (kind, x, y, sx, sy); kinds far, near, rock, plant. Drawn in a view two
    units high around (0, 0)."""
    objs = []
    for i, (kind, x, y, sx, sy) in enumerate(layout):
        objs.append(silhouette(100 + i, "%s %d" % (kind.title(), i), sprites[kind], (x, y, 0), (sx, sy, 1), mats[kind], i))
    out("templates/levelselect/%s.template.json" % name, {"id": 1, "name": name, "children": objs})
    return {"asset": "templates/levelselect/%s.template.json" % name}


def gate_template(name, gate_ctl, petal_ctl, petal_sprite, body_sprite, body_scale):
    petals, leaf_refs = [], []
    for i in range(5):
        # Five petals in a crown above the gate, the middle one highest.
        a = math.radians(-50 + 25 * i)
        pid = 20 + i * 2
        petals.append({"id": pid, "name": "Petal %d" % i, "position": [4.2 * math.sin(a), 1.0 + 4.2 * math.cos(a), 0],
                       "rotation": -math.degrees(a),
                       "components": [{"type": "Animator", "fields": {"controller": petal_ctl}}],
                       "children": [{"id": pid + 1, "name": "Leaf", "scale": [0.6, 0.6, 1],
                                     "components": [{"type": "SpriteRenderer", "fields": {
                                         "sprite": petal_sprite, "sortingOrder": 11, "color": "#FFFFFF"}}]}]})
        leaf_refs.append({"component": [pid, "Animator"]})
    out("templates/levelselect/%s.template.json" % name, {
        "id": 1, "name": name, "layer": 12,
        "components": [
            {"type": "CircleCollider2D", "fields": {"radius": 5.5, "isTrigger": True}},
            {"type": "Animator", "fields": {"controller": gate_ctl}},
            {"type": "StageGate", "fields": {"stageGateAnimation": {"component": [1, "Animator"]},
                                             "leafAnimations": leaf_refs}}],
        # The animation moves and scales the body, never the root: the collider keeps its size.
        "children": [{"id": 2, "name": "Body", "children": [
            {"id": 3, "name": "Gate", "scale": [body_scale, body_scale, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": body_sprite, "sortingOrder": 10}}]}]
            + petals}]})
    return {"asset": "templates/levelselect/%s.template.json" % name}


def rect(size=(0, 0), pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((-inset, -inset), (0, 0), (0, 0), (1, 1))


def img(color, spr=PANEL, sliced=True, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if spr:
        f["sprite"] = spr
        if sliced:
            f["type"] = "Sliced"
    return {"type": "Image", "fields": f}


def text(value, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "SdfText", "fields": {"text": value, "font": FONT, "fontSize": size, "color": color,
                                          "alignment": align, "wordWrap": True}}


def obj(oid, name, comps, children=None, active=True):
    o = {"id": oid, "name": name, "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def call(target_id, target_type, method):
    return {"target": {"component": [target_id, target_type]}, "method": method}


def button(oid, name, size, pos, color, target, method, children, amin=(0.5, 0.5), argument=None, active=True):
    c = call(target[0], target[1], method)
    if argument is not None:
        c.update({"argument": "Int", "intArgument": argument})
    return obj(oid, name, [rect(size, pos, amin), img(color, raycast=True),
                           {"type": "Button", "fields": {"onClick": {"calls": [c]}}}], children, active=active)


def localized(oid, name, size, pos, key, font_size, color="#FFFFFF", amin=(0.5, 0.5), align="MiddleCenter"):
    f = {"localizationKey": key} if key else {}
    return obj(oid, name, [rect(size, pos, amin), text("", font_size, color, align), {"type": "GlyphLocalizeText", "fields": f}])


def spice_item():
    """One grid item: 150 x 150, anchored at the content's top centre with its pivot at its top
    left, so the code's columns at -2..1 item widths span the grid around the centre."""
    menu = (4200, "AbilitySelectMenu")
    item = (4250, "AbilitySelectItem")
    return obj(4250, "Spice Item", [
        rect((150, 150), (0, 0), (0.5, 1), pivot=(0, 1)),
        img("#00000000", None, raycast=True),
        {"type": "Button", "fields": {"onClick": {"calls": [call(item[0], item[1], "OnClick")]}}},
        {"type": "AbilitySelectItem", "fields": {
            "icon": {"component": [4252, "Image"]}, "glow": {"component": [4251, "Image"]},
            "select": {"component": [4253, "Image"]}, "slider": {"component": [4254, "Slider"]},
            "progressText": {"component": [4257, "SdfText"]}, "requirementText": {"component": [4258, "SdfText"]},
            "overflowText": {"component": [4262, "SdfText"]}}}], [
        obj(4255, "Frame", [stretch(12), img("#24344A")]),
        obj(4251, "Glow", [stretch(2), img("#FFFFFF", {"asset": "sprites/Disc.sprite.json"}, sliced=False)], active=False),
        obj(4252, "Icon", [rect((84, 84), (0, 10)), img("#F2C94C", SPICE_ICON, sliced=False)]),
        obj(4253, "Selected", [stretch(4), img("#FFFFFF66")], active=False),
        obj(4254, "Bar", [rect((110, 16), (0, 22), (0.5, 0)), img("#0C141C", BAR),
                          {"type": "Slider", "fields": {"fillRect": {"component": [4256, "RectTransform"]},
                                                        "interactable": False, "maxValue": 1, "value": 0,
                                                        "colors": {"disabledColor": "#FFFFFF"}}}], [
            obj(4263, "Fill Area", [stretch(4)], [obj(4256, "Fill", [stretch(), img("#9FE08A", BAR)])])]),
        obj(4257, "Progress", [rect((50, 26), (-28, 0), (0.5, 0), pivot=(0.5, 0)), text("0", 20, align="MiddleRight")]),
        obj(4264, "Over", [rect((20, 26), (0, 0), (0.5, 0), pivot=(0.5, 0)), text("/", 20, "#A9B8C6")]),
        obj(4258, "Requirement", [rect((50, 26), (28, 0), (0.5, 0), pivot=(0.5, 0)), text("1", 20, "#A9B8C6", align="MiddleLeft")]),
        obj(4259, "Badge", [rect((48, 48), (-22, -22), (1, 1)), img("#E85D75", KNOB, sliced=False)], [
            obj(4262, "Uses", [stretch(), text("0", 24)])], active=False),
    ])


def spice_panel():
    """The spice panel: a plant in the middle of the screen carrying the panel, which swings on
    its tip (AbilitySelectRenderer); the grid, slots, texts and buttons are on the panel."""
    menu = (4200, "AbilitySelectMenu")
    out("materials/levelselect/SpicePlant.mat.json", {"shader": "shaders/SpicePlant.shader",
                                                      "floats": {"_Width": 9}})
    slots = []
    for i in range(3):
        oid = 4220 + i * 2
        slots.append(button(oid, "Slot %d" % i, (120, 120), (-150 + 150 * i, -100), "#24344A", menu,
                            "OnAbilitySlotClick", [
                                obj(oid + 1, "icon", [stretch(24), img("#F2C94C", SPICE_ICON, sliced=False)], active=False)],
                            amin=(0.5, 1), argument=i))
    # The panel stands on the plant's tip (the carried rectangle's pivot), so it swings about it.
    panel = obj(4210, "Panel", [rect((660, 860), (0, -20), pivot=(0.5, 0)), img("#16202BF2")], [
        *slots,
        localized(4230, "Name", (600, 50), (0, -200), "ABILITY_MENU_TITLE", 38, "#F2C94C", amin=(0.5, 1)),
        localized(4231, "Rarity", (600, 34), (0, -242), None, 24, "#B79CFF", amin=(0.5, 1)),
        localized(4232, "Description", (600, 80), (0, -300), "ABILITY_MENU_ITEM_DESCRIPTION_100", 26, "#D7E3EC",
                  amin=(0.5, 1)),
        obj(4240, "Scroll View", [rect((600, 300), (0, -540), (0.5, 1)), img("#0C141C", PANEL), {"type": "Mask"},
                                  {"type": "ScrollRect", "fields": {"content": {"component": [4241, "RectTransform"]},
                                                                    "viewport": {"component": [4240, "RectTransform"]},
                                                                    "vertical": True, "horizontal": False}}], [
            obj(4241, "Content", [rect((600, 0), (0, 0), (0.5, 1), pivot=(0.5, 1))], [
                spice_item(),
                obj(4260, "Marker", [rect((150, 150), (0, 0), (0.5, 1), pivot=(0, 1)), img("#F2C94C55")], active=False)])]),
        obj(4270, "Full Slot Balloon", [rect((200, 40), (0, 150), (0.5, 0)), img("#F2C94C")], [
            localized(4271, "Text", (190, 38), (0, 0), "ABILITY_MENU_START", 26, "#16202B")], active=False),
        button(4280, "Start", (360, 96), (0, 80), "#4CC38A", menu, "OnEnterStage", [
            localized(4281, "Label", (340, 90), (0, 0), "ABILITY_MENU_START", 40, "#16202B")], amin=(0.5, 0)),
        button(4282, "Start With Spices", (360, 96), (0, 80), "#F2C94C", menu, "OnEnterStage", [
            localized(4283, "Label", (340, 90), (0, 0), "ABILITY_MENU_START", 40, "#16202B")], amin=(0.5, 0),
               active=False),
        button(4290, "Back", (96, 96), (-40, -40), "#24344A", menu, "OnCancelStage", [
            obj(4291, "Icon", [stretch(24), img("#FFFFFF", {"asset": "sprites/ui/HudClose.sprite.json"}, sliced=False)])],
               amin=(1, 1)),
    ])
    return obj(4200, "Spice Panel", [
        stretch(),
        {"type": "CanvasGroup"},
        {"type": "AbilitySelectMenu", "fields": {
            "abilityTemplate": {"component": [4250, "AbilitySelectItem"]},
            "scrollArea": {"component": [4240, "ScrollRect"]},
            "content": {"component": [4241, "RectTransform"]},
            "select": {"component": [4260, "RectTransform"]},
            "useAbilityButton": {"component": [4282, "Button"]},
            "notUseAbilityButton": {"component": [4280, "Button"]},
            "abilitySelect": {"object": 4240},
            "abilityNameText": {"component": [4230, "GlyphLocalizeText"]},
            "abilityDescriptionText": {"component": [4232, "GlyphLocalizeText"]},
            "abilityRarityText": {"component": [4231, "GlyphLocalizeText"]},
            "defaultDescriptionKey": "ABILITY_MENU_ITEM_DESCRIPTION_100",
            "tutorialDescriptionKey": "ABILITY_MENU_ITEM_DESCRIPTION_100",
            "abilitySlotObjects": [{"object": 4220}, {"object": 4222}, {"object": 4224}],
            "canvasGroup": {"component": [4200, "CanvasGroup"]},
            "fullSlotBalloon": {"component": [4270, "Image"]}}}], [
        obj(4201, "Shade", [stretch(), img("#000000AA", None, raycast=True)]),
        # The plant's local units are the carried rectangle's parent's: the bones and the
        # panel's anchored position share one space.
        obj(4204, "Plant Base", [rect((10, 10), (0, -380))], [
        obj(4202, "Plant", [rect((10, 10), (0, 0)),
                            {"type": "CanvasMeshRenderer", "fields": {"material": {"asset": "materials/levelselect/SpicePlant.mat.json"}}},
                            {"type": "AbilitySelectRenderer", "fields": {
                                "canvasRenderer": {"component": [4202, "CanvasMeshRenderer"]},
                                "material": {"asset": "materials/levelselect/SpicePlant.mat.json"},
                                "abilitySelect": {"component": [4203, "RectTransform"]}}}]),
        obj(4203, "Carried", [rect((10, 10), (0, 0))], [panel])]),
    ], active=False)


def character_menu():
    """The character menu the HUD's character button opens: a strip of cards in a masked window
    that follows a drag; each card's toggle shows "Select" or, when on, "Selected"."""
    # Scaled to nothing rather than deactivated: a clip binds the objects it finds active.
    shown = lambda on: scale([(0, on), (1, on)], "Select") + scale([(0, 1 - on), (1, 1 - on)], "Selected")
    out("animations/levelselect/CharacterToggle.controller.json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "isOn", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "off", "states": [
            {"name": "off", "clip": clip("CharacterToggleOff", 1.0, shown(1), loop=True),
             "transitions": [{"to": "on", "conditions": [{"parameter": "isOn"}]}]},
            {"name": "on", "clip": clip("CharacterToggleOn", 1.0, shown(0), loop=True),
             "transitions": [{"to": "off", "conditions": [{"parameter": "isOn", "mode": "IfNot"}]}]}]}]}})
    toggle_ctl = {"asset": "animations/levelselect/CharacterToggle.controller.json"}
    card = obj(4420, "Character Card", [
        rect((560, 700), (0, 0)), img("#24344A"),
        {"type": "CharacterSelectOption", "fields": {
            "characterImageParent": {"component": [4421, "RectTransform"]},
            "characterName": {"component": [4422, "GlyphLocalizeText"]},
            "characterText": {"component": [4423, "GlyphLocalizeText"]},
            "characterEffect0": {"component": [4424, "GlyphLocalizeText"]},
            "characterEffect1": {"component": [4425, "GlyphLocalizeText"]},
            "toggle": {"component": [4426, "ToggleAnimatorButton"]}}}], [
        obj(4421, "Picture", [rect((300, 300), (0, -40), (0.5, 1), pivot=(0.5, 1))]),
        localized(4422, "Name", (520, 56), (0, -370), None, 40, "#F2C94C", amin=(0.5, 1)),
        localized(4423, "Description", (520, 60), (0, -430), None, 26, "#D7E3EC", amin=(0.5, 1)),
        localized(4424, "Effect Title", (520, 40), (0, -490), None, 24, "#9FE08A", amin=(0.5, 1)),
        localized(4425, "Effect", (520, 40), (0, -530), None, 24, "#D7E3EC", amin=(0.5, 1)),
        obj(4426, "Choose", [rect((300, 84), (0, 30), (0.5, 0), pivot=(0.5, 0)), img("#4CC38A", raycast=True),
                             {"type": "Animator", "fields": {"controller": toggle_ctl, "updateMode": "UnscaledTime"}},
                             {"type": "ToggleAnimatorButton", "fields": {
                                 "animator": {"component": [4426, "Animator"]},
                                 "targetGraphic": {"component": [4426, "Image"]},
                                 "onSelected": {"calls": [call(4420, "CharacterSelectOption", "OnSelect")]}}}], [
            localized(4427, "Select", (280, 80), (0, 0), "CHARACTER_MENU_SELECT_BUTTON_000", 34, "#16202B"),
            obj(4428, "Selected", [rect((300, 84)), img("#F2C94C")], [
                localized(4429, "Label", (280, 80), (0, 0), "CHARACTER_MENU_SELECT_BUTTON_001", 34, "#16202B")])]),
    ], active=False)
    out("templates/levelselect/CharacterSelectMenu.template.json", obj(4400, "Character Select Menu", [
        {"type": "Canvas", "fields": {"sortingOrder": 20}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}, {"type": "GraphicRaycaster"},
        {"type": "CharacterSelectMenu", "fields": {"characterSelect": {"component": [4420, "CharacterSelectOption"]}}}], [
        obj(4401, "Dim", [stretch(), img("#0A0F14CC", None, raycast=True)]),
        localized(4402, "Title", (640, 70), (0, -150), "CHARACTER_MENU_SELECT", 46, amin=(0.5, 1)),
        obj(4410, "Window", [rect((600, 720), (0, -20)), {"type": "Mask"}], [card]),
        button(4430, "Close", (96, 96), (-40, -40), "#24344A", (4400, "CharacterSelectMenu"), "OnPressClose", [
            obj(4431, "Icon", [stretch(24), img("#FFFFFF", {"asset": "sprites/ui/HudClose.sprite.json"}, sliced=False)])],
               amin=(1, 1)),
    ]))
    return {"asset": "templates/levelselect/CharacterSelectMenu.template.json"}


# The light catcher's colour table: hues around the wheel, the harder ones to find weighted up.
CATCHER_COLOURS = [("#FF3B30", 1.0), ("#FF9500", 1.0), ("#FFD60A", 1.2), ("#34C759", 1.0),
                   ("#32D7F0", 1.2), ("#0A60FF", 1.0), ("#AF52DE", 1.2), ("#FF2D92", 1.0)]


def light_catcher():
    """The strip's last slot: the camera view with its cool-down overlay, three colour bars
    under it, the charge counter with the reward bar, the tips button and the present dialog."""
    menu = (4080, "LightCatcherMenu")
    state = lambda name, c, tr=None: {"name": name, "clip": c, **({"transitions": tr} if tr else {})}
    pulse = lambda name, path, lo, hi, t: clip(name, t, scale([(0, 1), (t / 2, hi), (t, 1)], path), loop=True)
    panel_ctl = controller("LightCatcher", ["Idle", "Charge", "Full"], [
        state("idle", clip("LightCatcherIdle", 1.0, scale([(0, 1), (1, 1)], "Camera"), loop=True)),
        state("charge", pulse("LightCatcherCharge", "Camera", 1, 1.02, 2.0)),
        state("full", clip("LightCatcherFull", 0.6, scale([(0, 1), (0.2, 1.08), (0.6, 1)], "Camera")), [after("idle")]),
    ], "idle", any_state=[on("Idle", "idle"), on("Charge", "charge"), on("Full", "full")])
    bar_ctl = controller("LightCatcherBar", ["Idle", "Blink", "Full"], [
        state("idle", clip("LightBarIdle", 1.0, [curve("Image", "color.a", [(0, 1), (1, 1)], "Slider/Fill Area/Fill")], loop=True)),
        state("blink", clip("LightBarBlink", 1.0, [curve("Image", "color.a", [(0, 1), (0.5, 0.35), (1, 1)], "Slider/Fill Area/Fill")],
                            loop=True)),
        state("full", clip("LightBarFull", 0.5, scale([(0, 1), (0.15, 1.12), (0.5, 1)], "Indicator")), [after("idle")]),
    ], "idle", any_state=[on("Idle", "idle"), on("Blink", "blink"), on("Full", "full")])
    present_ctl = controller("LightCatcherPresent", ["Close"], [
        state("open", clip("PresentOpen", 0.4, scale([(0, 0), (0.3, 1.1), (0.4, 1)], "Panel")), [after("idle")]),
        state("idle", clip("PresentIdle", 1.0, scale([(0, 1), (0.5, 1.04), (1, 1)], "Panel"), loop=True), [on("Close", "close")]),
        state("close", clip("PresentClose", 0.3, scale([(0, 1), (0.3, 0)], "Panel")
                            + [curve("SceneObject", "active", [(0, 1), (0.29, 1), (0.3, 0)])])),
    ], "open")

    bars, sliders = [], []
    for i in range(3):
        oid = 4520 + i * 10
        bars.append(obj(oid, "Bar %d" % i, [rect((480, 48), (0, 560 - 70 * i), (0.5, 0)),
                                            {"type": "Animator", "fields": {"controller": bar_ctl, "updateMode": "UnscaledTime"}}], [
            obj(oid + 1, "Indicator", [rect((48, 48), (24, 0), (0, 0.5)), img("#FFFFFF", {"asset": "sprites/Disc.sprite.json"}, sliced=False)]),
            obj(oid + 2, "Slider", [rect((400, 36), (-4, 0), (1, 0.5), pivot=(1, 0.5)), img("#0C141C", BAR),
                                    {"type": "Slider", "fields": {"fillRect": {"component": [oid + 4, "RectTransform"]},
                                                                  "interactable": False, "maxValue": 1, "value": 0,
                                                                  "colors": {"disabledColor": "#FFFFFF"}}}], [
                obj(oid + 3, "Fill Area", [stretch(6)], [obj(oid + 4, "Fill", [stretch(), img("#FFFFFF", BAR)])])]),
            obj(oid + 5, "Charging", [rect((30, 30), (-18, 0), (1, 0.5)), img("#FFFFFFCC", {"asset": "sprites/Disc.sprite.json"}, sliced=False)],
                active=False),
        ]))
        sliders.append({"colorIndicator": {"component": [oid + 1, "Image"]}, "fill": {"component": [oid + 4, "Image"]},
                        "slider": {"component": [oid + 2, "Slider"]}, "anim": {"object": oid + 5},
                        "fullAnim": {"component": [oid, "Animator"]}, "blinkAnim": {"component": [oid, "Animator"]}})
    tips = {"id": 1, "name": "Light Catcher Tips", "components": [rect((0, 0)), {"type": "ShowTipsText", "fields": {
        "m_windowTemplate": {"asset": "templates/ui/tips/TipWindow.template.json"},
        "m_completionProgress": "TIPS_COMPLETE_FIRST_OPEN_COLOR_CATCHER",
        "m_pages": [{"showTitle": "LIGHTCATCHER_MENU_TITLE", "showText": "LIGHTCATCHER_MENU_TEXT_000", "paused": False}]}}]}
    out("templates/levelselect/LightCatcherTips.template.json", tips)
    # Match 0.03 and below does not move a bar; from 0.3 up a bar fills in five seconds.
    speed = [[0.03, 0, 0, 1 / 0.27], [0.3, 1, 1 / 0.27, 0]]
    return obj(4080, "Light Catcher Slot", [
        rect((720, 1280)),
        {"type": "Animator", "fields": {"controller": panel_ctl, "updateMode": "UnscaledTime"}},
        {"type": "LightCatcherMenu", "fields": {
            "colors": [{"color": c, "weight": w} for c, w in CATCHER_COLOURS],
            "colorSliders": sliders,
            "white": {"component": [4561, "Slider"]},
            "speedCurve": speed,
            "chargeCounter": {"component": [4560, "SdfText"]},
            "cameraInput": {"object": 4502},
            "cameraView": {"component": [4503, "RawImage"]},
            "cooldownOverlay": {"object": 4505},
            "cooldownTimer": {"component": [4507, "SdfText"]},
            "chargeAnim": {"component": [4080, "Animator"]},
            "notificationTitleKey": "LIGHTCATCHER_MENU_TITLE",
            "notificationTextKey": "NOTICE_REVIVE_LIGHTCATCHER_TEXT_001",
            "presentDialogAnimator": {"component": [4580, "Animator"]},
            "tipsTemplate": {"asset": "templates/levelselect/LightCatcherTips.template.json"}}}], [
        localized(4500, "Title", (600, 60), (0, -130), "LIGHTCATCHER_MENU_TITLE", 44, "#F2C94C", amin=(0.5, 1)),
        obj(4501, "Camera", [rect((440, 440), (0, 210)), img("#16202B")], [
            obj(4502, "Camera Input", [stretch()], [
                obj(4503, "Camera View", [stretch(14), {"type": "RawImage"}])]),
            obj(4505, "Cooldown Overlay", [stretch(14), img("#0C141CE6")], [
                obj(4506, "Moon", [rect((120, 120), (0, 60)), img("#A9B8C6", {"asset": "sprites/Disc.sprite.json"}, sliced=False)]),
                obj(4507, "Timer", [rect((400, 80), (0, -60)), text("00:00:00", 56)])], active=False),
            button(4508, "Tips", (72, 72), (-8, -8), "#24344A", menu, "OnOpenTips", [
                obj(4509, "Mark", [stretch(), text("?", 44, "#F2C94C")])], amin=(1, 1)),
        ]),
        *bars,
        obj(4559, "Reward", [rect((480, 56), (0, 340), (0.5, 0))], [
            obj(4562, "Bag", [rect((56, 56), (28, 0), (0, 0.5)), img("#F2C94C", {"asset": "sprites/ui/SpiceBag.sprite.json"}, sliced=False)]),
            obj(4561, "White", [rect((280, 20), (70, 0), (0, 0.5), pivot=(0, 0.5)), img("#0C141C", BAR),
                                {"type": "Slider", "fields": {"fillRect": {"component": [4564, "RectTransform"]},
                                                              "interactable": False, "maxValue": 1, "value": 0,
                                                              "colors": {"disabledColor": "#FFFFFF"}}}], [
                obj(4563, "Fill Area", [stretch(4)], [obj(4564, "Fill", [stretch(), img("#F2F2F2", BAR)])])]),
            obj(4560, "Counter", [rect((110, 56), (0, 0), (1, 0.5), pivot=(1, 0.5)), text("0 / 3", 32, align="MiddleRight")]),
        ]),
        obj(4580, "Present Dialog", [stretch(), img("#0A0F14CC", None, raycast=True),
                                     {"type": "Animator", "fields": {"controller": present_ctl, "updateMode": "UnscaledTime"}},
                                     {"type": "Button", "fields": {"onClick": {"calls": [call(4080, "LightCatcherMenu", "OnClickPresentDialog")]}}}], [
            obj(4581, "Panel", [rect((460, 420), (0, 120)), img("#24344A")], [
                obj(4582, "Present", [rect((180, 180), (0, 50)), img("#F2C94C", {"asset": "sprites/ui/SpiceBag.sprite.json"}, sliced=False)]),
                localized(4583, "Name", (420, 60), (0, -100), "SPICEBAG_MENU_SPICEBAG_NAME_001", 40, "#F2C94C"),
                localized(4584, "Tap", (420, 50), (0, -160), "TRY_YES", 30, "#D7E3EC")])], active=False),
    ], active=False)


def spend_light_charge_menu():
    """The light catcher's confirm dialog the HUD hosts: confirm and cancel both close it."""
    menu = (4600, "SpendLightChargeMenu")
    ctl = controller("SpendLightCharge", ["Close"], [
        {"name": "open", "clip": clip("SpendOpen", 0.3, scale([(0, 0.6), (0.3, 1)], "Panel")), "transitions": [after("idle"), on("Close", "close")]},
        {"name": "idle", "clip": clip("SpendIdle", 1.0, scale([(0, 1), (1, 1)], "Panel"), loop=True), "transitions": [on("Close", "close")]},
        {"name": "close", "clip": clip("SpendClose", 0.25, scale([(0, 1), (0.25, 0)], "Panel"))},
    ], "open")
    out("templates/levelselect/SpendLightChargeMenu.template.json", obj(4600, "Spend Light Charge Menu", [
        {"type": "Canvas", "fields": {"sortingOrder": 20}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}, {"type": "GraphicRaycaster"},
        {"type": "Animator", "fields": {"controller": ctl, "updateMode": "UnscaledTime"}},
        {"type": "SpendLightChargeMenu", "fields": {"animator": {"component": [4600, "Animator"]}}},
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}}], [
        obj(4601, "Dim", [stretch(), img("#0A0F14CC", None, raycast=True)]),
        obj(4602, "Panel", [rect((560, 420), (0, 0)), img("#24344A")], [
            localized(4603, "Title", (520, 60), (0, -50), "LIGHTCATCHER_MENU_TITLE", 40, "#F2C94C", amin=(0.5, 1)),
            localized(4604, "Text", (500, 120), (0, -150), "LIGHTCATCHER_MENU_TEXT_000", 28, "#D7E3EC", amin=(0.5, 1)),
            button(4605, "Confirm", (300, 84), (0, 40), "#4CC38A", menu, "OnConfirm", [
                localized(4606, "Label", (280, 80), (0, 0), "TRY_YES", 34, "#16202B")], amin=(0.5, 0)),
            button(4607, "Cancel", (80, 80), (-20, -20), "#16202B", menu, "OnCancel", [
                obj(4608, "Icon", [stretch(20), img("#FFFFFF", {"asset": "sprites/ui/HudClose.sprite.json"}, sliced=False)])],
                   amin=(1, 1)),
        ]),
    ]))
    return {"asset": "templates/levelselect/SpendLightChargeMenu.template.json"}


def ui_template(lock_ctl, banner_ctl, get_ctl, lock_sprite):
    card = obj(4100, "Stage Description", [
        rect((720, 1280), (0, 0)),
        {"type": "LevelSelectionStageDescription", "fields": {
            "stageName": {"component": [4102, "GlyphLocalizeText"]},
            "stageText": {"component": [4103, "GlyphLocalizeText"]},
            "stageLock": {"component": [4104, "Animator"]},
            "gardenClearedText": {"object": 4105},
            "newGardenAnimator": {"component": [4106, "Animator"]},
            "lightCatcherUnlockTextParent": {"component": [4107, "RectTransform"]}}}], [
        obj(4101, "Card", [rect((620, 230), (0, 170), (0.5, 0), pivot=(0.5, 0)), img("#16202BCC")], [
            obj(4102, "Name", [rect((580, 70), (0, -20), (0.5, 1), pivot=(0.5, 1)), text("", 44),
                               {"type": "GlyphLocalizeText"}]),
            obj(4103, "Description", [rect((580, 110), (0, 20), (0.5, 0), pivot=(0.5, 0)), text("", 30, "#D7E3EC"),
                                      {"type": "GlyphLocalizeText"}]),
        ]),
        obj(4104, "Lock", [rect((180, 180), (0, 120)), img("#FFFFFF", {"asset": lock_sprite}, sliced=False),
                           {"type": "Animator", "fields": {"controller": lock_ctl, "updateMode": "UnscaledTime"}}],
            active=False),
        obj(4105, "Cleared", [rect((360, 64), (0, 430), (0.5, 0)), img("#F2C94C"),
                              ], [obj(4108, "Label", [stretch(), text("", 34, "#16202B"),
                                                      {"type": "GlyphLocalizeText", "fields": {"localizationKey": "MENU_STAGECLEAR"}}])],
            active=False),
        obj(4106, "New Garden", [rect((460, 90), (0, 300)), img("#9FE08A"),
                                 {"type": "Animator", "fields": {"controller": banner_ctl, "updateMode": "UnscaledTime"}}], [
            obj(4107, "Reward Text", [stretch(), text("", 36, "#16202B"),
                                      {"type": "GlyphLocalizeText", "fields": {"localizationKey": "RESULT_MENU_STAGEUNLOCK"}}])],
            active=False),
    ])

    def arrow(oid, name, x, turned, method):
        icon = {"id": oid + 1, "name": "Icon", "components": [stretch(22), img("#FFFFFF", ARROW, sliced=False)]}
        if turned:
            icon["rotation"] = [0, 0, 180]
        return obj(oid, name, [rect((96, 96), (x, 560), (0.5, 0)), img("#16202BCC", raycast=True),
                               {"type": "Button", "fields": {"onClick": {"calls": [call(4000, "LevelSelectUIBehaviour", method)]}}}],
                   [icon])

    def tips(oid, name, key, title, body):
        return obj(oid, name, [rect((0, 0)), {"type": "ShowTipsText", "fields": {
            "m_windowTemplate": {"asset": "templates/ui/tips/TipWindow.template.json"},
            "m_completionProgress": key,
            "m_pages": [{"showTitle": title, "showText": body, "paused": False}]}}], active=False)

    out("templates/levelselect/LevelSelectUI.template.json", {
        "id": 4000, "name": "Level Select UI",
        "components": [
            {"type": "Canvas", "fields": {"sortingOrder": 10}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "RectTransform"}, {"type": "GraphicRaycaster"}, {"type": "EventSystem"},
            {"type": "LevelSelectUIBehaviour", "fields": {
                "hud": {"component": [4010, "HudComponent"]},
                "screenFaderTemplate": {"asset": "templates/levelselect/ScreenFader.template.json"},
                "enterStageFadeDuration": 1,
                "spiceBagMenuTemplate": {"asset": "templates/ui/SpiceBagMenu.template.json"},
                "textParent": {"object": 4050},
                "spectraGetAnimation": {"component": [4060, "Animator"]},
                "gardenShuffleMenuTemplate": {"asset": "templates/ui/GardenShuffle.template.json"},
                "firstLevelUpTips": {"component": [4070, "ShowTipsText"]},
                "firstLevelUpPresentTips": {"component": [4071, "ShowTipsText"]},
                "stageDescriptionTemplate": {"component": [4100, "LevelSelectionStageDescription"]},
                "stageDepleteTitleKey": "LEVELSELECT_STAGE_DEPLETED",
                "stageLockedTextKey": "LEVELSELECT_STAGE_LOCKED",
                "abilitySelectMenu": {"object": 4200},
                "lightCatcherMenu": {"component": [4080, "RectTransform"]},
                "levelSelectSlider": {"component": [4030, "Slider"]},
                "levelSelectLeft": {"component": [4040, "Button"]},
                "levelSelectRight": {"component": [4042, "Button"]}}}],
        "children": [
            obj(4090, "Cards", [stretch()], [card]),
            light_catcher(),
            obj(4010, "HUD", [stretch(), {"type": "HudComponent", "fields": {
                "pauseMenuTemplate": {"asset": "templates/ui/PauseMenu.template.json"},
                "characterSelectMenuTemplate": character_menu(),
                "characterSelectButton": {"component": [4020, "Button"]},
                "spendLightChargeMenuTemplate": spend_light_charge_menu(),
                "spiceDialogTemplate": {"asset": "templates/ui/SpiceDialog.template.json"}}}], [
                obj(4011, "Spectra Bar", [rect((440, 56), (0, -40), (0.5, 1), pivot=(0.5, 1)), img("#16202BCC", BAR),
                                          {"type": "Slider", "fields": {"fillRect": {"component": [4013, "RectTransform"]},
                                                                        "interactable": False, "maxValue": 1, "value": 0,
                                                                        "colors": {"disabledColor": "#FFFFFF"}}},
                                          {"type": "SpectraCounter", "fields": {
                                              "levelNumber": {"component": [4014, "SdfText"]},
                                              "spectraValue": {"component": [4015, "SdfText"]},
                                              "spectraSlider": {"component": [4011, "Slider"]},
                                              "spectraBarImage": {"component": [4013, "Image"]},
                                              "spectraBarReachColor": "#F2C94C"}}], [
                    obj(4012, "Fill Area", [stretch(10)], [obj(4013, "Fill", [stretch(), img("#B79CFF", BAR)])]),
                    obj(4014, "Level", [rect((90, 56), (-40, 0), (0, 0.5), pivot=(1, 0.5)), text("1", 36, align="MiddleRight")]),
                    obj(4015, "Spectra", [stretch(), text("0", 28)]),
                ]),
                obj(4020, "Character Button", [rect((96, 96), (-32, -32), (1, 1), pivot=(1, 1)), img("#16202BCC", raycast=True),
                                               {"type": "Button", "fields": {"onClick": {"calls": [
                                                   call(4010, "HudComponent", "OnCharacterSelect")]}}}], [
                    obj(4021, "Icon", [stretch(20), img("#F2C94C", KNOB, sliced=False)])]),
            ]),
            obj(4030, "Page Slider", [rect((64, 32), (0, 110), (0.5, 0)), img("#16202B66", BAR),
                                      {"type": "Slider", "fields": {"handleRect": {"component": [4032, "RectTransform"]},
                                                                    "interactable": False, "wholeNumbers": True,
                                                                    "maxValue": 1}}], [
                obj(4031, "Handle Area", [stretch(16)], [
                    obj(4032, "Handle", [rect((28, 28)), img("#FFFFFF", KNOB, sliced=False)])])]),
            arrow(4040, "Previous", -300, True, "OnStagePrevious"),
            arrow(4042, "Next", 300, False, "OnStageNext"),
            obj(4050, "Static Text", [stretch()]),
            obj(4060, "Spectra Get", [rect((240, 240), (0, 0)), img("#B79CFF", {"asset": "sprites/Disc.sprite.json"}, sliced=False),
                                      {"type": "Animator", "fields": {"controller": get_ctl, "updateMode": "UnscaledTime"}}],
                active=False),
            tips(4070, "First Level Up Tips", "TIPS_COMPLETE_FIRST_PLAYER_LEVEL_UP", "LEVELSELECT_LEVELUP_TITLE",
                 "LEVELSELECT_LEVELUP_TEXT"),
            spice_panel(),
            tips(4071, "First Level Up Present Tips", "TIPS_COMPLETE_RESULT_GET_SPICE", "RESULT_MENU_SPICEFIRSTPRESENT",
                 "LEVELSELECT_PRESENT_TEXT"),
        ]})

    out("templates/levelselect/ScreenFader.template.json", {
        "id": 1, "name": "Screen Fader",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 90}},
                       {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                                           "matchWidthOrHeight": 0.5}},
                       {"type": "RectTransform"}],
        "children": [obj(2, "Cover", [stretch(), img("#000000", None, raycast=True),
                                       {"type": "ImageFader", "fields": {"image": {"component": [2, "Image"]}, "duration": 1}}])]})


def scene():
    out("scenes/LevelSelect.scene.json", {"objects": [
        {"id": 1, "name": "Game Mode", "components": [{"type": "LevelSelectGameMode", "fields": {
            "assetList": {"asset": "registry/AssetList.asset.json"},
            "isBgmPlayManually": True,
            "boundaryMode": "None",
            "renderTargets": [{"component": [2, "MeshRenderer"]}, {"component": [3, "MeshRenderer"]}],
            "renderMaterials": [{"asset": "materials/levelselect/ScreenQuad.mat.json"},
                                {"asset": "materials/levelselect/ScreenQuadFade.mat.json"}],
            "slideSpeed": 10, "slideDragArea": 0.2, "gardenAnimWaitTime": 0.5}}]},
        {"id": 2, "name": "Screen Quad 0", "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/levelselect/ScreenQuad.mat.json"}]}}]},
        {"id": 3, "name": "Screen Quad 1", "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "enabled": False,
             "fields": {"materials": [{"asset": "materials/levelselect/ScreenQuad.mat.json"}]}}]},
        {"id": 4, "name": "Overlay", "components": [{"type": "Image", "enabled": False, "fields": {"color": "#000000"}},
                                                    {"type": "OverlayControl"}]},
        # The light catcher samples the camera through the scene's feed.
        {"id": 5, "name": "Camera Feed", "components": [{"type": "InputStream"}]},
    ]})
    out("materials/levelselect/ScreenQuad.mat.json", {"shader": "shaders/ScreenQuad.shader", "renderQueue": 1000})
    out("materials/levelselect/ScreenQuadFade.mat.json", {"shader": "shaders/ScreenQuad.shader", "renderQueue": 1000,
                                                          "floats": {"_Fade": 0}})


def main():
    check = "--check" in sys.argv
    textures()
    spr = {
        "far": sprite("HillsFar", "textures/levelselect/hills_far.png", 128, (0.5, 0)),
        "near": sprite("HillsNear", "textures/levelselect/hills_near.png", 128, (0.5, 0)),
        "rock": sprite("Rock", "textures/levelselect/rock.png", 128, (0.5, 0)),
        "plant": sprite("Plant", "textures/levelselect/plant.png", 128, (0.5, 0)),
    }
    petal_sprite = sprite("Petal", "textures/levelselect/petal.png", 16, (0.5, 0.2))
    lock_sprite = "sprites/levelselect/Lock.sprite.json"
    sprite("Lock", "textures/levelselect/lock.png", 100)
    mats = {"far": palette_material("HillsFar", 0, 3, 4), "near": palette_material("HillsNear", 1, 6, 6),
            "rock": palette_material("Rock", 2, 4, 6), "plant": palette_material("Plant", 3, 5, 8)}
    gate_ctl, petal_ctl, glow_ctl, lock_ctl, banner_ctl, get_ctl = animations()

    # One background per variation of the first garden, and the practice garden's.
    layouts = {
        "Garden01Background0": [("far", 0, -1.0, 1.6, 3.4), ("near", 0.2, -1.0, 1.8, 2.2), ("rock", -0.3, -0.5, 0.9, 0.9),
                                ("plant", 0.3, -0.52, 1.1, 1.1), ("plant", 0.02, -0.56, 0.7, 0.7)],
        "Garden01Background1": [("far", 0.2, -1.0, 1.5, 3.8), ("near", -0.1, -1.0, 1.8, 2.0), ("rock", 0.28, -0.58, 1.3, 1.0),
                                ("plant", -0.3, -0.56, 1.2, 1.2)],
        "Garden01Background2": [("far", -0.2, -1.0, 1.7, 3.0), ("near", 0.1, -1.0, 1.6, 2.6), ("plant", -0.32, -0.46, 0.8, 0.8),
                                ("plant", 0.02, -0.5, 1.1, 1.1), ("plant", 0.34, -0.46, 0.75, 0.75), ("rock", 0.18, -0.52, 0.7, 0.7)],
        "TutorialBackground": [("far", 0, -1.0, 1.6, 2.8), ("near", 0, -1.0, 1.6, 2.0), ("plant", 0, -0.6, 1.0, 1.0)],
        # The lantern hollow: a deep dip between two rocks.
        "Garden02Background0": [("far", 0.1, -1.0, 1.4, 4.0), ("rock", -0.34, -0.6, 1.2, 1.4), ("rock", 0.34, -0.62, 1.0, 1.2),
                                ("near", 0, -1.0, 1.9, 1.6), ("plant", 0.04, -0.6, 0.9, 0.9)],
        "Garden02Background1": [("far", -0.1, -1.0, 1.5, 3.6), ("rock", 0.3, -0.56, 1.3, 1.5), ("near", 0, -1.0, 1.8, 1.8),
                                ("plant", -0.28, -0.58, 1.0, 1.0)],
        # The comet terrace: stepped hills, one rock high on the right.
        "Garden03Background0": [("far", -0.3, -1.0, 1.2, 4.4), ("far", 0.35, -1.0, 1.1, 3.2), ("near", 0.1, -1.0, 1.7, 2.4),
                                ("rock", 0.3, -0.3, 0.8, 0.8), ("plant", -0.2, -0.56, 0.8, 0.8)],
        "Garden03Background1": [("far", 0.3, -1.0, 1.3, 4.2), ("near", -0.15, -1.0, 1.6, 2.8), ("rock", -0.3, -0.36, 0.9, 0.9),
                                ("plant", 0.3, -0.5, 0.9, 0.9)],
        # The shield meadow: a wide flat meadow with many plants.
        "Garden04Background0": [("far", 0, -1.0, 2.0, 2.4), ("near", 0, -1.0, 2.0, 1.5), ("plant", -0.36, -0.66, 0.7, 0.7),
                                ("plant", -0.12, -0.64, 0.9, 0.9), ("plant", 0.12, -0.66, 0.75, 0.75), ("plant", 0.36, -0.64, 0.85, 0.85)],
        "Garden04Background1": [("far", 0.1, -1.0, 1.9, 2.8), ("near", -0.1, -1.0, 2.0, 1.6), ("rock", 0.0, -0.6, 0.8, 0.7),
                                ("plant", -0.3, -0.62, 1.0, 1.0), ("plant", 0.3, -0.62, 0.8, 0.8)],
    }
    for name, layout in layouts.items():
        background(name, spr, mats, layout)
    gate_template("Garden01Gate", gate_ctl, petal_ctl, petal_sprite, {"asset": "sprites/ui/GardenGate.sprite.json"}, 13)
    for garden in ("Garden02", "Garden03", "Garden04"):
        gate_template(garden + "Gate", gate_ctl, petal_ctl, petal_sprite, {"asset": "sprites/ui/GardenGate.sprite.json"}, 13)
    gate_template("TutorialGate", gate_ctl, petal_ctl, petal_sprite, {"asset": "sprites/ui/GardenGate.sprite.json"}, 11)
    out("templates/levelselect/StageGateGlow.template.json", {
        "id": 1, "name": "Gate Glow", "scale": [12, 12, 1],
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"asset": "sprites/Disc.sprite.json"},
                                                             "color": "#FFF4B080", "sortingOrder": 9}},
                       {"type": "Animator", "fields": {"controller": glow_ctl}}]})
    ui_template(lock_ctl, banner_ctl, get_ctl, lock_sprite)
    scene()

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    stale = []
    for path, content in sorted(OUT.items()):
        full = os.path.join(root, path)
        old = open(full, encoding="utf-8").read() if os.path.exists(full) else None
        if old != content:
            stale.append(path)
            if not check:
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(content)
    for path, (w, h, rows) in sorted(PNGS.items()):
        full = os.path.join(root, path)
        if check:
            if not os.path.exists(full):
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        write_png(full, w, h, rows)
    if check and stale:
        print("make_level_select: out of date:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
