#!/usr/bin/env python3
"""Writes the spice-bag menu, the spice-gift menu and the garden-shuffle panel: their
templates under assets/templates/ui/ and their animation controllers and clips under
assets/animations/ui/. The layouts are on a 720 x 1280 reference canvas.

Run from the repository root: tools/make_menu_templates.py   (--check: fail when a file differs)
"""
import json
import os
import sys

FONT = {"asset": "fonts/DejaVuSans.asset.json"}
PANEL = {"asset": "sprites/ui/HudPanel.sprite.json"}
BAR = {"asset": "sprites/ui/HudBar.sprite.json"}
OUT = {}


def out(path, data):
    OUT[path] = json.dumps(data, indent=1) + "\n"


def rect(size=(0, 0), pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def img(color, sprite=None, sliced=False, raycast=False):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    return {"type": "Image", "fields": f}


def text(t, size, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "SdfText", "fields": {"text": t, "font": FONT, "fontSize": size, "color": color, "alignment": align}}


LOC = {"type": "GlyphLocalizeText"}


def node(i, name, components, children=None, active=True):
    n = {"id": i, "name": name, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def ref(i, t):
    return {"component": [i, t]}


def call(target, t, method, arg=None):
    c = {"target": ref(target, t), "method": method}
    if arg is not None:
        c["argument"] = "Int"
        c["intArgument"] = arg
    return c


def button(calls):
    return {"type": "Button", "fields": {"onClick": {"calls": calls}}}


def animator(controller):
    return {"type": "Animator", "fields": {"controller": {"asset": controller}, "updateMode": "UnscaledTime"}}


def clip(path, length, curves, events=None):
    f = {"length": length, "curves": curves}
    if events:
        f["events"] = events
    out(path, {"type": "AnimationClip", "fields": f})


def scale_curve(keys, path=""):
    return [{"path": path, "type": "Transform", "property": "localScale." + a, "curve": keys} for a in "xy"]


def controller(path, parameters, default, states, any_state=None):
    layer = {"name": "Base Layer", "defaultState": default, "states": states}
    if any_state:
        layer["anyStateTransitions"] = any_state
    out(path, {"type": "AnimatorController", "fields": {"parameters": parameters, "layers": [layer]}})


A = "animations/ui/"


def animations():
    clip(A + "MenuOpen.clip.json", 0.3, scale_curve([[0, 0.9], [0.3, 1]]))
    clip(A + "MenuClose.clip.json", 0.25, scale_curve([[0, 1], [0.25, 0.9]]))
    clip(A + "Wobble.clip.json", 0.3, scale_curve([[0, 1], [0.1, 1.25], [0.3, 1]]))
    clip(A + "Glow.clip.json", 0.5, scale_curve([[0, 1], [0.15, 1.5], [0.5, 1]]))
    # The spice-bag menu: opens, idles until the presentation ends, closes.
    controller(A + "SpiceBagMenu.controller.json",
               [{"name": "Close", "type": "Trigger"}, {"name": "Skin", "type": "Int"}], "open", [
                   {"name": "open", "clip": {"asset": A + "MenuOpen.clip.json"},
                    "transitions": [{"to": "idle", "hasExitTime": True, "exitTime": 1}]},
                   {"name": "idle", "transitions": [{"to": "close", "conditions": [{"parameter": "Close"}]}],
                    "loop": True},
                   {"name": "close", "clip": {"asset": A + "MenuClose.clip.json"},
                    "transitions": [{"to": "exit", "hasExitTime": True, "exitTime": 1}]},
                   {"name": "exit"}])
    # Icons, counters and the bag: a wobble played by name, a glow by trigger.
    controller(A + "Wobble.controller.json", [{"name": "Glow", "type": "Trigger"}], "still", [
        {"name": "still"},
        {"name": "UI_Wobble_Anim", "clip": {"asset": A + "Wobble.clip.json"},
         "transitions": [{"to": "still", "hasExitTime": True, "exitTime": 1}]},
        {"name": "glow", "clip": {"asset": A + "Glow.clip.json"},
         "transitions": [{"to": "still", "hasExitTime": True, "exitTime": 1}]}],
        [{"to": "glow", "conditions": [{"parameter": "Glow"}], "canTransitionToSelf": True}])
    controller(A + "SpiceGiftMenu.controller.json", [{"name": "Close", "type": "Trigger"}], "open", [
        {"name": "open", "clip": {"asset": A + "MenuOpen.clip.json"},
         "transitions": [{"to": "idle", "hasExitTime": True, "exitTime": 1}]},
        {"name": "idle", "loop": True, "transitions": [{"to": "close", "conditions": [{"parameter": "Close"}]}]},
        {"name": "close", "clip": {"asset": A + "MenuClose.clip.json"},
         "transitions": [{"to": "exit", "hasExitTime": True, "exitTime": 1}]},
        {"name": "exit"}])
    # The shuffle panel: the gates appear one by one (an event per gate), then "fullclear"
    # when the set was cleared whole, then "complete"; "Close" ends it.
    events = [{"time": 0.1 + 0.08 * i, "function": "OnAnimationEventAppearGate", "intParameter": i} for i in range(15)]
    clip(A + "ShuffleAppear.clip.json", 1.4, scale_curve([[0, 0.9], [0.3, 1]]), events)
    clip(A + "ShuffleFullclear.clip.json", 0.6, scale_curve([[0, 1], [0.2, 1.05], [0.6, 1]], "Grid"))
    controller(A + "GardenShuffle.controller.json",
               [{"name": "Fullclear", "type": "Bool"}, {"name": "Close", "type": "Trigger"}], "appear", [
                   {"name": "appear", "clip": {"asset": A + "ShuffleAppear.clip.json"},
                    "transitions": [{"to": "fullclear", "hasExitTime": True, "exitTime": 1,
                                     "conditions": [{"parameter": "Fullclear"}]},
                                    {"to": "complete", "hasExitTime": True, "exitTime": 1,
                                     "conditions": [{"parameter": "Fullclear", "mode": "IfNot"}]}]},
                   {"name": "fullclear", "clip": {"asset": A + "ShuffleFullclear.clip.json"},
                    "transitions": [{"to": "complete", "hasExitTime": True, "exitTime": 1}]},
                   {"name": "complete", "loop": True,
                    "transitions": [{"to": "close", "conditions": [{"parameter": "Close"}]}]},
                   {"name": "close", "clip": {"asset": A + "MenuClose.clip.json"},
                    "transitions": [{"to": "exit", "hasExitTime": True, "exitTime": 1}]},
                   {"name": "exit"}])
    # The reel: powers on (an event sounds it), spins in "slotstart" (its speed set by the
    # menu), finishes, completes.
    clip(A + "SlotPowerOn.clip.json", 0.4, scale_curve([[0, 1], [0.2, 1.04], [0.4, 1]]),
         [{"time": 0.0, "function": "OnAnimationEventPowerOn"}])
    clip(A + "SlotSpin.clip.json", 0.5, [{"path": "Lamp", "type": "Image", "property": "color.a",
                                          "curve": [[0, 1], [0.25, 0.3], [0.5, 1]]}])
    out_slot = [
        {"name": "idle", "transitions": [{"to": "poweron", "conditions": [{"parameter": "PowerOn"}]}]},
        {"name": "poweron", "clip": {"asset": A + "SlotPowerOn.clip.json"},
         "transitions": [{"to": "slotstart", "hasExitTime": True, "exitTime": 1}]},
        {"name": "slotstart", "clip": {"asset": A + "SlotSpin.clip.json"}, "loop": True,
         "transitions": [{"to": "slotfinish", "conditions": [{"parameter": "SlotFinish"}]}]},
        {"name": "slotfinish", "clip": {"asset": A + "SlotPowerOn.clip.json"},
         "transitions": [{"to": "complete", "hasExitTime": True, "exitTime": 1}]},
        {"name": "complete"}]
    # The power-on event belongs to the first pass only; the finish reuses the clip's motion.
    clip(A + "SlotFinish.clip.json", 0.4, scale_curve([[0, 1], [0.2, 1.04], [0.4, 1]]))
    out_slot[3]["clip"] = {"asset": A + "SlotFinish.clip.json"}
    controller(A + "GardenShuffleSlot.controller.json",
               [{"name": "PowerOn", "type": "Trigger"}, {"name": "SlotFinish", "type": "Trigger"}], "idle", out_slot)


WOBBLE = A + "Wobble.controller.json"


def board(i, name, panel_color, x=0):
    """A spice board (ResultRewardAbilityNode) with ids i .. i + 19, at x in its window."""
    comp = {"type": "ResultRewardAbilityNode", "fields": {
        "nameLocalizable": ref(i + 1, "GlyphLocalizeText"), "gainLocalizable": ref(i + 2, "GlyphLocalizeText"),
        "iconImage": ref(i + 3, "Image"), "iconAnimator": ref(i + 3, "Animator"),
        "progressSlider": ref(i + 4, "Slider"), "curValueLocalizable": ref(i + 6, "GlyphLocalizeText"),
        "maxValueLocalizable": ref(i + 7, "GlyphLocalizeText"), "usableCountLocalizable": ref(i + 8, "GlyphLocalizeText"),
        "usableCountAnimator": ref(i + 8, "Animator"), "descriptionLocalizable": ref(i + 9, "GlyphLocalizeText"),
        "rankLocalizable": ref(i + 10, "GlyphLocalizeText")}}
    # The board spans the canvas's width so that, parked beside the window, none of it shows.
    return node(i, name, [rect((720, 520), (x, 0)), comp], [
        node(i + 12, "Card", [rect((600, 520)), img(panel_color, PANEL, True)]),
        node(i + 1, "Name", [rect((560, 56), (0, -30), (0.5, 1), pivot=(0.5, 1)), text("", 40, "#22313F"), LOC]),
        node(i + 10, "Rank", [rect((560, 36), (0, -88), (0.5, 1), pivot=(0.5, 1)), text("", 26, "#8A6A2F"), LOC]),
        node(i + 3, "Icon", [rect((128, 128), (-170, 40)), img("#E0913A", {"asset": "sprites/ui/SpiceIcon.sprite.json"}),
                             animator(WOBBLE)]),
        node(i + 2, "Gain", [rect((160, 48), (-170, -56)), text("+$1", 34, "#2F7A4A"), LOC]),
        node(i + 8, "Usable", [rect((150, 90), (170, 60)), text("$1", 72, "#22313F"), LOC, animator(WOBBLE)]),
        node(i + 11, "Usable Label", [rect((200, 30), (170, 4)), text("usable", 24, "#5A6672")]),
        node(i + 4, "Bar", [rect((420, 28), (40, -70)), img("#C9BFAE", BAR, True),
                            {"type": "Slider", "fields": {"fillRect": ref(i + 5, "RectTransform"), "interactable": False}}], [
            node(i + 5, "Fill", [rect((0, 0), (0, 0), (0, 0), (1, 1)), img("#F2A93B", BAR, True)])]),
        node(i + 6, "Count", [rect((90, 44), (-60, -120)), text("$1", 34, "#22313F", "MiddleRight"), LOC, animator(WOBBLE)]),
        node(i + 7, "Requirement", [rect((110, 44), (40, -120)), text("/ $1", 34, "#5A6672", "MiddleLeft"), LOC]),
        node(i + 9, "Description", [rect((540, 90), (0, -200)), text("", 24, "#3A4652"), LOC]),
    ])


def spice_bag_menu():
    b = 41000
    icons = [b + 300 + k for k in range(6)]
    menu = {"type": "SpiceBagMenu", "fields": {
        "bonusCanvasGroup": ref(b + 60, "CanvasGroup"), "overallCanvasGroup": ref(b + 80, "CanvasGroup"),
        "topCanvasGroup": ref(b + 20, "CanvasGroup"), "boardCanvasGroup": ref(b + 40, "CanvasGroup"),
        "fadeTime": 0.4,
        "skins": [ref(b + 10 + k, "RectTransform") for k in range(3)],
        "headers": [ref(b + 21, "RectTransform"), ref(b + 25, "RectTransform")],
        "flyingSprites": [{"asset": "sprites/ui/SpiceFragment.sprite.json"}],
        "flyingSpawnArea": ref(b + 30, "RectTransform"),
        "flyingSpriteTemplate": {"asset": "templates/ui/SpiceBagFragment.template.json"},
        "flyingCurve": [[0, 0], [0.5, 1], [1, 0]],
        "flyTime": 0.8,
        "localizableBagName": ref(b + 23, "GlyphLocalizeText"),
        "localizableFragmentsAmount": ref(b + 24, "GlyphLocalizeText"),
        "bagIcon": ref(b + 22, "Image"), "bagAnimator": ref(b + 22, "Animator"),
        "rewardAmountLocalizable": ref(b + 27, "GlyphLocalizeText"),
        "bonusBoard": ref(b + 100, "ResultRewardAbilityNode"),
        "firstBoard": ref(b + 140, "ResultRewardAbilityNode"),
        "secondBoard": ref(b + 180, "ResultRewardAbilityNode"),
        "resultsView": ref(b + 220, "RectTransform"),
        "resultsIcons": [ref(i, "Image") for i in icons],
        "selectIcon": ref(b + 81, "Image"),
        "abilityNameText": ref(b + 82, "GlyphLocalizeText"), "abilityRankText": ref(b + 83, "GlyphLocalizeText"),
        "abilityDescriptionText": ref(b + 84, "GlyphLocalizeText"),
        "skipBtn": {"object": b + 92}, "nextButton": ref(b + 90, "Button"), "overallButton": ref(b + 5, "Button"),
        "getSpiceSFX": "ResultAbilityGet", "getSpiceFragmentBagSFX": "ResultItem",
        "moveBoardRaritySFX": ["ResultRewardGet", "ResultLevelUp", "ResultSpectraGet", "ResultSeedGet"],
        "endBoardSFX": "ResultStart",
        "mainAnimator": ref(b, "Animator")}}
    skip = [call(b, "SpiceBagMenu", "Skip")]
    # The second board and the results row wait parked to the right, off the screen.
    results_row = node(b + 220, "Results", [rect((720, 520), (720, 0))], [
        node(b + 222, "Card", [rect((600, 520)), img("#F4EBD9", PANEL, True)]),
        node(b + 221, "Title", [rect((560, 56), (0, -30), (0.5, 1), pivot=(0.5, 1)), text("Spices received", 36, "#22313F")])
    ] + [node(icons[k], f"Result {k}", [rect((84, 84), (-225 + 90 * k, 60)),
                                        img("#E0913A", {"asset": "sprites/ui/SpiceIcon.sprite.json"}, raycast=True),
                                        button([call(b, "SpiceBagMenu", "OnSelectSpiceIcon", k)])]) for k in range(6)])
    root = node(b, "Spice Bag Menu", [
        {"type": "Canvas", "fields": {"sortingOrder": 30}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}, {"type": "GraphicRaycaster"},
        animator(A + "SpiceBagMenu.controller.json"),
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}},
        menu], [
        node(b + 1, "Dim", [stretch(), img("#0B1420E6", raycast=True)]),
        node(b + 10, "Skin 0", [stretch(), img("#1F4A3A")]),
        node(b + 11, "Skin 1", [stretch(), img("#33294F")], active=False),
        node(b + 12, "Skin 2", [stretch(), img("#4A3322")], active=False),
        node(b + 5, "Overall Button", [stretch(), img("#00000000", raycast=True), button(skip)], active=False),
        node(b + 20, "Header", [rect((720, 260), (0, 0), (0.5, 1), pivot=(0.5, 1)),
                                {"type": "CanvasGroup"}], [
            node(b + 21, "Header 0", [stretch()], [
                node(b + 22, "Bag", [rect((150, 150), (-200, -10)), img("#E8C27A", {"asset": "sprites/ui/SpiceBag.sprite.json"}),
                                     animator(WOBBLE)]),
                node(b + 23, "Bag Name", [rect((400, 56), (90, 30)), text("", 40), LOC]),
                node(b + 24, "Bag Amount", [rect((400, 44), (90, -24)), text("$1 fragments", 30, "#F2D9A0"), LOC]),
            ]),
            node(b + 25, "Header 1", [stretch()], [
                node(b + 26, "Banner", [rect((560, 90)), img("#F2A93B", PANEL, True)], [
                    node(b + 28, "Banner Text", [stretch(), text("Spices!", 48, "#22313F")])])], active=False),
            node(b + 27, "Spices Left", [rect((300, 36), (0, -118)), text("$1 to go", 28, "#C9D6E3"), LOC]),
        ]),
        node(b + 30, "Spawn Area", [rect((160, 90), (-200, -135), (0.5, 1))]),
        node(b + 40, "Boards", [rect((720, 520), (0, -40)), {"type": "CanvasGroup"}], [
            board(b + 140, "First Board", "#F4EBD9"),
            board(b + 180, "Second Board", "#F4EBD9", 720),
            results_row]),
        node(b + 60, "Bonus", [stretch(), {"type": "CanvasGroup"}], [
            node(b + 61, "Bonus Title", [rect((600, 60), (0, 280)), text("First time bonus!", 44, "#FFE08A")]),
            board(b + 100, "Bonus Board", "#FFF3C9")]),
        node(b + 80, "Results Layer", [stretch(), {"type": "CanvasGroup"}], [
            node(b + 81, "Marker", [rect((110, 110)), img("#F2A93B", {"asset": "sprites/ui/SpiceMarker.sprite.json"})]),
            node(b + 82, "Result Name", [rect((560, 50), (0, -360)), text("", 36), LOC]),
            node(b + 83, "Result Rank", [rect((560, 34), (0, -405)), text("", 26, "#F2D9A0"), LOC]),
            node(b + 84, "Result Description", [rect((600, 80), (0, -460)), text("", 24, "#C9D6E3"), LOC]),
        ]),
        node(b + 90, "Next Button", [rect((220, 80), (180, 90), (0.5, 0)), img("#F2C94C", PANEL, True, True), button(skip)], [
            node(b + 91, "Label", [stretch(), text("Next", 34, "#16202B")])]),
        node(b + 92, "Skip Button", [rect((220, 80), (-180, 90), (0.5, 0)), img("#C9D6E3", PANEL, True, True),
                                     button([call(b, "SpiceBagMenu", "SkipToResults")])], [
            node(b + 93, "Label", [stretch(), text("Skip", 34, "#16202B")])]),
    ])
    out("templates/ui/SpiceBagMenu.template.json", root)
    out("templates/ui/SpiceBagFragment.template.json",
        node(41900, "Flying Fragment", [rect((64, 64)), img("#FFD66B", {"asset": "sprites/ui/SpiceFragment.sprite.json"})]))


def spice_gift_menu():
    b = 42000
    item = {"type": "SpiceBottleMenuItem", "fields": {
        "abilityTitle": ref(b + 21, "GlyphLocalizeText"), "abilityDescription": ref(b + 22, "GlyphLocalizeText"),
        "abilityRankText": ref(b + 23, "GlyphLocalizeText"), "abilityIcon": ref(b + 24, "Image"),
        "messageLocalizable": ref(b + 25, "GlyphLocalizeText"), "amountLocalizable": ref(b + 26, "GlyphLocalizeText")}}
    nxt = [call(b, "SpiceBottleMenu", "OnNext")]
    root = node(b, "Spice Gift Menu", [
        {"type": "Canvas", "fields": {"sortingOrder": 30}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}, {"type": "GraphicRaycaster"},
        animator(A + "SpiceGiftMenu.controller.json"),
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}},
        {"type": "SpiceBottleMenu", "fields": {"baseItem": ref(b + 20, "SpiceBottleMenuItem"), "animator": ref(b, "Animator"),
                                               "nextButton": ref(b + 30, "Button"), "overallButton": ref(b + 2, "Button")}}], [
        node(b + 1, "Dim", [stretch(), img("#0B1420E6", raycast=True)]),
        node(b + 2, "Overall Button", [stretch(), img("#00000000", raycast=True), button(nxt)]),
        node(b + 10, "Cards", [rect((600, 700), (0, 40))], [
            node(b + 20, "Card", [stretch(), img("#F4EBD9", PANEL, True), item], [
                node(b + 25, "Message", [rect((560, 50), (0, -30), (0.5, 1), pivot=(0.5, 1)), text("A gift of spice!", 36, "#8A6A2F"), LOC]),
                node(b + 24, "Icon", [rect((200, 200), (0, 110)), img("#E0913A", {"asset": "sprites/ui/SpiceIcon.sprite.json"})]),
                node(b + 26, "Amount", [rect((200, 60), (150, 30)), text("x$1", 44, "#22313F"), LOC]),
                node(b + 21, "Title", [rect((560, 56), (0, -40)), text("", 40, "#22313F"), LOC]),
                node(b + 23, "Rank", [rect((560, 34), (0, -90)), text("", 26, "#8A6A2F"), LOC]),
                node(b + 22, "Description", [rect((540, 120), (0, -180)), text("", 24, "#3A4652"), LOC]),
            ], active=False)]),
        node(b + 30, "Next Button", [rect((260, 84), (0, 120), (0.5, 0)), img("#F2C94C", PANEL, True, True), button(nxt)], [
            node(b + 31, "Label", [stretch(), text("Next", 34, "#16202B")])]),
    ])
    out("templates/ui/SpiceGiftMenu.template.json", root)


def garden_shuffle():
    b = 43000
    grid = [b + 100 + k for k in range(15)]
    spacing = 112
    images = []
    for k in range(15):
        r, c = divmod(k, 5)
        images.append(node(grid[k], f"Garden {k}", [rect((96, 96), (spacing * (c - 2), 150 - 110 * r)),
                                                    img("#FFFFFF", {"asset": "sprites/ui/GardenGate.sprite.json"})]))
    # A 120-unit entry whose card leaves a gap above and below, so the reel reads as cards.
    entry = node(b + 210, "Entry", [rect((400, 120), (0, 0)),
                                    {"type": "GardenShuffleRewardNode", "fields": {
                                        "iconImage": ref(b + 211, "Image"), "typeLocalizable": ref(b + 212, "GlyphLocalizeText"),
                                        "nameLocalizable": ref(b + 213, "GlyphLocalizeText")}}], [
        node(b + 214, "Card", [rect((400, 108)), img("#F4EBD9", PANEL, True)]),
        node(b + 211, "Icon", [rect((96, 96), (-140, 0)), img("#FFFFFF")]),
        node(b + 212, "Type", [rect((260, 36), (50, 24)), text("", 24, "#8A6A2F", "MiddleLeft"), LOC]),
        node(b + 213, "Name", [rect((260, 44), (50, -18)), text("", 32, "#22313F", "MiddleLeft"), LOC]),
    ], active=False)
    nxt = [call(b, "GardenShuffleMenu", "OnClose")]
    root = node(b, "Garden Shuffle", [
        {"type": "Canvas", "fields": {"sortingOrder": 25}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}, {"type": "GraphicRaycaster"},
        {"type": "Animator", "fields": {"controller": {"asset": A + "GardenShuffle.controller.json"}}},
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}},
        {"type": "GardenShuffleMenu", "fields": {
            "animator": ref(b, "Animator"), "slotAnimator": ref(b + 200, "Animator"),
            "clearedGardenImages": [ref(i, "Image") for i in grid],
            "rewardNodeParentMask": ref(b + 205, "Mask"), "rewardNodeTemplate": ref(b + 210, "GardenShuffleRewardNode"),
            "nextButton": ref(b + 30, "Button"), "overallButton": ref(b + 2, "Button")}}], [
        node(b + 1, "Dim", [stretch(), img("#0B1420EE", raycast=True)]),
        node(b + 2, "Overall Button", [stretch(), img("#00000000", raycast=True), button(nxt)]),
        node(b + 10, "Title", [rect((600, 60), (0, -60), (0.5, 1)), text("Gardens cleared", 44, "#FFE08A")]),
        node(b + 20, "Grid", [rect((600, 340), (0, 330))], images),
        node(b + 200, "Reel", [rect((520, 380), (0, -220)), img("#2B3A4A", PANEL, True),
                               {"type": "Animator", "fields": {"controller": {"asset": A + "GardenShuffleSlot.controller.json"}}},
                               {"type": "GardenShuffleSlotAnimationEvents"}], [
            node(b + 201, "Lamp", [rect((480, 12), (0, 172)), img("#F2C94C", BAR, True)]),
            node(b + 205, "Window", [rect((440, 300)), img("#16202B"), {"type": "Mask"}], [entry]),
            node(b + 206, "Pointer", [rect((36, 36), (-240, 0)), img("#F2A93B", {"asset": "sprites/ui/ShufflePointer.sprite.json"})]),
        ]),
        node(b + 30, "Next Button", [rect((260, 84), (0, 90), (0.5, 0)), img("#F2C94C", PANEL, True, True), button(nxt)], [
            node(b + 31, "Label", [stretch(), text("Next", 34, "#16202B")])]),
    ])
    out("templates/ui/GardenShuffle.template.json", root)


def main():
    animations()
    spice_bag_menu()
    spice_gift_menu()
    garden_shuffle()
    check = "--check" in sys.argv
    stale = []
    for path, content in OUT.items():
        full = os.path.join("assets", path)
        if check:
            try:
                with open(full) as f:
                    if f.read() != content:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(content)
    if stale:
        print("out of date:", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
