#!/usr/bin/env python3
"""Writes the menu and tip templates under assets/templates/ui/ from the layouts below.

TipWindow        the tip window (TipsTextMenu): title and text rows in a column that grows
                 with its text, the page's hint under "Control", a progress bar that fills
                 during the countdown, the previous, next and close buttons.
HowToPlay        the pause menu's how-to-play: the same window carrying its own trigger
                 (ShowTipsText without a window template), five pages from the tutorial texts,
                 its pause, HUD and camera flags off (it opens over the pause menu).
SeedTip, PodTip  the shipped player's first-contact tips (its TipsContactor), their texts
                 written in every language of the dictionary on their rows below.
PauseMenu        volumes, language, the four windows, analytics, restart, leave, close.
Credits, Legal   the pause menu's credits (texts/Credits.txt) and legal windows.
InfinitePlayMenu the pause menu's free-play list and its row.
PhotoMenu        the photo-share menu: the picture, share and cancel, a status line.
SpiceDialog      the spice dialog: icon, name and description of a slot, previous, next, close.
LevelIntro       the stage intro card.
Run from the repository root: tools/make_ui_templates.py (--check compares instead of writing).
"""
import json
import os
import sys

from dictionary_rows import rewrite_rows

FONT = {"asset": "fonts/DejaVuSans.asset.json"}
PANEL = {"asset": "sprites/ui/HudPanel.sprite.json"}
BAR = {"asset": "sprites/ui/HudBar.sprite.json"}


class Ids:
    def __init__(self, first):
        self.next = first

    def __call__(self):
        n = self.next
        self.next += 1
        return n


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-inset, -inset))


def obj(oid, name, components, children=None, active=True):
    o = {"id": oid, "name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def image(color, sprite=PANEL, sliced=True, raycast=True):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
        if sliced:
            fields["type"] = "Sliced"
    return {"type": "Image", "fields": fields}


def text(value, size, color="#FFFFFF", align="MiddleCenter", wrap=False):
    return {"type": "SdfText", "fields": {"text": value, "font": FONT, "fontSize": size, "color": color,
                                          "alignment": align, "wordWrap": wrap}}


def localized(key=None):
    return {"type": "GlyphLocalizeText", "fields": {"localizationKey": key}} if key else {"type": "GlyphLocalizeText"}


def call(target_id, target_type, method, **arg):
    c = {"target": {"component": [target_id, target_type]}, "method": method}
    c.update(arg)
    return c


def button(calls):
    return {"type": "Button", "fields": {"onClick": {"calls": calls}}}


def label_child(ids, value=None, key=None, size=30, color="#16202B"):
    comps = [stretch(), text(value or "", size, color)]
    if key:
        comps.append(localized(key))
    return obj(ids(), "Label", comps)


def text_button(ids, name, r, calls, value=None, key=None, color="#F2C94C", label_color="#16202B", size=30,
                extra=None):
    oid = ids()
    comps = [r, image(color), button(calls)] + (extra or [])
    return oid, obj(oid, name, comps, [label_child(ids, value, key, size, label_color)])


def icon_button(ids, name, r, sprite, calls, turned=False, color="#16202BCC"):
    oid = ids()
    icon = {"id": ids(), "name": "Icon", "components": [
        stretch(24), image("#FFFFFF", {"asset": sprite}, sliced=False, raycast=False)]}
    if turned:
        icon["rotation"] = [0, 0, 180]
    return oid, obj(oid, name, [r, image(color), button(calls)], [icon])


def canvas(order, above=False):
    fields = {"sortingOrder": order}
    if above:
        fields["drawAboveScreenImages"] = True
    return [{"type": "Canvas", "fields": fields},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "RectTransform"}, {"type": "GraphicRaycaster"}]


def slider(ids, name, r, calls_for, color="#9FE08A"):
    """calls_for(slider_id) gives the slider's change calls (they may name the slider)."""
    oid, fill, handle = ids(), ids(), ids()
    calls = calls_for(oid)
    return oid, obj(oid, name, [
        r, image("#0A0F14CC", BAR),
        {"type": "Slider", "fields": {"fillRect": {"component": [fill, "RectTransform"]},
                                      "handleRect": {"component": [handle, "RectTransform"]},
                                      "maxValue": 10, "wholeNumbers": True, "value": 10,
                                      "onValueChanged": {"calls": calls}}}], [
        obj(ids(), "Fill Area", [stretch(12)], [obj(fill, "Fill", [stretch(), image(color, BAR, raycast=False)])]),
        obj(ids(), "Handle Area", [stretch(12)], [
            obj(handle, "Handle", [rect(size=(44, 44)), image("#FFFFFF", {"asset": "sprites/ui/HudKnob.sprite.json"},
                                                               sliced=False, raycast=False)])])])


# --- Tips ---------------------------------------------------------------------------------------

def tip_window(first_id, name, trigger=None, with_prev=True):
    ids = Ids(first_id)
    root = ids()
    panel, title, body, control, buttons, prev, nxt, close, progress, area, background = (ids() for _ in range(11))
    title_row, body_row = ids(), ids()
    menu = {"type": "TipsTextMenu", "fields": {
        "tipTitle": {"component": [title, "GlyphLocalizeText"]}, "tipText": {"component": [body, "GlyphLocalizeText"]},
        "controlParent": {"object": control}, "nextButton": {"component": [nxt, "Image"]},
        "closeButton": {"component": [close, "Image"]}, "rootTransform": {"component": [panel, "RectTransform"]},
        "backgroundImage": {"component": [background, "Image"]}, "windowCountdown": 5,
        "progressSliders": [{"component": [progress, "Slider"]}], "buttonElement": {"component": [buttons, "LayoutElement"]},
        "triggerArea": {"component": [area, "Button"]}}}
    if with_prev:
        menu["fields"]["prevButton"] = {"component": [prev, "Image"]}
    comps = canvas(40) + ([trigger] if trigger else []) + [menu]

    def row(oid, inner_id, name_, size, color, align):
        return obj(oid, name_, [rect(), {"type": "VerticalLayoutGroup", "fields": {"childForceExpandWidth": True}}], [
            obj(inner_id, "Text", [rect(), text("", size, color, align, wrap=True), localized()])])

    def tip_button(oid, name_, sprite, method, turned=False):
        icon = obj(ids(), "Icon", [stretch(30), image("#16202B", {"asset": sprite}, sliced=False, raycast=False)])
        if turned:
            icon["rotation"] = [0, 0, 180]
        return obj(oid, name_, [rect(size=(88, 88)), image("#F2C94C"), button([call(root, "TipsTextMenu", method)])],
                   [icon])

    button_row = [tip_button(prev, "Prev", "sprites/ui/HudArrow.sprite.json", "Prev", turned=True)] if with_prev else []
    button_row += [tip_button(nxt, "Next", "sprites/ui/HudArrow.sprite.json", "Next"),
                   tip_button(close, "Close", "sprites/ui/HudClose.sprite.json", "Close")]
    children = [
        obj(background, "Background", [stretch(), image("#0A0F1499", None, raycast=True)]),
        obj(area, "Tap Area", [stretch(), image("#00000000", None), button([call(root, "TipsTextMenu", "Next")])]),
        obj(panel, "Panel", [
            rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 120), size=(600, 300)), image("#22313FF2"),
            {"type": "VerticalLayoutGroup", "fields": {"padding": {"left": 36, "right": 36, "top": 32, "bottom": 32},
                                                       "spacing": 18, "childAlignment": "UpperCenter",
                                                       "childForceExpandWidth": True}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [
            row(title_row, title, "Title Row", 40, "#F2C94C", "MiddleCenter"),
            row(body_row, body, "Text Row", 30, "#FFFFFF", "UpperLeft"),
            obj(control, "Control", [rect(size=(0, 0)), {"type": "LayoutElement", "fields": {"preferredHeight": 0}}]),
            obj(progress, "Progress", [rect(size=(0, 14)), {"type": "LayoutElement", "fields": {"preferredHeight": 14}},
                                       image("#0A0F14CC", BAR, raycast=False),
                                       {"type": "Slider", "fields": {"fillRect": {"component": [progress + 1000, "RectTransform"]},
                                                                     "interactable": False, "maxValue": 1, "value": 0,
                                                                     "colors": {"disabledColor": "#FFFFFF"}}}], [
                obj(progress + 1000, "Fill", [stretch(), image("#F2C94C", BAR, raycast=False)])]),
            obj(buttons, "Buttons", [rect(size=(0, 88)), {"type": "LayoutElement", "fields": {"preferredHeight": 88}},
                                     {"type": "HorizontalLayoutGroup", "fields": {
                                         "spacing": 24, "childAlignment": "MiddleCenter", "childControlWidth": False,
                                         "childControlHeight": False}}], button_row)])]
    return obj(root, name, comps, children)


def tip_trigger(window_template, pages, key, manage=True):
    return {"type": "ShowTipsText", "fields": {
        **({"m_windowTemplate": {"asset": window_template}} if window_template else {}),
        "managePause": manage, "manageHud": manage, "manageCamera": manage,
        "m_completionProgress": key,
        "m_pages": [{"showTitle": t, "showText": b, "paused": True} for t, b in pages]}}


def contact_tip(first_id, name, pages, key):
    return obj(first_id, name, [tip_trigger("templates/ui/tips/TipWindow.template.json", pages, key)])


# --- Pause menu and its windows ----------------------------------------------------------------

def pause_menu():
    ids = Ids(13200)
    root = ids()
    def volume_calls(method):
        return lambda sid: [call(root, "PauseMenu", method, argument="Object", objectArgument={"component": [sid, "Slider"]})]

    sfx_id, sfx = slider(ids, "Effects Slider", rect((0.5, 1), pivot=(0.5, 1), pos=(75, -190), size=(220, 44)),
                         volume_calls("OnChangeSFXVolume"))
    bgm_id, bgm = slider(ids, "Music Slider", rect((0.5, 1), pivot=(0.5, 1), pos=(75, -270), size=(220, 44)),
                         volume_calls("OnChangeBGMVolume"))

    def label(name, key, pos, size=(160, 44), align="MiddleLeft", font=28):
        return obj(ids(), name, [rect((0.5, 1), pivot=(0.5, 1), pos=pos, size=size),
                                 text("", font, "#FFFFFF", align), localized(key)])

    def step_button(name, slider_id, step, pos):
        oid = ids()
        return obj(oid, name, [rect((0.5, 1), pivot=(0.5, 1), pos=pos, size=(44, 44)), image("#16202BCC"),
                               {"type": "SliderIncrement", "fields": {"slider": {"component": [slider_id, "Slider"]}, "value": step}},
                               button([call(oid, "SliderIncrement", "OnIncrement")])], [
            obj(ids(), "Label", [stretch(), text("+" if step > 0 else "-", 30, "#FFFFFF")])])

    entries = []

    def entry(name, key, method, pos, with_button_arg=True, extra_children=None):
        oid = ids()
        calls = [call(root, "PauseMenu", method, argument="Object", objectArgument={"component": [oid, "Button"]})] \
            if with_button_arg else [call(root, "PauseMenu", method)]
        e = obj(oid, name, [rect((0.5, 1), pivot=(0.5, 1), pos=pos, size=(250, 72)), image("#2E4358"), button(calls)],
                [label_child(ids, key=key, size=26, color="#FFFFFF")] + (extra_children or []))
        entries.append(e)
        return oid

    entry("How To Play", "PAUSE_MENU_HOWTOPLAY", "OnHowToPlay", (-134, -440))
    entry("Credits", "PAUSE_MENU_CREDITS", "OnCredits", (134, -440))
    legal_header = ids()
    legal_id = ids()
    legal = obj(legal_id, "Legal", [rect((0.5, 1), pivot=(0.5, 1), pos=(-134, -528), size=(250, 72)), image("#2E4358"),
                                    button([call(root, "PauseMenu", "OnLegal", argument="Object",
                                                 objectArgument={"component": [legal_id, "Button"]})])], [
        obj(legal_header, "Label", [stretch(), text("", 26, "#FFFFFF"), localized("PAUSE_MENU_LEGAL")])])
    entries.append(legal)
    entry("Garden Collection", "PAUSE_MENU_GARDENCOLLECTION", "OnInfinitePlay", (134, -528))
    entry("Analytics", "PAUSE_MENU_ANALYTICS", "OnPrivacyButton", (0, -616), with_button_arg=False)

    _, restart = text_button(ids, "Restart", rect((0.5, 0), pivot=(0.5, 0), pos=(-134, 44), size=(250, 84)),
                             [call(root, "PauseMenu", "OnRestartGame")], value="Restart")
    _, leave = text_button(ids, "Leave", rect((0.5, 0), pivot=(0.5, 0), pos=(134, 44), size=(250, 84)),
                           [call(root, "PauseMenu", "OnExitGame")], key="PAUSE_MENU_EXIT_GAME", color="#E07A5F",
                           label_color="#FFFFFF", size=26)
    _, close = icon_button(ids, "Close", rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(72, 72)),
                           "sprites/ui/HudClose.sprite.json", [call(root, "PauseMenu", "Close")], color="#16202B")
    _, prev_lang = icon_button(ids, "Previous Language", rect((0.5, 1), pivot=(0.5, 1), pos=(-200, -346), size=(64, 64)),
                               "sprites/ui/HudArrow.sprite.json", [call(root, "PauseMenu", "OnPreviousLanguage")], turned=True)
    _, next_lang = icon_button(ids, "Next Language", rect((0.5, 1), pivot=(0.5, 1), pos=(200, -346), size=(64, 64)),
                               "sprites/ui/HudArrow.sprite.json", [call(root, "PauseMenu", "OnNextLanguage")])
    panel = obj(ids(), "Panel", [rect(size=(600, 900)), image("#22313FF2")], [
        obj(ids(), "Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -36), (0, 64)), text("", 48, "#FFFFFF"),
                             localized("PAUSE_MENU_TITLE")]),
        label("Effects Label", "PAUSE_MENU_EFFECTS", (-185, -190), size=(170, 44), font=24),
        step_button("Effects Down", sfx_id, -1, (-70, -190)), sfx, step_button("Effects Up", sfx_id, 1, (220, -190)),
        label("Music Label", "PAUSE_MENU_MUSIC", (-185, -270), size=(170, 44), font=24),
        step_button("Music Down", bgm_id, -1, (-70, -270)), bgm, step_button("Music Up", bgm_id, 1, (220, -270)),
        prev_lang,
        label("Language", "LANGUAGE_NAME", (0, -350), size=(300, 56), align="MiddleCenter", font=32),
        next_lang] + entries + [restart, leave, close])
    comps = canvas(20) + [
        {"type": "Animator", "fields": {"controller": {"asset": "animations/Panel.controller.json"}, "updateMode": "UnscaledTime"}},
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}},
        {"type": "PauseMenu", "fields": {
            "hudState": "Pause", "sfxSlider": {"component": [sfx_id, "Slider"]}, "bgmSlider": {"component": [bgm_id, "Slider"]},
            "tipsMenuTemplate": {"asset": "templates/ui/tips/HowToPlay.template.json"},
            "ShowCreditsTemplate": {"asset": "templates/ui/Credits.template.json"},
            "LegalMenuTemplate": {"asset": "templates/ui/Legal.template.json"},
            "InfinitePlayMenuTemplate": {"asset": "templates/ui/InfinitePlayMenu.template.json"},
            "LegalTextHeader": {"component": [legal_header, "GlyphLocalizeText"]}}}]
    dim = obj(ids(), "Dim", [stretch(), image("#0A0F1499", None)])
    return obj(root, "Pause Menu", comps, [dim, panel])


def text_window(first_id, name, title_key, body, component=None, body_key=None):
    """A scrolling text window over the pause menu that ends at its close button."""
    ids = Ids(first_id)
    root, content, body_text = ids(), ids(), ids()
    closer = component or {"type": "WindowCloser"}
    close_target = (root, closer["type"])
    body_comps = [rect(), text(body, 26, "#FFFFFF", "UpperLeft", wrap=True)]
    if body_key:
        body_comps.append(localized(body_key))
    elif component:
        body_comps.append(localized())
    _, close = icon_button(ids, "Close", rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(72, 72)),
                           "sprites/ui/HudClose.sprite.json", [call(close_target[0], close_target[1], "Close")],
                           color="#16202B")
    panel = obj(ids(), "Panel", [rect(size=(620, 980)), image("#22313FF2")], [
        obj(ids(), "Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -36), (0, 64)), text("", 44, "#FFFFFF"),
                             localized(title_key)]),
        obj(ids(), "Viewport", [rect((0, 0), (1, 1), pos=(0, -50), size=(-72, -200)), image("#0A0F1466", None), {"type": "Mask"},
                                {"type": "ScrollRect", "fields": {"content": {"component": [content, "RectTransform"]}}}], [
            obj(content, "Content", [rect((0, 1), (1, 1), (0.5, 1), size=(0, 0)),
                                     {"type": "VerticalLayoutGroup", "fields": {
                                         "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16},
                                         "childForceExpandWidth": True}},
                                     {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [
                obj(body_text, "Text", body_comps)])]),
        close])
    comps = canvas(30) + [closer]
    if component:
        component["fields"]["creditsLocalizable"] = {"component": [body_text, "GlyphLocalizeText"]}
    return obj(root, name, comps, [obj(ids(), "Dim", [stretch(), image("#0A0F14B3", None)]), panel])


def infinite_play_menu():
    """The free-play list over the pause menu: one row per garden ever entered, a tap starts it."""
    ids = Ids(13900)
    root, content, row, icon, name, time, seeds, new = ids(), ids(), ids(), ids(), ids(), ids(), ids(), ids()
    _, close = icon_button(ids, "Close", rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(72, 72)),
                           "sprites/ui/HudClose.sprite.json", [call(root, "InfinitePlayMenu", "Close")],
                           color="#16202B")
    row_obj = obj(row, "Row", [
        rect(size=(0, 128)), image("#2E4358"), button([call(row, "InfinitePlayElement", "OnClick")]),
        {"type": "LayoutElement", "fields": {"preferredHeight": 128}},
        {"type": "InfinitePlayElement", "fields": {
            "newIcon": {"object": new}, "gateIcon": {"component": [icon, "Image"]},
            "stageNameLocalizable": {"component": [name, "GlyphLocalizeText"]},
            "seedCompTimeLocalizable": {"component": [time, "GlyphLocalizeText"]},
            "bestSeedLocalizable": {"component": [seeds, "GlyphLocalizeText"]}}}], [
        obj(icon, "Gate", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(96, 96)),
                           {"type": "Image", "fields": {"preserveAspect": True, "raycastTarget": False}}]),
        obj(name, "Name", [rect((0, 1), (1, 1), (0, 1), (128, -12), (-150, 48)), text("", 32, "#FFFFFF", "MiddleLeft"),
                           localized()]),
        obj(ids(), "Best Label", [rect((0, 0), pivot=(0, 0), pos=(128, 14), size=(104, 40)),
                                  text("", 19, "#9FB3C8", "MiddleLeft"), localized("INFINITEPLAY_MENU_TEXT_001")]),
        obj(time, "Best Time", [rect((0, 0), pivot=(0, 0), pos=(250, 14), size=(112, 40)),
                                text("$1", 26, "#F2C94C", "MiddleLeft"), localized()]),
        obj(ids(), "Seed Icon", [rect((1, 0), pivot=(1, 0), pos=(-128, 18), size=(30, 30)),
                                 image("#FF8F3F", {"asset": "sprites/ui/HudSeed.sprite.json"}, sliced=False, raycast=False)]),
        obj(seeds, "Best Seeds", [rect((1, 0), pivot=(1, 0), pos=(-16, 14), size=(116, 40)),
                                  text("$1", 26, "#FFFFFF", "MiddleRight"), localized()]),
        obj(new, "New", [rect((1, 1), pivot=(1, 1), pos=(-12, -12), size=(28, 28)),
                         image("#E85D75", {"asset": "sprites/ui/HudKnob.sprite.json"}, sliced=False, raycast=False)]),
    ], active=False)
    panel = obj(ids(), "Panel", [rect(size=(620, 980)), image("#22313FF2")], [
        obj(ids(), "Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -36), (0, 64)), text("", 44, "#FFFFFF"),
                             localized("INFINITEPLAY_MENU_TEXT_000")]),
        obj(ids(), "Viewport", [rect((0, 0), (1, 1), pos=(0, -50), size=(-72, -200)), image("#0A0F1466", None), {"type": "Mask"},
                                {"type": "ScrollRect", "fields": {"content": {"component": [content, "RectTransform"]}}}], [
            obj(content, "Content", [rect((0, 1), (1, 1), (0.5, 1), size=(0, 0)),
                                     {"type": "VerticalLayoutGroup", "fields": {
                                         "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12}, "spacing": 10,
                                         "childForceExpandWidth": True, "childControlHeight": True}},
                                     {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], [row_obj])]),
        close])
    comps = canvas(30) + [{"type": "InfinitePlayMenu", "fields": {
        "menuElement": {"component": [row, "InfinitePlayElement"]}}}]
    return obj(root, "Infinite Play", comps, [obj(ids(), "Dim", [stretch(), image("#0A0F14B3", None)]), panel])


# --- Photo, spice dialog, intro card ------------------------------------------------------------

def photo_menu():
    ids = Ids(13600)
    root, photo, status = ids(), ids(), ids()
    share_id, share = text_button(ids, "Share", rect((0.5, 0), pivot=(0.5, 0), pos=(134, 60), size=(250, 84)),
                                  [call(root, "PhotoMenu", "OnPhotoUpload")], value="Share")
    cancel_id, cancel = text_button(ids, "Cancel", rect((0.5, 0), pivot=(0.5, 0), pos=(-134, 60), size=(250, 84)),
                                    [call(root, "PhotoMenu", "OnPhotoCancel")], value="Cancel", color="#2E4358",
                                    label_color="#FFFFFF")
    comps = canvas(20) + [{"type": "PhotoMenu", "fields": {
        "hudState": "Pause", "photoContainer": {"component": [photo, "Image"]},
        "disableButtons": [{"component": [share_id, "Button"]}, {"component": [cancel_id, "Button"]}],
        "statusText": {"component": [status, "SdfText"]}}}]
    panel = obj(ids(), "Panel", [rect(size=(620, 1040)), image("#22313FF2")], [
        obj(ids(), "Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -30), (0, 60)), text("", 44, "#FFFFFF"),
                             localized("PHOTO_MENU_TITLE")]),
        obj(ids(), "Frame", [rect(pos=(0, 30), size=(456, 788)), image("#FFFFFF")], [
            obj(photo, "Photo", [stretch(16), {"type": "Image", "fields": {"preserveAspect": True, "raycastTarget": False}}])]),
        obj(status, "Status", [rect((0, 0), (1, 0), (0.5, 0), (0, 156), (-40, 40)), text("", 22, "#FFFFFF", wrap=True)],
            active=False),
        share, cancel])
    return obj(root, "Photo Menu", comps, [obj(ids(), "Dim", [stretch(), image("#0A0F14B3", None)]), panel])


def spice_dialog():
    ids = Ids(13700)
    root, icon, name, desc = ids(), ids(), ids(), ids()
    _, prev = icon_button(ids, "Previous", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(72, 72)),
                          "sprites/ui/HudArrow.sprite.json", [call(root, "SpiceDialogMenu", "OnPrev")], turned=True)
    _, nxt = icon_button(ids, "Next", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(72, 72)),
                         "sprites/ui/HudArrow.sprite.json", [call(root, "SpiceDialogMenu", "OnNext")])
    _, close = icon_button(ids, "Close", rect((1, 1), pivot=(1, 1), pos=(-16, -16), size=(64, 64)),
                           "sprites/ui/HudClose.sprite.json", [call(root, "SpiceDialogMenu", "OnClose")], color="#16202B")
    comps = canvas(20) + [
        {"type": "Animator", "fields": {"controller": {"asset": "animations/Panel.controller.json"}, "updateMode": "UnscaledTime"}},
        {"type": "AnimStateEndDestroy", "fields": {"state": "close"}},
        {"type": "SpiceDialogMenu", "fields": {
            "hudState": "SpiceDialog", "iconImage": {"component": [icon, "Image"]},
            "nameText": {"component": [name, "GlyphLocalizeText"]}, "descriptionText": {"component": [desc, "GlyphLocalizeText"]}}}]
    panel = obj(ids(), "Panel", [rect(pos=(0, 40), size=(600, 560)), image("#22313FF2")], [
        obj(icon, "Icon", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -48), size=(180, 180)),
                           {"type": "Image", "fields": {"preserveAspect": True, "raycastTarget": False}}]),
        obj(name, "Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -250), (-200, 60)), text("", 40, "#F2C94C"), localized()]),
        obj(desc, "Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -330), (-200, 180)),
                                  text("", 28, "#FFFFFF", "UpperCenter", wrap=True), localized()]),
        prev, nxt, close])
    return obj(root, "Spice Dialog", comps, [panel])


def level_intro():
    ids = Ids(13800)
    root, title, sub, desc = ids(), ids(), ids(), ids()
    icons = [ids() for _ in range(3)]
    _, cont = text_button(ids, "Continue", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 180), size=(320, 96)),
                          [call(root, "LevelIntroMenu", "OnContinue")], key="ABILITY_MENU_START", size=34)
    comps = canvas(60, above=True) + [{"type": "LevelIntroMenu", "fields": {
        "nameLocalizable": {"component": [title, "GlyphLocalizeText"]}, "subLocalizable": {"component": [sub, "GlyphLocalizeText"]},
        "descLocalizable": {"component": [desc, "GlyphLocalizeText"]},
        "spectraIconImages": [{"component": [i, "Image"]} for i in icons]}}]
    spectras = [obj(i, f"Spectra {n}", [rect(pos=(-90 + 90 * n, -60), size=(64, 64)),
                                        image("#F2C94C", {"asset": "sprites/ui/HudKnob.sprite.json"}, sliced=False,
                                              raycast=False)]) for n, i in enumerate(icons)]
    card = obj(ids(), "Card", [stretch(), image("#101820", None)], [
        obj(title, "Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -260), (-80, 56)), text("Now entering", 34, "#9FB3C8"),
                             localized()]),
        obj(sub, "Garden Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -330), (-80, 90)), text("", 60, "#FFFFFF"), localized()]),
        obj(desc, "Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -450), (-120, 200)),
                                  text("", 30, "#D8E2EC", "UpperCenter", wrap=True), localized()]),
        obj(ids(), "Spectras", [rect(pos=(0, 0), size=(300, 100))], spectras),
        cont])
    return obj(root, "Level Intro", comps, [card])


# The first-contact tips' texts, in the dictionary's column order: en, ja, fr, it, de, es, pt,
# ru, ko, zh-Hans, zh-Hant. The dictionary's keys are a fixed list: these rows held placeholders.
CONTACT_TIP_TEXTS = {
    "TUTORIAL_MENU_TIPS_NAME_005": ["Seeds", "たね", "Graines", "Semi", "Samen", "Semillas", "Sementes", "Семена",
                                    "씨앗", "种子", "種子"],
    "TUTORIAL_MENU_TIPS_DESCRIPTION_005": [
        "Bring the pollen that follows you to a seed to fill it. A full seed blooms.",
        "ついてくるかふんをたねにとどけて、いっぱいにしよう。いっぱいになったたねは花をさかせるよ。",
        "Apporte le pollen qui te suit jusqu'à une graine pour la remplir. Une graine pleine fleurit.",
        "Porta il polline che ti segue a un seme per riempirlo. Un seme pieno fiorisce.",
        "Bring den Pollen, der dir folgt, zu einem Samen, um ihn zu füllen. Ein voller Samen blüht auf.",
        "Lleva el polen que te sigue hasta una semilla para llenarla. Una semilla llena florece.",
        "Leve o pólen que segue você até uma semente para enchê-la. Uma semente cheia floresce.",
        "Принеси пыльцу, что летит за тобой, к семени, чтобы наполнить его. Полное семя расцветает.",
        "따라오는 꽃가루를 씨앗에 가져가 가득 채워. 가득 찬 씨앗은 꽃을 피워.",
        "把跟着你的花粉带到种子旁，把它装满。装满的种子会开花。",
        "把跟著你的花粉帶到種子旁，把它裝滿。裝滿的種子會開花。"],
    "TUTORIAL_MENU_TIPS_NAME_006": ["Pods", "ポッド", "Cosses", "Baccelli", "Kapseln", "Vainas", "Vagens", "Стручки",
                                    "꼬투리", "豆荚", "豆莢"],
    "TUTORIAL_MENU_TIPS_DESCRIPTION_006": [
        "Fly into a pod to burst it: its pollen follows you.",
        "ポッドにぶつかってはじけさせよう。かふんがついてくるよ。",
        "Fonce dans une cosse pour la faire éclater : son pollen te suit.",
        "Vola contro un baccello per farlo scoppiare: il suo polline ti segue.",
        "Flieg in eine Kapsel, um sie platzen zu lassen: ihr Pollen folgt dir.",
        "Vuela contra una vaina para reventarla: su polen te seguirá.",
        "Voe contra uma vagem para estourá-la: o pólen dela segue você.",
        "Влети в стручок, чтобы он лопнул: его пыльца полетит за тобой.",
        "꼬투리에 부딪혀 터뜨려 봐. 꽃가루가 따라올 거야.",
        "撞向豆荚把它撞破，花粉就会跟着你。",
        "撞向豆莢把它撞破，花粉就會跟著你。"],
}
DICTIONARY = os.path.join("assets", "localization", "LocalizationDictionary.asset.json")


def dictionary_text(text):
    """The dictionary with the rows above rewritten in place, one row a line."""
    return rewrite_rows(text, CONTACT_TIP_TEXTS)


def templates():
    how_to_play_pages = [(f"TUTORIAL_MENU_TIPS_NAME_00{i}", f"TUTORIAL_MENU_TIPS_DESCRIPTION_00{i}") for i in range(5)]
    how_to_play = tip_window(13400, "How To Play", trigger=tip_trigger(None, how_to_play_pages, "", manage=False))
    credits_text = {"type": "ShowCredits", "fields": {"creditsText": {"asset": "texts/Credits.txt"}}}
    return {
        "tips/TipWindow.template.json": tip_window(13300, "Tip Window", with_prev=False),
        "tips/HowToPlay.template.json": how_to_play,
        "tips/SeedTip.template.json": contact_tip(13480, "Seed Tip", [("TUTORIAL_MENU_TIPS_NAME_005",
                                                                       "TUTORIAL_MENU_TIPS_DESCRIPTION_005")],
                                                  "TIPS_COMPLETE_FIRST_CONTACT_SEED"),
        "tips/PodTip.template.json": contact_tip(13490, "Pod Tip", [("TUTORIAL_MENU_TIPS_NAME_006",
                                                                     "TUTORIAL_MENU_TIPS_DESCRIPTION_006")],
                                                 "TIPS_COMPLETE_FIRST_CONTACT_POD"),
        "PauseMenu.template.json": pause_menu(),
        "Credits.template.json": text_window(13500, "Credits", "PAUSE_MENU_CREDITS", "$1", component=credits_text),
        "InfinitePlayMenu.template.json": infinite_play_menu(),
        "Legal.template.json": text_window(13550, "Legal", "LEGAL_MENU_TITLE_001", "", body_key="LEGAL_MENU_TEXT_001"),
        "PhotoMenu.template.json": photo_menu(),
        "SpiceDialog.template.json": spice_dialog(),
        "LevelIntro.template.json": level_intro(),
    }


def main():
    check = "--check" in sys.argv
    base = os.path.join("assets", "templates", "ui")
    stale = []
    for rel, content in templates().items():
        path = os.path.join(base, rel)
        text_ = json.dumps(content, indent=1, ensure_ascii=False) + "\n"
        if check:
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text_:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text_)
    with open(DICTIONARY, encoding="utf-8") as f:
        old = f.read()
    new = dictionary_text(old)
    if new != old:
        if check:
            stale.append(DICTIONARY)
        else:
            with open(DICTIONARY, "w", encoding="utf-8") as f:
                f.write(new)
    if stale:
        print("make_ui_templates: out of date:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
