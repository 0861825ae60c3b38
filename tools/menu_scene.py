#!/usr/bin/env python3
# Writes the start-up scene (assets/scenes/splash.json) and the main menu scene
# (assets/scenes/menu.json, the scene called "0"). Both are plain JSON and may be edited
# by hand; this keeps their panels, buttons and the meadow behind them consistent.
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guns
from scene_ui import (AMBER, CARD, CREAM, DIM, INK, LINE, MUTED, PLATE, button, call, canvas, card,
                      header, image, question, ref, stretch, text, text_comp, ui)

A = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets") + "/"
GROUND_TOP = 3.2
KINDS = {  # box size of each animal, as the hunting scene has them
    "lion": [0.9, 1.2, 2.0], "rhinoceros": [1.6, 1.8, 3.2], "bear": [1.2, 1.5, 2.0],
    "boar": [0.7, 0.9, 1.4], "wolf": [0.5, 0.8, 1.3], "elephant": [2.4, 3.0, 4.0],
    "stag": [0.8, 1.6, 1.8], "gazelle": [0.5, 1.2, 1.2]}
COLOURS = {"stag": [0.55, 0.36, 0.2], "boar": [0.33, 0.24, 0.18], "wolf": [0.5, 0.5, 0.52],
           "gazelle": [0.8, 0.62, 0.38], "bear": [0.28, 0.18, 0.1],
           "rhinoceros": [0.45, 0.45, 0.45], "elephant": [0.5, 0.48, 0.47],
           "lion": [0.85, 0.65, 0.3]}


# ---- the meadow behind both screens ---------------------------------------------------
def obj(i, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, comps=None, children=None, name=None):
    t = {"position": list(pos), "rotation": list(rot)}
    if scale:
        t["scale"] = list(scale)
    o = {"id": i, "name": name or i, "transform": t, "components": comps or []}
    if children:
        o["children"] = children
    return o


def mesh(kind, colour=None, shape="Mesh"):
    f = {"shape": shape, "mesh": kind} if shape == "Mesh" else {"shape": shape}
    if colour:
        f["color"] = colour
    return {"type": "MeshRenderer", "fields": f}


def animal(i, kind, pos, heading):
    size = KINDS[kind]
    # Standing about: the window poses an animal by the clip it plays.
    idle = {"type": "Animation", "fields": {
        "clips": [{"name": "MG_IDLE", "length": 2.0 + (len(i) % 3) * 0.3, "wrapMode": "Loop"}],
        "clip": "MG_IDLE"}}
    # A body that drops onto the ground wherever the land lies.
    body = [{"type": "BoxCollider", "fields": {"size": size, "center": [0, size[1] / 2, 0]}},
            {"type": "RigidBody", "fields": {"mass": 100, "constraints": ["FreezeRotation"]}}]
    return obj(i, pos, (0, heading, 0), comps=body + [idle], name=kind.capitalize(), children=[
        obj(i + "Body", (0, size[1] / 2, 0), scale=size, comps=[mesh(kind, COLOURS[kind])],
            name="Body")])


def meadow(prefix, seed, camera, sky, sun_rot, sun_colour, animals, pan=0.0):
    """Terrain, trees, rocks and idle animals seen by a camera on a slow turntable."""
    objs = [obj(prefix + "Sun", rot=sun_rot, name="Directional Light", comps=[
        {"type": "Light", "fields": {"type": "Directional", "intensity": 1.1, "color": sun_colour}}])]
    objs.append(obj(prefix + "Terrain", (-150, 0, -150), name="Terrain", comps=[
        {"type": "Terrain", "fields": {"resolution": 129, "size": [300, 40, 300], "seed": seed,
                                       "baseHeight": 0.04, "amplitude": 0.04, "frequency": 0.012,
                                       "octaves": 4, "seaLevel": 0}}, {"type": "TerrainCollider"}]))
    for k in range(30):
        a = k * 2 * math.pi / 30 + 0.2
        r = 35 + (k * 17) % 60
        objs.append({"prefab": "tree", "id": "%sTree%d" % (prefix, k), "name": "Tree %d" % (k + 1),
                     # The mesh fills a unit box about its middle: a 10 m tree stands on
                     # ground no higher than 3.2 m with its middle at 6 m.
                     "transform": {"position": [round(r * math.cos(a), 2), 6, round(r * math.sin(a), 2)],
                                   "scale": [4 + k % 3, 10 + k % 4, 4 + k % 3]}})
    for k in range(10):
        a = k * 2 * math.pi / 10 + 0.9
        r = 28 + (k * 13) % 40
        s = 1.2 + k % 3
        objs.append({"prefab": "rock", "id": "%sRock%d" % (prefix, k), "name": "Rock %d" % (k + 1),
                     "transform": {"position": [round(r * math.cos(a), 2), GROUND_TOP / 2, round(r * math.sin(a), 2)],
                                   "scale": [s, GROUND_TOP + s, s]}})
    for n, (kind, x, z, heading) in enumerate(animals):
        objs.append(animal("%s%s%d" % (prefix, kind.capitalize(), n), kind, (x, GROUND_TOP + 0.1, z), heading))
    eye, look_pitch, fov = camera
    cam = obj(prefix + "Camera", eye, (look_pitch, 0, 0), name="Main Camera", comps=[
        {"type": "Camera", "fields": {"fieldOfView": fov, "farClipPlane": 500, "backgroundColor": sky}}])
    cam["tag"] = "MainCamera"
    comps = [{"type": "Turntable", "fields": {"degreesPerSecond": pan}}] if pan else []
    objs.append(obj(prefix + "CameraPivot", name="Camera Pivot", comps=comps, children=[cam]))
    return objs


HERD = [("stag", -4, 9, 200), ("gazelle", -1, 12, 150), ("gazelle", 2, 11, 230),
        ("lion", 6, 8, 250), ("boar", 2, 6, 180), ("wolf", -7, 7, 120),
        ("elephant", 11, 18, 210), ("bear", -11, 14, 160), ("rhinoceros", 13, 10, 240)]


# ---- the splash ---------------------------------------------------------------------
def write_splash():
    objs = meadow("s", 37, ((0, 5.5, -4), 8, 55), [0.86, 0.52, 0.32], (12, -30, 0),
                  [1.0, 0.78, 0.55], HERD)
    title = [
        stretch("Shade", comps=[image([0.05, 0.03, 0.02, 0.35], hits=False)]),
        text("Title", "WILDSHOT", pos=(0, 70), size=(1100, 150), font=128, bold=True, shadow=True),
        ui("Rule", pos=(0, -8), size=(560, 5), comps=[image(AMBER, radius=2, hits=False)]),
        text("Tagline", "HUNT  \u00b7  FLY", pos=(0, -52), size=(700, 50), font=34, shadow=True),
        # Six seconds of it: the bar fills as long as the splash stays.
        ui("BarBack", pos=(0, 70), size=(420, 8), amin=(0.5, 0), comps=[image([0, 0, 0, 0.45], radius=4, hits=False)]),
        ui("Bar", pos=(0, 70), size=(420, 8), amin=(0.5, 0), comps=[
            {"type": "Image", "fields": {"color": CREAM, "type": "Filled", "fillAmount": 0, "raycastTarget": False}},
            {"type": "FillOverTime", "fields": {"seconds": 6}}]),
        text("Hint", "Mouse, keyboard, gamepad or touch", pos=(0, 40), amin=(0.5, 0), size=(700, 30),
             font=18, color=MUTED, shadow=True),
        # The team's card first; it lifts after two seconds onto the title.
        stretch("Studio", comps=[image([0.02, 0.02, 0.02, 1], hits=False),
                                 {"type": "hideAfterSomeTime", "fields": {"hideTimer": 2.0}}], children=[
            text("StudioName", "A Wildshot team game", size=(900, 60), font=36, color=MUTED)])]
    objs.append(canvas("Canvas", title))
    objs.append({"id": "splash", "name": "Splash", "components": [{"type": "testsplash"}]})
    json.dump({"name": "splash", "objects": objs}, open(A + "scenes/splash.json", "w"), indent=1)


# ---- the menu -----------------------------------------------------------------------
M = "menu"  # the mainmenu's object id


def m(method, arg=None):
    return call(M, "mainmenu", method, arg)


def back_button(i, label, active=True):
    return button(i, label, [m("back")], pos=(110, -50), size=(180, 52), amin=(0, 1), font=22,
                  active=active)


ANIMALS = [  # index the animal buttons pass, name, a line on the card
    (0, "Lion", "Lion packs join every herd"), (1, "Rhinoceros", "A thick-skinned giant"),
    (2, "Bear", "Heavy and stubborn"), (3, "Boar", "Small, quick and angry"),
    (4, "Wolf", "Runs with the pack"), (5, "Elephant", "The biggest of them all"),
    (6, "Stag", "Proud and watchful"), (7, "Gazelle", "Light on its feet")]
def title_panel():
    col = [("Hunt", [m("play"), m("back")], True),  # play, then on to the animals
           ("Fly", [call("fly", "SceneButton", "open")], False),
           ("Guns", [m("weapons"), st("storedd")], False),
           ("Quit", [m("quitpanel"), m("back")], False)]
    kids = [text("Logo", "WILDSHOT", pos=(0, 215), size=(1000, 120), font=104, bold=True, shadow=True),
            ui("LogoRule", pos=(0, 148), size=(420, 4), comps=[image(AMBER, radius=2, hits=False)]),
            text("Motto", "Hunt the wild. Fly the valley.", pos=(0, 116), size=(800, 36), font=24,
                 color=CREAM, shadow=True)]
    for n, (label, calls, primary) in enumerate(col):
        kids.append(button("Title" + label, label, calls, pos=(0, 30 - n * 78), size=(340, 64),
                           primary=primary, font=28, first=primary))
    # Small round-the-edge buttons: sound, share, rate; the points at the right.
    kids += [button("SoundOn", "Sound: on", [m("VolumeAdjustment")], pos=(120, 50), amin=(0, 0),
                    size=(190, 50), font=20),
             button("SoundOff", "Sound: off", [m("VolumeAdjustment")], pos=(120, 50), amin=(0, 0),
                    size=(190, 50), font=20, active=False),
             button("Share", "Share", [call("share", "ShareApp", "shareText")], pos=(320, 50),
                    amin=(0, 0), size=(170, 50), font=20),
             button("Rate", "Rate us", [m("rateUs")], pos=(510, 50), amin=(0, 0), size=(170, 50),
                    font=20),
             ui("Points", pos=(-160, 50), size=(280, 40), amin=(1, 0),
                comps=[text_comp("0 points", 22, "MiddleRight", CREAM, shadow=True), {"type": "PointsText"}])]
    return stretch("TitlePanel", "Title Panel", children=kids)


def animal_panel():
    kids = header("Animals", "Choose your animal", "Lions join the hunt only when you choose them")
    for n, (index, name, line) in enumerate(ANIMALS):
        col, row = n % 4, n // 4
        x, y = (col - 1.5) * 250, 60 - row * 180
        kids.append(button("Animal" + name.replace(" ", ""), name,
                           [m("AnimalName", name), m("lionsetction", index)], pos=(x, y),
                           size=(230, 160), font=30, first=index == 0, children=[
                               text("Animal%sLine" % name, line, pos=(0, -50), size=(210, 30), font=16,
                                    color=MUTED)]))
    # What the menu hides on the way back; no screen of its own yet.
    for n in range(6):
        kids.append(stretch("AnimalLevels%d" % n, "Animal Levels %d" % n, active=False))
    return stretch("AnimalPanel", "Animal Panel", children=kids, active=False)


STORE = "store"  # the storescreen's object id
# Page order, as the store's handlers go: the gun, its picture's parts, its name on the
# page, its line, what it does in numbers, and its page's handler names.
STORE_PAGES = [
    ("shotgun", "buyyshotgun", "Shotgun", "Close range, wide spread", "8 pellets  \u00b7  pump action  \u00b7  6 shells",
     "buyshotgun", "selectshotgun"),
    ("ak47", "buyak477", "AK-47", "Fast and forgiving", "Automatic  \u00b7  600 rounds a minute  \u00b7  30 rounds",
     "buyak47", "selectak47"),
    ("m4", "buym44", "M4", "Steady bursts", "Automatic  \u00b7  800 rounds a minute  \u00b7  30 rounds",
     "buym4", "selectm4"),
    ("sniper", "buysniperr", "Sniper rifle", "Far shots through the scope", "Single shots  \u00b7  scope  \u00b7  5 rounds",
     "buysniper", "selectsniper"),
]
PICTURE_SCALE = 360  # canvas units a metre of gun, at most
PICTURE_WIDTH = 380  # of the 430-unit frame


def st(method):
    return call(STORE, "storescreen", method)


def coin():
    return call(STORE, "coinsound", "addscoin")


def gun_picture(i, gun):
    """The gun from its right side, drawn from the parts of the model in the hunter's hands."""
    # A long gun is drawn smaller, so every picture sits inside its frame, centred.
    unit = guns.picture_parts(gun, 1)
    left = min(x - w / 2 for x, _, w, _, _, _ in unit)
    right = max(x + w / 2 for x, _, w, _, _, _ in unit)
    low = min(y - h / 2 for _, y, _, h, _, _ in unit)
    high = max(y + h / 2 for _, y, _, h, _, _ in unit)
    scale = min(PICTURE_SCALE, PICTURE_WIDTH / (right - left))
    mid_x, mid_y = (left + right) / 2 * scale, (low + high) / 2 * scale
    parts = []
    for k, (x, y, w, h, colour, turn) in enumerate(guns.picture_parts(gun, scale)):
        o = ui("%sPic%d" % (i, k), pos=(x - mid_x, y - mid_y), size=(w, h),
               comps=[image(colour, radius=2, hits=False)])
        if turn:
            o["transform"]["rotation"] = [0, 0, -turn]
        parts.append(o)
    return card(i + "Picture", (430, 250), parts, pos=(-200, 10), color=[0.82, 0.84, 0.8, 0.95])


def store_page(n, gun, buy_id, name, line, numbers, buy, select):
    first, last = n == 0, n == len(STORE_PAGES) - 1
    kids = [gun_picture(gun, gun),
            text(gun + "Name", name, pos=(220, 100), size=(360, 56), font=44, bold=True, align="MiddleLeft"),
            text(gun + "Line", line, pos=(220, 56), size=(360, 30), font=20, color=MUTED, align="MiddleLeft"),
            text(gun + "Numbers", numbers, pos=(220, 22), size=(360, 28), font=16, color=MUTED, align="MiddleLeft"),
            text(gun + "Status", "", pos=(220, -20), size=(360, 40), font=30, color=AMBER, bold=True,
                 align="MiddleLeft"),
            # The mark of a gun that goes into the next level.
            ui(gun + "Carried", pos=(-320, 110), size=(150, 34), active=False,
               comps=[image(AMBER, radius=17, hits=False)],
               children=[text(gun + "CarriedText", "CARRIED", size=(150, 34), font=18, color=INK, bold=True)]),
            button(buy_id, "Buy", [st(buy), coin()], pos=(130, -85), size=(190, 60), primary=True, first=True),
            button(gun + "Select", "Select", [st(select), coin()], pos=(330, -85), size=(190, 60)),
            text(gun + "Page", "%d / %d" % (n + 1, len(STORE_PAGES)), pos=(0, -158), size=(200, 30), font=18,
                 color=MUTED)]
    if not first:
        kids.append(button(gun + "Prev", "< Previous", [st("back%d" % (n + 1))], pos=(-330, -158),
                           size=(200, 50), font=20))
    if not last:
        kids.append(button(gun + "Next", "Next >", [st("next%d" % (n + 1))], pos=(330, -158), size=(200, 50),
                           font=20))
    kids.append(back_button(gun + "Back", "< Back", active=True))
    page_card = card(gun + "Card", (960, 380), [k for k in kids if k["id"] != gun + "Back"], pos=(0, -40))
    comps = [{"type": "StoreGunCard", "fields": {
        "gun": n, "buy": ref(buy_id, "Button"), "buyLabel": ref(buy_id + "Label", "Text"),
        "status": ref(gun + "Status", "Text"), "carriedMark": ref(gun + "Carried")}}]
    back = [k for k in kids if k["id"] == gun + "Back"][0]
    # Leaving the store tells the menu too, so its back key knows the title is up again.
    back["components"][1]["fields"]["onClick"] = [st("mainback%d" % (n + 1)), m("back")]
    return stretch(gun, name, comps=comps, children=[page_card, back], active=False)


def weapons_panel():
    kids = header("Guns", "Gun store", "Points buy guns; select the guns to carry into the next level")
    kids += [text("StoreBalanceLabel", "Balance", pos=(-110, 168), size=(200, 40), font=26, color=MUTED,
                  align="MiddleRight", shadow=True),
             text("StoreBalance", "0", pos=(140, 168), size=(260, 40), font=30, color=CREAM, bold=True,
                  align="MiddleLeft", shadow=True)]
    kids += [store_page(n, *page) for n, page in enumerate(STORE_PAGES)]
    kids.append(button("WatchVideo", "Watch a video", [call("ads", "DemoScripty", "RewardedAdWatch")],
                       pos=(-130, 45), amin=(1, 0), size=(220, 50), font=20))
    return stretch("WeaponsPanel", "Weapons Panel", children=kids, active=False)


def store_object():
    fields = {g: ref(g) for g, *_ in STORE_PAGES}
    fields.update({b: ref(b) for _, b, *_ in STORE_PAGES})
    fields.update({"storescreened": ref("WeaponsPanel"), "mainmenu": ref("TitlePanel"),
                   "totalScore": ref("StoreBalance", "Text"), "audio": ref(STORE, "AudioSource"), "clip": "click"})
    return {"id": STORE, "name": "Store", "components": [
        {"type": "AudioSource", "fields": {"spatialBlend": 0}},
        {"type": "storescreen", "fields": fields},
        {"type": "coinsound", "fields": {"audio": ref(STORE, "AudioSource"), "clip": "click"}}]}


def level_grid():
    kids = header("Levels", "Choose a level", "Win a level to open the next")
    buttons = []
    for i in range(19):
        level = i + 1 if i < 18 else -1
        bid = "Level%d" % i
        if i < 18:
            col, row = i % 6, i // 6
            pos, size = ((col - 2.5) * 150, 120 - row * 125), (132, 108)
        else:
            pos, size = (0, -262), (420, 64)
        label, detail = bid + "Number", bid + "Target"
        lock = bid + "Lock"
        kids.append(ui(bid, "Level Button %d" % (i + 1), pos=pos, size=size, comps=[
            image(PLATE, radius=14, outline=LINE),
            # The first open level takes the keys' first focus.
            {"type": "Button", "fields": {"interactable": False, "focusFirst": True,
                                          "onClick": [call(bid, "LevelButton", "choose")]}},
            {"type": "LevelButton", "fields": {"menu": ref(M, "mainmenu"), "level": level,
                                               "label": ref(label, "Text"), "detail": ref(detail, "Text"),
                                               "lockIcon": ref(lock)}}], children=[
            ui(label, pos=(0, 14) if i < 18 else (-60, 0), size=(size[0], 50),
               comps=[text_comp("", 40 if i < 18 else 28, "MiddleCenter", CREAM, bold=True)]),
            ui(detail, pos=(0, -30) if i < 18 else (110, 0), size=(size[0], 24),
               comps=[text_comp("", 16, "MiddleCenter", MUTED)]),
            # Locked: a dark veil and the word over the number.
            stretch(lock, "Lock", active=False, comps=[image([0.05, 0.06, 0.05, 0.88], radius=14, hits=False)],
                    children=[text(lock + "Text", "LOCKED", size=(size[0], 30), font=16, color=MUTED, bold=True)])]))
        buttons.append(ref(bid, "Button"))
    kids.append(back_button("LevelsBack", "< Animals"))
    # A canvas of its own under the menu's, hidden while one of the menu's panels is up.
    grid = canvas("LevelPanel", kids, active=False)
    grid["name"] = "Level Selection"
    grid["components"][0]["fields"]["hiddenWhileShown"] = [
        ref("TitlePanel"), ref("AnimalPanel"), ref("QuitPanel"), ref("WeaponsPanel")]
    return grid, buttons


def write_menu():
    objs = meadow("m", 11, ((0, 5.0, -9), 6, 60), [0.52, 0.68, 0.86], (40, -30, 0),
                  [1.0, 0.95, 0.85], HERD, pan=2.0)
    grid, lionsbutton = level_grid()
    title, animals, weapons = title_panel(), animal_panel(), weapons_panel()
    quit_q = question("QuitPanel", "Leave Wildshot?", "Your progress is saved.",
                      [("Quit", [m("yes")], True), ("Stay", [m("back")], False)])
    net = question("NetworkError", "No connection", "Try again in a moment.",
                   [("Close", [m("Networkclose")], True)])
    loading = canvas("Loading", [
        stretch("LoadingShade", comps=[image([0.03, 0.04, 0.03, 0.92])]),
        text("LoadingText", "Loading the hunt...", pos=(0, 20), size=(800, 60), font=40, bold=True),
        ui("LoadingBar", pos=(0, -30), size=(360, 8), comps=[
            {"type": "Image", "fields": {"color": AMBER, "type": "Filled", "fillAmount": 0, "raycastTarget": False}},
            {"type": "FillOverTime", "fields": {"seconds": 1}}])], order=30, modal=True, active=False)
    main = stretch("Main", "Main", children=[
        title, animals, quit_q, weapons, back_button("AnimalBack", "< Back", active=False)])
    # Bottom to top: the shade over the meadow, the level selection, the menu's panels.
    objs.append(canvas("Backdrop", [stretch("Shade", comps=[image([0.02, 0.03, 0.02, 0.30], hits=False)])],
                       order=-10))
    objs.append(grid)
    objs.append(canvas("Canvas", [main, net, loading]))
    objs.append({"id": "fly", "name": "Fly", "components": [
        {"type": "SceneButton", "fields": {"scene": "flight", "loading": ref("Loading")}}]})
    objs.append(store_object())
    objs.append({"id": "share", "name": "Share", "components": [{"type": "ShareApp"}]})
    objs.append({"id": "ads", "name": "Ads", "components": [{"type": "DemoScripty"}]})
    objs.append({"id": "gm", "name": "__GameManager", "components": [
        {"type": "AudioSource", "fields": {"volume": 0.7}}, {"type": "GameManager"}]})
    fields = {
        "main_": [ref("TitlePanel"), ref("AnimalPanel"), ref("QuitPanel"), ref("WeaponsPanel")],
        "gunselection": ref("LevelPanel"), "main": ref("Main"),
        "audio": ref(M, "AudioSource"), "clip": "click",
        "soundButton": [ref("SoundOn"), ref("SoundOff")], "lionsbutton": lionsbutton,
        "animalbackbutton": ref("AnimalBack"), "loading": ref("Loading"),
        "networkerror": ref("NetworkError"),
        "animalevel": [ref("AnimalLevels%d" % n) for n in range(6)]}
    objs.append({"id": M, "name": "Menu", "components": [
        {"type": "AudioSource", "fields": {"spatialBlend": 0}},
        {"type": "mainmenu", "fields": fields}]})
    json.dump({"name": "0", "objects": objs}, open(A + "scenes/menu.json", "w"), indent=1)
    write_store_test(objs)


def write_store_test(menu_objects):
    """The window test's store: the menu scene opened on the shotgun's page, without the
    trees and rocks (their prefabs are not in the test's assets folder)."""
    import copy
    objs = [o for o in copy.deepcopy(menu_objects) if "prefab" not in o]
    shown = {"TitlePanel": False, "WeaponsPanel": True, "shotgun": True}
    def walk(o):
        if o.get("id") in shown:
            o["active"] = shown[o["id"]]
        for c in o.get("children", []):
            walk(c)
    for o in objs:
        walk(o)
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "backend", "assets", "scenes")
    json.dump({"name": "store", "objects": objs}, open(os.path.join(folder, "store.json"), "w"), indent=1)


write_splash()
write_menu()
