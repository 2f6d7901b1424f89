#!/usr/bin/env python3
"""Writes the result screen: its templates under assets/templates/ui/ and its animation
controllers and clips under assets/animations/ui/result/. Layouts are on a 720 x 1280 canvas.

ResultMenu              the stage's result screen, made under the stage UI root: a backdrop, a
                        screen-wide tap button, the header, and the well-done, spectra, seed,
                        pollen and crystal pages, each on a card of its own accent colour
                        (green, violet, orange, yellow, cyan); a spice-bag panel on the seed
                        page, a fragment panel on the crystal page, the spectra page's tip.
ResultPageData          the data page: seed and pollen panels and a spectra panel on one card.
ResultRewardCharacter   the character card (a dialog of its own canvas), also the level
                        select's new-character dialog.
ResultRewardCharacterLong, ResultRewardGem   the character list and gem panels.
ResultCharacter*        the character pictures the cards show (characterResultTemplate).
StageGateImage          the registry's gate picture of a stage (uiStageGateTemplate).

Run from the repository root: tools/make_result_templates.py   (--check: fail when a file differs)
"""
import json
import os
import sys

FONT = {"asset": "fonts/DejaVuSans.asset.json"}
PANEL = {"asset": "sprites/ui/HudPanel.sprite.json"}
BAR = {"asset": "sprites/ui/HudBar.sprite.json"}
STAR = {"asset": "sprites/ui/ResultStar.sprite.json"}
GEM = {"asset": "sprites/ui/ResultGem.sprite.json"}
A = "animations/ui/result/"
OUT = {}

ACCENT = {"welldone": "#4CC38A", "spectra": "#A98BFF", "seed": "#FF8F3F", "pollen": "#F5E04E",
          "crystal": "#4EC9F5", "data": "#E4D3B0", "card": "#F4EBD9"}
INK = "#22313F"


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


def text(t, size, color=INK, align="MiddleCenter"):
    return {"type": "SdfText", "fields": {"text": t, "font": FONT, "fontSize": size, "color": color, "alignment": align}}


def loc(key=None):
    return {"type": "GlyphLocalizeText", "fields": {"localizationKey": key}} if key else {"type": "GlyphLocalizeText"}


def node(i, name, components, children=None, active=True, scale=None):
    n = {"id": i, "name": name, "components": components}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = scale
    if children:
        n["children"] = children
    return n


def ref(i, t):
    return {"component": [i, t]}


def call(target, t, method):
    return {"target": ref(target, t), "method": method}


def button(calls):
    return {"type": "Button", "fields": {"onClick": {"calls": calls}}}


def animator(controller):
    return {"type": "Animator", "fields": {"controller": {"asset": controller}, "updateMode": "UnscaledTime"}}


def canvas_root(sorting):
    return [{"type": "Canvas", "fields": {"sortingOrder": sorting}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "RectTransform"}, {"type": "GraphicRaycaster"}]


# Clips and controllers ------------------------------------------------------------------

def clip(name, length, curves, events=None, loop=False):
    f = {"length": length, "curves": curves}
    if loop:
        f["loop"] = True
    if events:
        f["events"] = events
    out(A + name + ".clip.json", {"type": "AnimationClip", "fields": f})
    return {"asset": A + name + ".clip.json"}


def scale(keys, path=""):
    return [{"path": path, "type": "Transform", "property": "localScale." + a, "curve": keys} for a in "xy"]


def active(path, keys):
    return {"path": path, "type": "SceneObject", "property": "active", "curve": keys}


def state(name, clip_ref=None, transitions=(), loop=False):
    s = {"name": name, "transitions": list(transitions)}
    if clip_ref:
        s["clip"] = clip_ref
    if loop:
        s["loop"] = True
    return s


def to(dest, *conditions, exit_time=None):
    t = {"to": dest}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if conditions:
        t["conditions"] = list(conditions)
    return t


def cond(param, mode=None, threshold=None):
    c = {"parameter": param}
    if mode:
        c["mode"] = mode
    if threshold is not None:
        c["threshold"] = threshold
    return c


def controller(name, parameters, default, states):
    path = A + name + ".controller.json"
    out(path, {"type": "AnimatorController", "fields": {
        "parameters": parameters, "layers": [{"name": "Base Layer", "defaultState": default, "states": states}]}})
    return path


def trig(n):
    return {"name": n, "type": "Trigger"}


def animations():
    c = {}
    pop_in = clip("PageOpen", 0.3, scale([[0, 0.85], [0.3, 1]]))
    pop_out = clip("PageClose", 0.25, scale([[0, 1], [0.25, 0]]))
    card_in = clip("CardOpen", 0.3, scale([[0, 0], [0.3, 1]]))
    banner_off = clip("BannerOff", 0.05, [active("Banner", [[0, 0]])])
    banner_on = clip("BannerOn", 0.6, [active("Banner", [[0, 1]])] + scale([[0, 0.6], [0.2, 1.15], [0.6, 1]], "Banner"))
    # A page that opens, holds and closes; "idle" is the closed pose.
    c["page"] = controller("Page", [trig("Close")], "open", [
        state("open", pop_in, [to("shown", exit_time=1)]),
        state("shown", loop=True, transitions=[to("close", cond("Close"))]),
        state("close", pop_out, [to("idle", exit_time=1)]),
        state("idle")])
    c["header"] = controller("Header", [trig("Open")], "idle", [
        state("idle", transitions=[to("open", cond("Open"))]),
        state("open", card_in, [to("shown", exit_time=1)]),
        state("shown", loop=True)])
    # The spectra count: star k lights at k / 5 of the clip, with an event carrying k.
    length = 2.5
    stars = [active(f"Stars/Star {k}/Lit", [[0, 0], [length * k / 5, 1]]) for k in range(1, 6)]
    events = [{"time": length * k / 5, "function": "OnEventSpectra", "intParameter": k} for k in range(1, 6)]
    count = clip("SpectraCount", length, stars, events)
    c["spectra"] = controller("SpectraPage", [trig("Close")], "open", [
        state("open", pop_in, [to("countup", exit_time=1)]),
        state("countup", count, [to("close", cond("Close"))]),
        state("close", pop_out, [to("idle", exit_time=1)]),
        state("idle")])
    # Level pages: count, the "LevelUp" banner, the reward, and back to the count.
    c["level"] = controller("LevelPage", [trig("Close"), trig("LevelUp"), trig("LevelUpClose"),
                                          {"name": "RewardGet", "type": "Bool"}], "open", [
        state("open", pop_in, [to("countup", exit_time=1)]),
        state("countup", banner_off, [to("lvup", cond("LevelUp")), to("close", cond("Close"))], loop=True),
        state("lvup", banner_on, [to("reward", cond("LevelUpClose"), cond("RewardGet")),
                                  to("countup", cond("LevelUpClose"), cond("RewardGet", "IfNot"))]),
        state("reward", banner_off, [to("countup", cond("RewardGet", "IfNot"))], loop=True),
        state("close", pop_out, [to("idle", exit_time=1)]),
        state("idle")])
    # The data page: a panel's level-up shows the page's banner through "LevelUpCurrency".
    c["data"] = controller("DataPage", [trig("Close"), {"name": "LevelUpCurrency", "type": "Int", "defaultInt": -1},
                                        {"name": "RewardGet", "type": "Bool"}], "open", [
        state("open", pop_in, [to("countup", exit_time=1)]),
        state("countup", banner_off, [to("lvup", cond("LevelUpCurrency", "Greater", -1)), to("close", cond("Close"))],
              loop=True),
        state("lvup", banner_on, [to("reward", cond("RewardGet"), exit_time=1),
                                  to("countup", cond("RewardGet", "IfNot"), exit_time=1)]),
        state("reward", banner_off, [to("countup", cond("RewardGet", "IfNot"))], loop=True),
        state("close", pop_out, [to("idle", exit_time=1)]),
        state("idle")])
    # Cards: hidden in "idle", "open" pops them in; the character cards hold in "get".
    c["card"] = controller("Card", [trig("Open"), trig("Close")], "idle", [
        state("idle", transitions=[to("open", cond("Open"))]),
        state("open", card_in, [to("get", exit_time=1)]),
        state("get", loop=True, transitions=[to("close", cond("Close"))]),
        state("close", pop_out, [to("idle", exit_time=1)])])
    c["gem"] = controller("GemCard", [trig("Open"), trig("Close")], "idle", [
        state("idle", transitions=[to("open", cond("Open")), to("close", cond("Close"))]),
        state("open", card_in, [to("idle", exit_time=1)]),
        state("close", pop_out, [to("idle", exit_time=1)])])
    return c


# Pieces ----------------------------------------------------------------------------------

def card(i, accent, children, size=(640, 820), pos=(0, -60)):
    """A page's card: the accent frame, a lighter inner face, the children on top."""
    return [node(i, "Accent", [rect((size[0], size[1]), pos), img(accent, PANEL, True)]),
            node(i + 1, "Face", [rect((size[0] - 40, size[1] - 130), (pos[0], pos[1] - 45)),
                                 img(ACCENT["card"], PANEL, True)])] + children


def title(i, key, pos=(0, 330)):
    return node(i, "Title", [rect((560, 70), pos), text("", 52, INK), loc(key)])


def slider(i, pos, accent):
    return node(i, "Level Bar", [rect((460, 34), pos), img("#C9BFAE", BAR, True),
                                 {"type": "Slider", "fields": {"fillRect": ref(i + 1, "RectTransform"), "interactable": False}}], [
        node(i + 1, "Fill", [stretch(), img(accent, BAR, True)])])


def banner(i, accent, label="Level up!"):
    return node(i, "Banner", [rect((480, 110), (0, 40)), img(accent, PANEL, True)], [
        node(i + 1, "Banner Text", [stretch(), text(label, 56, INK)])], active=False)


def level_page(i, name, cls, accent, key, reward=None, timeout=3.0):
    fields = {"m_animator": ref(i, "Animator"), "collectedLocalizable": ref(i + 20, "GlyphLocalizeText"),
              "inventoryLocalizable": ref(i + 22, "GlyphLocalizeText"), "m_xpSlider": ref(i + 30, "Slider"),
              "m_nextPageTapTimeout": timeout}
    children = card(i + 1, accent, [
        title(i + 10, key),
        node(i + 19, "Gained Label", [rect((500, 40), (0, 200)), text("this garden", 30, "#5A6672")]),
        node(i + 20, "Gained", [rect((500, 110), (0, 130)), text("+$1", 96, INK), loc()]),
        node(i + 21, "Total Label", [rect((500, 40), (0, 10)), loc("RESULT_MENU_TOTAL"), text("", 30, "#5A6672")]),
        node(i + 22, "Total", [rect((500, 90), (0, -60)), text("$1", 76, INK), loc()]),
        slider(i + 30, (0, -170), accent),
        node(i + 24, "Tap Hint", [rect((500, 40), (0, -300)), text("tap to go on", 28, "#5A6672")]),
        banner(i + 40, accent)])
    if reward:
        fields["m_reward"] = ref(reward["id"], reward["type"])
        children.append(reward["node"])
    return node(i, name, [stretch(), animator(CTRL["level"]), {"type": cls, "fields": fields}], children)


def spice_reward(i, cls):
    return {"id": i, "type": cls, "node": node(i, cls.replace("ResultReward", "") + " Reward", [
        stretch(), {"type": cls, "fields": {"spiceBagMenuTemplate": {"asset": "templates/ui/SpiceBagMenu.template.json"}}}])}


def well_done(i):
    variants = [
        node(i + 20, "Achieved", [rect((560, 300), (0, 60))], [
            node(i + 21, "Ribbon", [rect((560, 150), (0, 60)), img("#FFD34D", PANEL, True)]),
            node(i + 22, "Cleared", [rect((540, 80), (0, 60)), text("", 50, INK), loc("RESULT_MENU_COMPLETE_NORMAL")]),
            node(i + 23, "Reached", [rect((540, 50), (0, -60)), text("", 34, "#5A6672"), loc("RESULT_MENU_COMPLETE_SPECTRA")])]),
        node(i + 30, "Near", [rect((560, 300), (0, 60))], [
            node(i + 31, "Ribbon", [rect((560, 150), (0, 60)), img("#FF8A5C", PANEL, True)]),
            node(i + 32, "Label", [rect((540, 50), (0, 100)), text("", 32, INK), loc("RESULT_MENU__SPECTRA_DISTANCE")]),
            node(i + 33, "Distance", [rect((540, 80), (0, 35)), text("$1 m", 64, INK), loc()]),
            node(i + 34, "So Close", [rect((540, 50), (0, -60)), text("So close!", 34, "#5A6672")])], active=False),
        node(i + 40, "Far", [rect((560, 300), (0, 60))], [
            node(i + 41, "Ribbon", [rect((560, 150), (0, 60)), img("#7A8CA8", PANEL, True)]),
            node(i + 42, "Label", [rect((540, 80), (0, 60)), text("Time is up!", 54, "#FFFFFF")]),
            node(i + 43, "Hint", [rect((540, 50), (0, -60)), text("The spectra was far away", 32, "#5A6672")])],
            active=False)]
    return node(i, "Well Done Page", [stretch(), animator(CTRL["page"]), {"type": "ResultPageWellDone", "fields": {
        "m_animator": ref(i, "Animator"), "achievedPage": {"object": i + 20}, "nearPage": {"object": i + 30},
        "farPage": {"object": i + 40}, "distanceLocalizable": ref(i + 33, "GlyphLocalizeText"), "farDistance": 100}}],
        card(i + 1, ACCENT["welldone"], [title(i + 10, "RESULT_MENU_TITLE")] + variants))


def spectra_page(i):
    stars = [node(i + 40 + 2 * k, f"Star {k + 1}", [rect((96, 96), (-220 + 110 * k, 0)), img("#D9CFEA", STAR)], [
        node(i + 41 + 2 * k, "Lit", [stretch(), img("#7B5CFF", STAR)], active=False)]) for k in range(5)]
    tip = node(i + 60, "Spectra Tip", [{"type": "ShowTipsText", "fields": {
        "m_windowTemplate": {"asset": "templates/ui/tips/TipWindow.template.json"},
        "managePause": False, "manageHud": False, "manageCamera": False,
        "m_completionProgress": "TIPS_COMPLETE_RESULT_GET_SPECTRA",
        "m_pages": [{"showTitle": "RESULT_MENU_SPECTRA", "showText": "NIMBIT_LVSELECT_TEXT_000_004", "paused": False}]}}],
        active=False)
    return node(i, "Spectra Page", [stretch(), animator(CTRL["spectra"]), {"type": "ResultMenuAnimationEvents"},
                                    {"type": "ResultPageSpectra", "fields": {
                                        "m_animator": ref(i, "Animator"), "m_eventReciever": ref(i, "ResultMenuAnimationEvents"),
                                        "valueLocalizable": ref(i + 21, "GlyphLocalizeText"), "m_nextPageTapTimeout": 3,
                                        "tipsText": {"showTipsText": ref(i + 60, "ShowTipsText"),
                                                     "triggerProgress": "RESULT_GET_SPECTRA"}}}],
                card(i + 1, ACCENT["spectra"], [
                    title(i + 10, "RESULT_MENU_SPECTRA"),
                    node(i + 20, "Total Label", [rect((500, 40), (0, 200)), loc("RESULT_MENU_TOTAL"), text("", 30, "#5A6672")]),
                    node(i + 21, "Total", [rect((500, 110), (0, 120)), text("$1", 96, INK), loc()]),
                    node(i + 30, "Stars", [rect((600, 120), (0, -100))], stars), tip]))


def header(i):
    return node(i, "Header", [rect((720, 200), (0, 0), (0.5, 1), pivot=(0.5, 1)), animator(CTRL["header"]),
                              {"type": "ResultStageInfo", "fields": {
                                  "m_animator": ref(i, "Animator"), "m_nameText": ref(i + 2, "GlyphLocalizeText"),
                                  "m_gateParent": ref(i + 3, "RectTransform")}}], [
        node(i + 1, "Plate", [rect((680, 150), (0, -20)), img("#16202BCC", PANEL, True)]),
        node(i + 3, "Gate", [rect((110, 110), (-260, -20))]),
        node(i + 2, "Stage Name", [rect((480, 70), (60, -20)), text("", 44, "#FFFFFF"), loc()])], scale=[0, 0, 1])


def result_menu():
    b = 60000
    seed_reward = spice_reward(b + 390, "ResultRewardSpiceBag")
    crystal_reward = spice_reward(b + 590, "ResultRewardAbilityLong")
    pages = [well_done(b + 100), spectra_page(b + 200),
             level_page(b + 300, "Seed Page", "ResultPageSeed", ACCENT["seed"], "RESULT_MENU_SEED", seed_reward),
             level_page(b + 400, "Pollen Page", "ResultPagePollen", ACCENT["pollen"], "RESULT_MENU_POLLEN"),
             level_page(b + 500, "Crystal Page", "ResultPageCrystal", ACCENT["crystal"], "RESULT_MENU_CRYSTAL",
                        crystal_reward)]
    page_ids = [b + 100, b + 200, b + 300, b + 400, b + 500]
    page_types = ["ResultPageWellDone", "ResultPageSpectra", "ResultPageSeed", "ResultPagePollen", "ResultPageCrystal"]
    root = node(b, "Result Menu", [stretch(), {"type": "ResultMenu", "fields": {
        "m_stageInfo": ref(b + 10, "ResultStageInfo"), "m_restartPage": ref(b + 90, "ResultPageRestart"),
        "m_allPages": [ref(p, t) for p, t in zip(page_ids, page_types)]}}], [
        node(b + 1, "Backdrop", [stretch(), img("#0B1420E8")]),
        node(b + 2, "Tap", [stretch(), img("#00000000", raycast=True), button([call(b, "ResultMenu", "OnUITap")])]),
        header(b + 10),
        node(b + 90, "Restart", [{"type": "ResultPageRestart"}], active=False)] + pages)
    out("templates/ui/ResultMenu.template.json", root)


def data_page():
    b = 61000

    def currency(i, name, kind, accent, y, digital=False, interval=0.0):
        return node(i, name, [rect((600, 190), (0, y)), {"type": "ResultDataCurrency", "fields": {
            "m_currencyType": kind, "m_valueLocalizable": ref(i + 3, "GlyphLocalizeText"),
            "m_xpSlider": ref(i + 10, "Slider"), "m_countupIsDigital": digital, "m_countupInterval": interval}}], [
            node(i + 1, "Plate", [stretch(), img(accent, PANEL, True)]),
            node(i + 2, "Label", [rect((260, 50), (-150, 50)), text(kind, 36, INK, "MiddleLeft")]),
            node(i + 3, "Gained", [rect((200, 50), (190, 50)), text("+$1", 40, INK), loc()]),
            node(i + 4, "TotalValue", [rect((300, 60), (-120, -10)), text("$1", 52, INK, "MiddleLeft"), loc()]),
            # The page's banner shows the level-up; the panel's own line stays hidden.
            node(i + 5, "TextLvUp", [rect((200, 40), (190, -10)), text("Lv up", 30, "#8A6A2F"), loc()], active=False),
            slider(i + 10, (0, -65), "#FFFFFF")])

    icons = []
    for k in range(5):
        i = b + 340 + 3 * k
        icons.append(node(i, f"Icon {k}", [rect((80, 80), (-200 + 100 * k, -20)), img("#D9CFEA", STAR),
                                            {"type": "ResultDataSpectraIcon", "fields": {"iconFront": ref(i + 1, "Image")}}], [
            node(i + 1, "Front", [stretch(), img("#7B5CFF", STAR)])]))
    spectra = node(b + 300, "Spectra", [rect((600, 190), (0, -330)), {"type": "ResultDataSpectra", "fields": {
        "icons": [ref(b + 340 + 3 * k, "ResultDataSpectraIcon") for k in range(5)]}}], [
        node(b + 301, "Plate", [stretch(), img(ACCENT["spectra"], PANEL, True)]),
        node(b + 302, "Label", [rect((260, 50), (-150, 55)), text("Spectra", 36, INK, "MiddleLeft"), loc("RESULT_MENU_SPECTRA")]),
        node(b + 303, "TotalValue", [rect((200, 50), (190, 55)), text("$1", 44, INK), loc()]),
        node(b + 304, "TextLvUp", [rect((200, 40), (190, 10)), text("Lv up", 30, "#8A6A2F"), loc()])] + icons)
    seed = currency(b + 100, "Seed", "Seed", ACCENT["seed"], 150, True, 0.25)
    pollen = currency(b + 200, "Pollen", "Pollen", ACCENT["pollen"], -90)
    root = node(b, "Result Data Page", canvas_root(20) + [
        animator(CTRL["data"]),
        {"type": "ResultPageData", "fields": {"m_animator": ref(b, "Animator"), "m_datas": [
            ref(b + 100, "ResultDataCurrency"), ref(b + 200, "ResultDataCurrency"), ref(b + 300, "ResultDataSpectra")]}}], [
        node(b + 1, "Backdrop", [stretch(), img("#0B1420E8")])] + card(b + 2, ACCENT["data"], [
            title(b + 10, "RESULT_MENU_TITLE", (0, 420)), seed, pollen, spectra,
            node(b + 40, "Banner", [rect((420, 100), (0, 470)), img("#FFD34D", PANEL, True)], [
                node(b + 41, "Banner Text", [stretch(), text("Level up!", 50, INK)])], active=False)],
            size=(680, 1000), pos=(0, 0)))
    out("templates/ui/ResultPageData.template.json", root)


def character_card():
    b = 62000
    card_node = node(b + 10, "Card", [rect((600, 760), (0, 20)), animator(CTRL["card"])], [
        node(b + 11, "Accent", [stretch(), img("#F28CB1", PANEL, True)]),
        node(b + 12, "Face", [rect((560, 640), (0, -40)), img(ACCENT["card"], PANEL, True)]),
        node(b + 13, "Title", [rect((540, 60), (0, 330)), text("", 46, INK), loc("RESULT_MENU_CHARACTERGET")]),
        node(b + 19, "Picture Backdrop", [rect((260, 260), (0, 160)), img("#BFE3EE", PANEL, True)]),
        node(b + 14, "Picture", [rect((240, 240), (0, 160))]),
        node(b + 15, "Name", [rect((540, 60), (0, 10)), text("", 44, INK), loc()]),
        node(b + 16, "Description", [rect((520, 50), (0, -50)), text("", 28, "#3A4652"), loc()]),
        node(b + 17, "Effect 0", [rect((520, 40), (0, -110)), text("", 26, "#2F7A4A"), loc()]),
        node(b + 18, "Effect 1", [rect((520, 40), (0, -150)), text("", 26, "#2F7A4A"), loc()]),
        node(b + 20, "Change Button", [rect((280, 80), (-125, -280)), img("#F2C94C", PANEL, True, True),
                                       button([call(b, "ResultRewardCharacter", "OnChangeNimbitNow")])], [
            node(b + 21, "Label", [stretch(), text("", 26, INK), loc("RESULT_MENU_CHANGECHARACTER")])]),
        node(b + 22, "Close Button", [rect((200, 80), (155, -280)), img("#C9D6E3", PANEL, True, True),
                                      button([call(b, "ResultRewardCharacter", "OnClose")])], [
            node(b + 23, "Label", [stretch(), text("OK", 34, INK)])])], scale=[0, 0, 1])
    root = node(b, "Character Card", canvas_root(30) + [{"type": "ResultRewardCharacter", "fields": {
        "imageParent": ref(b + 14, "RectTransform"), "nameLocalizable": ref(b + 15, "GlyphLocalizeText"),
        "descriptionLocalizable": ref(b + 16, "GlyphLocalizeText"), "characterEffect0": ref(b + 17, "GlyphLocalizeText"),
        "characterEffect1": ref(b + 18, "GlyphLocalizeText"), "animator": ref(b + 10, "Animator"),
        "changeNimbitButton": ref(b + 20, "Button")}}], [
        node(b + 1, "Dim", [stretch(), img("#0B1420CC", raycast=True)]), card_node])
    out("templates/ui/ResultRewardCharacter.template.json", root)

    b = 62100
    root = node(b, "Character List", canvas_root(30) + [{"type": "ResultRewardCharacterLong", "fields": {
        "animator": ref(b + 10, "Animator"), "image": ref(b + 14, "Image"),
        "nameLocalizable": ref(b + 15, "GlyphLocalizeText"), "descriptionLocalizable": ref(b + 16, "GlyphLocalizeText")}}], [
        node(b + 1, "Dim", [stretch(), img("#0B1420CC", raycast=True)]),
        node(b + 10, "Card", [rect((600, 640), (0, 20)), animator(CTRL["card"])], [
            node(b + 11, "Accent", [stretch(), img("#F28CB1", PANEL, True)]),
            node(b + 12, "Face", [rect((560, 520), (0, -40)), img(ACCENT["card"], PANEL, True)]),
            node(b + 13, "Title", [rect((540, 60), (0, 270)), text("", 46, INK), loc("RESULT_MENU_CHARACTERGET")]),
            node(b + 17, "Picture Backdrop", [rect((240, 240), (0, 100)), img("#BFE3EE", PANEL, True)]),
            node(b + 14, "Picture", [rect((220, 220), (0, 100)), img("#FFFFFF")]),
            node(b + 15, "Name", [rect((540, 60), (0, -50)), text("", 44, INK), loc()]),
            node(b + 16, "Description", [rect((520, 50), (0, -120)), text("", 28, "#3A4652"), loc()])], scale=[0, 0, 1])])
    out("templates/ui/ResultRewardCharacterLong.template.json", root)

    b = 62200
    root = node(b, "Gem Reward", canvas_root(30) + [{"type": "ResultRewardGem", "fields": {
        "animator": ref(b + 10, "Animator"), "valueLocalizable": ref(b + 15, "GlyphLocalizeText"),
        "totalLocalizable": ref(b + 16, "GlyphLocalizeText")}}], [
        node(b + 1, "Dim", [stretch(), img("#0B1420CC", raycast=True)]),
        node(b + 10, "Card", [rect((560, 560), (0, 20)), animator(CTRL["gem"])], [
            node(b + 11, "Accent", [stretch(), img("#5FD3C6", PANEL, True)]),
            node(b + 12, "Face", [rect((520, 440), (0, -40)), img(ACCENT["card"], PANEL, True)]),
            node(b + 13, "Title", [rect((500, 60), (0, 230)), text("", 46, INK), loc("RESULT_MENU_GEMGET")]),
            node(b + 14, "Gem", [rect((150, 150), (0, 70)), img("#2FB6A8", GEM)]),
            node(b + 15, "Gained", [rect((300, 70), (0, -60)), text("+$1", 60, INK), loc()]),
            node(b + 16, "Total", [rect((400, 60), (0, -140)), text("$1", 44, "#3A4652"), loc()])], scale=[0, 0, 1])])
    out("templates/ui/ResultRewardGem.template.json", root)


def pictures():
    # Each character's picture on the cards: its body tinted in its colours, its face on top.
    for name, body, face, b in (("Tamsel", "#F4F1E8", "#22313F", 62300), ("Vesk", "#6FC7B8", "#16202B", 62310)):
        out(f"templates/ui/ResultCharacter{name}.template.json", node(b, f"{name} Picture", [stretch()], [
            node(b + 1, "Body", [stretch(), img(body, {"asset": "sprites/ui/ResultCreature.sprite.json"})]),
            node(b + 2, "Face", [stretch(), img(face, {"asset": "sprites/ui/ResultFace.sprite.json"})])]))
    out("templates/ui/StageGateImage.template.json",
        node(62400, "Stage Gate", [stretch(), img("#FFFFFF", {"asset": "sprites/ui/GardenGate.sprite.json"})]))


CTRL = {}


def main():
    CTRL.update(animations())
    result_menu()
    data_page()
    character_card()
    pictures()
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
