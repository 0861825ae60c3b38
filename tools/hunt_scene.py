#!/usr/bin/env python3
# Writes the hunting scene (assets/scenes/hunt.json) and its animal, rock and tree
# prefabs. The scene is plain JSON and may be edited by hand; this keeps its many
# herds, landscapes and spots consistent when they change together.
import json, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_ui
import guns
P = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets") + "/"
def ref(i, c=None):
    r = {"ref": i}
    if c: r["component"] = c
    return r
# Heights stay within 0..3.2 m (40 m * (0.04 +- 0.04)), so spots above 3.2 m are always in the air.
GROUND_TOP = 3.2
COLOURS = {"stag": [0.55, 0.36, 0.2], "boar": [0.33, 0.24, 0.18], "wolf": [0.5, 0.5, 0.52],
  "gazelle": [0.8, 0.62, 0.38], "bear": [0.28, 0.18, 0.1], "rhinoceros": [0.45, 0.45, 0.45],
  "elephant": [0.5, 0.48, 0.47], "lion": [0.85, 0.65, 0.3]}
KINDS = {  # mesh, box size, mass
  "stag": ([0.8, 1.6, 1.8], 180), "boar": ([0.7, 0.9, 1.4], 90), "wolf": ([0.5, 0.8, 1.3], 45),
  "gazelle": ([0.5, 1.2, 1.2], 35), "bear": ([1.2, 1.5, 2.0], 300), "rhinoceros": ([1.6, 1.8, 3.2], 1800),
  "elephant": ([2.4, 3.0, 4.0], 4000), "lion": ([0.9, 1.2, 2.0], 190)}
# The clips stag_AI plays: standing, running at the player, attacking, falling.
CLIPS = [{"name": "MG_IDLE", "length": 2.0, "wrapMode": "Loop"}, {"name": "MR_Run", "length": 0.8, "wrapMode": "Loop"},
         {"name": "MRG_FireReady_squat", "length": 1.0, "wrapMode": "Loop"}, {"name": "death", "length": 1.5, "wrapMode": "Once"}]
for kind, (size, mass) in KINDS.items():
    pre = {"name": kind.capitalize(), "tag": "Flesh",
      "components": [
        {"type": "BoxCollider", "fields": {"size": size, "center": [0, size[1] / 2, 0]}},
        # Moved by its behaviour and kept on the ground by StandOnGround: a kinematic body
        # (hit by shots, pushing the player) that never meets the ground in a step. The
        # centre of mass in the middle of the box puts the box at the body's own frame, so
        # the body is the plain box, not a compound of one.
        {"type": "RigidBody", "fields": {"mass": mass, "centerOfMass": [0, size[1] / 2, 0], "isKinematic": True,
                                         "constraints": ["FreezeRotation"]}},
        {"type": "StandOnGround"},
        {"type": "Animation", "fields": {"clips": CLIPS, "playAutomatically": False}},
        # The stag's behaviour drives every animal for now; the player it goes for is set
        # where the animal is placed, as a prefab cannot name the scene's objects.
        {"type": "stag_AI", "fields": {"muzzle": ref("muzzle")}}],
      "children": [
        # A mesh fills a unit box: the body child scales it to the animal's size.
        {"id": "body", "name": "Body", "transform": {"position": [0, size[1] / 2, 0], "scale": size},
         "components": [{"type": "MeshRenderer", "fields": {"shape": "Mesh", "mesh": kind, "color": COLOURS[kind]}}]},
        {"id": "bar", "name": "HealthBar", "transform": {"type": "RectTransform", "position": [0, size[1] + 0.5, 0],
            "scale": [0.01, 0.01, 0.01], "fields": {"sizeDelta": [100, 12]}},
         "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1}}]},
        {"id": "muzzle", "name": "Muzzle", "active": False, "transform": {"position": [0, size[1] * 0.8, size[2] / 2]}}]}
    json.dump(pre, open(P + "prefabs/" + kind + ".json", "w"), indent=1)
json.dump({"name": "Rock", "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
    {"type": "MeshRenderer", "fields": {"shape": "Mesh", "mesh": "rock"}}]},
    open(P + "prefabs/rock.json", "w"), indent=1)
json.dump({"name": "Tree", "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 10, "center": [0, 3, 0]}},
    {"type": "MeshRenderer", "fields": {"shape": "Mesh", "mesh": "tree"}}]},
    open(P + "prefabs/tree.json", "w"), indent=1)

objs = []
fields = {}
def ui(i, name=None, pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, comps=None, children=None, active=True):
    o = {"id": i, "name": name or i, "active": active,
         "transform": {"type": "RectTransform", "position": [pos[0], pos[1], 0],
                       "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin), "sizeDelta": list(size)}},
         "components": comps or []}
    if children: o["children"] = children
    return o
FAINT = [1, 1, 1, 0.2]          # touch controls over the view, seen over dry grass too
def panel(i, title, buttons, summary=False):
    # The level's panels look like the menu's: a dimmed view, a card, the first button the
    # main action (and the keys' first focus). A result panel has the level's summary line
    # (LevelSummary writes it) under its title.
    if summary:
        # From the top: the title, the summary line, then the buttons, 36 units to spare below.
        height = 228 + 80 * (len(buttons) - 1)
        title_y, first_y = height / 2 - 40, height / 2 - 160
    else:
        height = 160 + 80 * len(buttons)
        title_y, first_y = 40 + 40 * len(buttons), 40
    kids = scene_ui.header(i, title, y=title_y)
    if summary:
        kids.append(scene_ui.text(i + "Summary", "", pos=(0, title_y - 52), size=(440, 32), font=22,
                                  color=scene_ui.MUTED))
    for n, (label, method) in enumerate(buttons):
        kids.append(scene_ui.button(i + label, label, [{"target": ref("ctrl", "gamecontroller"), "method": method}],
                                    pos=(0, first_y - n * 80), size=(300, 64), primary=n == 0, first=n == 0))
    card = scene_ui.card(i + "Card", (460, height), kids)
    return ui(i, size=(0, 0), amin=(0, 0), amax=(1, 1), active=False,
              comps=[scene_ui.image(scene_ui.DIM)], children=[card])
def turned(o, degrees):
    o["transform"]["rotation"] = [0, 0, degrees]
    return o
def touch(i, pos, amin, f, label, size=120, font=24):
    # Round, faint plates the view shows through, the label in the middle.
    return ui(i, pos=pos, amin=amin, size=(size, size), comps=[scene_ui.image(FAINT, radius=size / 2, outline=scene_ui.LINE),
                                                            {"type": "TouchButton", "fields": f}],
              children=[scene_ui.text(i + "Label", label, size=(size, size), font=font, shadow=True)])
def stick(i, name, pos, amin, which):
    return ui(i, name, pos=pos, amin=amin, size=(240, 240), comps=[scene_ui.image(FAINT, radius=120, outline=scene_ui.LINE),
                                                                   {"type": "TouchStick", "fields": {"stick": which, "knob": ref(i + "Knob", "RectTransform")}}],
              children=[scene_ui.ui(i + "Knob", size=(90, 90), comps=[scene_ui.image(FAINT, radius=45, hits=False)])])
TOUCH_CONTROLS = ["moveStick", "lookStick", "fire", "zoom", "switch", "use", "pauseButton"]

# What the player needs only while hunting; the level controller hides it under its panels.
RED_MARK = [0.92, 0.14, 0.1, 1]
# The hit marker: four ticks around the crosshair, each along its diagonal.
ticks = [turned(scene_ui.ui("hitTick%d" % k, pos=(x * 13, y * 13), size=(4, 14), comps=[scene_ui.image([1, 1, 1, 0], hits=False)]),
                -45 if x == y else 45)
         for k, (x, y) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)])]
# The damage indicator's marks, laid out for "ahead"; it puts them round the ring.
marks = [scene_ui.ui("damageMark%d" % k, pos=(0, 150), size=(110, 14), comps=[scene_ui.image([0.92, 0.14, 0.1, 0], radius=7, hits=False)])
         for k in range(3)]
# The scope: a clear circle in the middle, dark all round it out past the screen's corners
# (overlapping rings, as a plate's outline is a ring), a rim, and a reticle of fine lines
# with heavy posts from the edge.
LENS, RING_STEP = 300, 200
SCOPE_DARK = [0.01, 0.01, 0.01, 1]
def ring(i, outer, width, colour):
    return scene_ui.ui(i, size=(2 * outer, 2 * outer), comps=[{"type": "Image", "fields": {
        "color": [0, 0, 0, 0], "outlineColor": colour, "outlineWidth": width, "cornerRadius": outer,
        "raycastTarget": False}}])
def line(i, pos, size):
    return scene_ui.ui(i, pos=pos, size=size, comps=[scene_ui.image(SCOPE_DARK, hits=False)])
# Each ring overlaps the one inside it; the first starts exactly at the lens.
scope_parts = [ring("scopeDark%d" % k, LENS + (k + 1) * RING_STEP, RING_STEP + (20 if k else 0), SCOPE_DARK)
               for k in range(7)]
scope_parts += [ring("scopeRim", LENS + 3, 8, [0.2, 0.2, 0.19, 1]),
                line("reticleH", (0, 0), (2 * LENS, 2)), line("reticleV", (0, 0), (2, 2 * LENS))]
for k, (x, y, w, h) in enumerate([(-(LENS + 60) / 2, 0, LENS - 60, 8), ((LENS + 60) / 2, 0, LENS - 60, 8),
                                  (0, -(LENS + 60) / 2, 8, LENS - 60)]):
    scope_parts.append(line("reticlePost%d" % k, (x, y), (w, h)))
scope_parts.append(scene_ui.ui("reticleDot", size=(6, 6), comps=[scene_ui.image([0.9, 0.12, 0.08, 1], radius=3, hits=False)]))
scope_ring = scene_ui.ui("scopeRing", "ScopeRing", size=(0, 0), active=False, children=scope_parts)
# The HUD's numbers sit on dark plates with shadowed text, as the sky behind them is often
# the brightest part of the picture.
HUD_PLATE = [0.05, 0.06, 0.05, 0.55]
# The crosshair: four short white strokes round a gap the animal shows through, each on a
# dark stroke a pixel wider all round so it reads on bright sky and dark forest alike, and
# a dot in the middle. The scope overlay hides it while the scope's own reticle is up.
CROSS_GAP, CROSS_LENGTH = 6, 10
cross_parts = []
for k, (x, y) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)]):
    at = (x * (CROSS_GAP + CROSS_LENGTH / 2), y * (CROSS_GAP + CROSS_LENGTH / 2))
    size = (CROSS_LENGTH, 2) if x else (2, CROSS_LENGTH)
    cross_parts.append(scene_ui.ui("crossShade%d" % k, pos=at, size=(size[0] + 2, size[1] + 2),
                                   comps=[scene_ui.image([0, 0, 0, 0.55], hits=False)]))
    cross_parts.append(scene_ui.ui("crossLine%d" % k, pos=at, size=size, comps=[scene_ui.image([1, 1, 1, 0.92], hits=False)]))
cross_parts += [scene_ui.ui("crossDotShade", size=(4, 4), comps=[scene_ui.image([0, 0, 0, 0.55], hits=False)]),
                scene_ui.ui("crossDot", size=(2, 2), comps=[scene_ui.image([1, 1, 1, 0.92], hits=False)])]
crosshair = scene_ui.ui("crosshair", "Crosshair", size=(2 * (CROSS_GAP + CROSS_LENGTH) + 2,) * 2, children=cross_parts)
hudold = ui("hudOld", "HUD", size=(0, 0), amin=(0, 0), amax=(1, 1), comps=[
    {"type": "ScopeOverlay", "fields": {"ring": ref("scopeRing"), "crosshair": ref("crosshair")}}], children=[
    scope_ring,
    crosshair,
    scene_ui.ui("hitMarker", "HitMarker", size=(40, 40), comps=[{"type": "HitMarker", "fields": {"killColor": RED_MARK}}], children=ticks),
    scene_ui.ui("damageRing", "DamageIndicator", size=(0, 0), comps=[{"type": "DamageIndicator", "fields": {
        "player": ref("player", "FPSPlayer"), "radius": 150, "markers": [ref("damageMark%d" % k, "RectTransform") for k in range(3)]}}],
        children=marks),
    # The magazine under the health bar, and the reload bar filling under it while a reload runs.
    scene_ui.ui("ammoPlate", "AmmoPlate", pos=(8, -52), amin=(0, 1), pivot=(0, 1), size=(324, 48),
                comps=[scene_ui.image(HUD_PLATE, radius=12, outline=scene_ui.LINE, hits=False)]),
    scene_ui.ui("ammo", "Ammo", pos=(20, -54), amin=(0, 1), pivot=(0, 1), size=(300, 40), comps=[
        {"type": "AmmoCounter", "fields": {"player": ref("player", "FPSPlayer"), "rounds": ref("ammoRounds", "Text"),
                                          "reloadBar": ref("reloadFill", "Image"), "reloadShown": ref("reloadBack")}}], children=[
        scene_ui.text("ammoRounds", "", pos=(0, 0), amin=(0, 1), pivot=(0, 1), size=(300, 34), font=28, align="MiddleLeft",
                      shadow=True),
        scene_ui.ui("reloadBack", "ReloadBar", pos=(0, -34), amin=(0, 1), pivot=(0, 1), size=(300, 8), active=False,
                    comps=[scene_ui.image([0, 0, 0, 0.5], hits=False)], children=[
            scene_ui.stretch("reloadFill", "Fill", comps=[{"type": "Image", "fields": {
                "color": scene_ui.AMBER, "type": "Filled", "fillAmount": 0, "raycastTarget": False}}])])])])
# What stays on screen under the result and pause panels too: health and the level's numbers.
# It is drawn after the panels, so their dimming does not hide it.
COUNTER_ROW = 36
def counter(i, label, row):
    y = -14 - COUNTER_ROW / 2 - row * COUNTER_ROW
    return [scene_ui.text(i + "Label", label, pos=(16, y), amin=(0, 1), pivot=(0, 0.5), size=(140, COUNTER_ROW), font=20,
                          align="MiddleLeft", color=scene_ui.MUTED, shadow=True),
            scene_ui.text(i, "0", pos=(-16, y), amin=(1, 1), pivot=(1, 0.5), size=(140, COUNTER_ROW), font=28,
                          align="MiddleRight", bold=True, shadow=True)]
counters = scene_ui.ui("counters", "Counters", pos=(-16, -8), amin=(1, 1), pivot=(1, 1), size=(280, 3 * COUNTER_ROW + 28),
                       comps=[scene_ui.image(HUD_PLATE, radius=12, outline=scene_ui.LINE, hits=False)],
                       children=counter("totalcount", "To kill", 0) + counter("score", "Score", 1) + counter("countenemies", "Kills", 2))
status = ui("status", "Status", size=(0, 0), amin=(0, 0), amax=(1, 1), children=[
    scene_ui.ui("healthPlate", "HealthPlate", pos=(8, -8), amin=(0, 1), pivot=(0, 1), size=(324, 44),
                comps=[scene_ui.image(HUD_PLATE, radius=12, outline=scene_ui.LINE, hits=False)]),
    ui("health", "Health", pos=(170, -30), amin=(0, 1), size=(300, 24),
       comps=[{"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                                           "fillRect": ref("healthFill", "RectTransform")}}],
       children=[scene_ui.stretch("healthBack", "Back", comps=[scene_ui.image([0, 0, 0, 0.5], radius=6, hits=False)]),
                 scene_ui.stretch("healthFill", "Fill", comps=[scene_ui.image([0.85, 0.1, 0.1, 0.95], radius=6, hits=False)])]),
    counters,
    # Only the challenge hunt writes it (the lions left): under the plate, on its own.
    scene_ui.text("lioncounter", "", pos=(-16, -3 * COUNTER_ROW - 52), amin=(1, 1), pivot=(1, 1), size=(280, 34), font=24,
                  align="MiddleRight", shadow=True)])
# The zoom sliders, up only while scoped: the zoom itself (drag, wheel, touch; the top the
# widest view) and beside it the fine zoom, which takes up to ten degrees off.
def zoom_slider(i, pos, size, low, high, extra=None, handle=36):
    f = {"minValue": low, "maxValue": high, "value": high, "direction": "BottomToTop",
         "fillRect": ref(i + "Fill", "RectTransform"), "handleRect": ref(i + "Handle", "RectTransform")}
    f.update(extra or {})
    # A grey track: it sits on the scope's black.
    return scene_ui.ui(i, pos=pos, size=size, comps=[scene_ui.image([0.32, 0.33, 0.3, 0.9], radius=size[0] / 2),
                                                     {"type": "Slider", "fields": f}], children=[
        scene_ui.stretch(i + "Fill", "Fill", comps=[scene_ui.image([0.95, 0.63, 0.16, 0.55], radius=size[0] / 2, hits=False)]),
        scene_ui.ui(i + "Handle", "Handle", size=(size[0] + 12, handle), comps=[
            scene_ui.image(scene_ui.CREAM, radius=10, hits=False), {"type": "SliderButton"}])])
fine = zoom_slider("fineSlider", (70, 0), (30, 240), 15, 25, handle=28)
zoom = zoom_slider("zoomSlider", (80, 40), (44, 340), 15, 75, {"onValueChanged": [
    {"target": ref("cam", "ZoomSliderEnabled"), "method": "SliderFunction"}]})
zoom["active"] = False
zoom["transform"]["fields"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5]})
zoom["children"] = zoom["children"] + [fine,
    scene_ui.text("zoomSliderTitle", "ZOOM", pos=(0, -196), size=(120, 24), font=16, color=scene_ui.CREAM, shadow=True)]
controls = ui("controls", "Controls", size=(0, 0), amin=(0, 0), amax=(1, 1), children=[zoom,
    stick("moveStick", "Move", (180, 180), (0, 0), "move"),
    stick("lookStick", "Look", (-420, 180), (1, 0), "look"),
    touch("fire", (-120, 160), (1, 0), {"pointerButton": 0}, "Fire"),
    touch("zoom", (-120, 300), (1, 0), {"pointerButton": 1}, "Zoom"),
    touch("switch", (-260, 300), (1, 0), {"key": 106}, "Gun"),
    touch("use", (-260, 160), (1, 0), {"key": 101}, "Use"),
    # It holds Escape, the key that pauses a level (LevelPauseKey). Beside the counters'
    # plate, so the challenge hunt's line under the plate stays clear.
    touch("pauseButton", (-336, -40), (1, 1), {"key": 27}, "II", size=64, font=28)])
panels = [panel("winPanel", "Level complete", [("Next", "nextlevel"), ("Restart", "restart"), ("Home", "home")], summary=True),
          panel("failPanel", "Level failed", [("Restart", "restart"), ("Home", "home")], summary=True),
          panel("pausePanel", "Paused", [("Resume", "resume"), ("Restart", "restart"), ("Home", "home")])]
# The kill bonus the rules trigger is also the kill message: the points of each kill, for a moment.
bonus_text = scene_ui.text_comp("+250", 40, color=[1, 0.92, 0.02, 0], bold=True, shadow=True)
canvas = {"id": "canvas", "name": "Canvas", "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [1280, 720]}},
                   {"type": "TouchControlsVisibility", "fields": {"controls": [ref(c) for c in TOUCH_CONTROLS]}}],
    "children": [hudold, controls] + panels + [status,
        ui("bonus", "KillBonus", pos=(0, 120), size=(300, 60), comps=[{"type": "Animator", "fields": {"parameters": ["isDie"]}},
                                                                      bonus_text, {"type": "KillMessage"}])]}
sun = {"id": "sun", "name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
       "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1}}]}
objs += [canvas, sun]

# The player: the hands, the starting rifle and the store's four guns under the camera.
# The weapon manager starts with the hands and the rifle (and two empty slots, so that with
# every store gun carried the sniper rifle comes to slot 7, the scope's widest range); the
# level's loadout (game_play) hands over the carried guns. Only the gun in hand is out.
GUN_SETTINGS = {  # what makes each play differently
    "rifle": {"automatic": False, "fireRate": 0.3, "bulletsPerClip": 10, "reloadTime": 1.5, "zoomFOV": 25},
    # Pellets in a spread, short reach, a pump between shots.
    "shotgun": {"automatic": False, "fireRate": 0.85, "bulletsPerClip": 6, "reloadTime": 2.6, "projectileCount": 8,
                "spread": 6, "range": 45, "force": 3, "zoomFOV": 55, "shotSound": "shotgun"},
    # Automatic; the AK-47 slower and climbing more than the M4.
    "ak47": {"automatic": True, "fireRate": 0.1, "bulletsPerClip": 30, "reloadTime": 2.3, "range": 350,
             "recoilPerShot": 0.6, "recoilMax": 5, "recoilSettle": 12, "zoomFOV": 55, "shotSound": "ak47"},
    "m4": {"automatic": True, "fireRate": 0.075, "bulletsPerClip": 30, "reloadTime": 1.9, "range": 450,
           "recoilPerShot": 0.35, "recoilMax": 3.5, "recoilSettle": 14, "zoomFOV": 55, "shotSound": "m4"},
    # Single shots, a bolt between them, the scope.
    "sniper": {"automatic": False, "fireRate": 1.2, "bulletsPerClip": 5, "reloadTime": 3.0, "range": 1000,
               "force": 25, "zoomFOV": 30, "shotSound": "sniper"},
}
GUN_NAMES = {"rifle": "Rifle", "shotgun": "Shotgun", "ak47": "AK-47", "m4": "M4", "sniper": "Sniper rifle"}
HELD_AT = [0.2, -0.2, 0.5]
MODEL_SCALE = 0.65


def mesh_part(i, p):
    rot = [p["tilt"], 0, 0]
    if p["shape"] == "Cylinder":
        # A cylinder stands 2 tall along y: laid along z, half the length is its height scale.
        rot, scale = [90 + p["tilt"], 0, 0], [p["width"], p["length"] / 2, p["height"]]
    else:
        scale = [p["width"], p["height"], p["length"]]
    return {"id": i, "name": i, "transform": {"position": [0, p["y"], p["z"]], "rotation": rot, "scale": scale},
            "components": [{"type": "MeshRenderer", "fields": {"shape": p["shape"], "color": p["colour"], "castShadows": False}}]}


def arm(gid, grip, front):
    """The shooter's hands on the grip and the fore-end, and the sleeves back to the elbows."""
    parts = [guns.box(grip[0], grip[1] - 0.03, 0.1, 0.08, 0.09, guns.SKIN, 15),
             guns.box(grip[0] - 0.2, grip[1] - 0.12, 0.34, 0.09, 0.1, guns.SLEEVE, -25)]
    if front:
        parts += [guns.box(front[0], front[1] - 0.02, 0.11, 0.06, 0.1, guns.SKIN),
                  guns.box(front[0] - 0.16, front[1] - 0.13, 0.36, 0.09, 0.1, guns.SLEEVE, -35)]
    return [dict(mesh_part("%sArm%d" % (gid, k), p), name="Arm") for k, p in enumerate(parts)]


def gun_object(gid, zoom_slider, effects=True):
    g = guns.GUNS[gid]
    kids = [mesh_part("%sPart%d" % (gid, k), p) for k, p in enumerate(g["parts"])]
    kids += arm(gid, (-0.08, -0.08), g["front"])
    mz, my = g["muzzle"]
    kids.append({"id": gid + "Flash", "name": "MuzzleFlash", "active": False,
                 "transform": {"position": [0, my, mz + 0.05], "scale": [0.09, 0.09, 0.16]},
                 "components": [{"type": "MeshRenderer", "fields": {"shape": "Sphere", "color": guns.FLASH,
                                                                    "castShadows": False}}]})
    f = dict(GUN_SETTINGS[gid])
    f["bulletsLeft"] = f["bulletsPerClip"]
    f["muzzleFlash"] = ref(gid + "Flash")
    if effects:
        # Smoke at the muzzle, and a puff where the shot lands: blood on an animal, dust elsewhere.
        f["muzzleEffect"] = {"prefab": "muzzle_smoke"}
        f["fleshImpact"] = {"prefab": "blood_puff"}
        f["groundImpact"] = {"prefab": "dust_puff"}
    return {"id": gid, "name": GUN_NAMES[gid], "active": gid == "rifle", "transform": {"position": HELD_AT},
            "components": [{"type": "WeaponBehavior", "fields": f}, {"type": "AudioSource"},
                           {"type": "SliderZoom", "fields": {"playerweapon": ref("player", "PlayerWeapons"),
                                                             "ZoomSlider": ref(zoom_slider, "Slider")}}],
            "children": [{"id": gid + "Model", "name": "Model", "transform": {"scale": [MODEL_SCALE] * 3},
                          "children": kids}]}


STORE_GUNS = ["m4", "shotgun", "ak47", "sniper"]  # the loadout's roles 0 to 3
HELD = ["rifle"] + STORE_GUNS


def player(fps_fields=None, effects=True):
    f = {"hitPoints": 100, "PlayerWeaponsComponent": ref("player", "PlayerWeapons")}
    f.update(fps_fields or {})
    hands = {"id": "hands", "name": "Hands", "active": False, "transform": {"position": HELD_AT},
             "children": [{"id": "handsModel", "name": "Model", "transform": {"scale": [MODEL_SCALE] * 3},
                           "children": arm("hands", (-0.02, -0.14), None)}]}
    scope = {"type": "ZoomSliderEnabled", "fields": {
        "zoomSlid": ref("zoomSlider", "Slider"),
        "HideGuns": [ref(g + "Model") for g in STORE_GUNS] + [ref("rifleModel"), ref("handsModel")]}}
    return {"id": "player", "name": "_First Person Controller", "tag": "Player", "transform": {"position": [0, 6, 0]},
  "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}},
    {"type": "RigidBody", "fields": {"mass": 70}},
    {"type": "FPSPlayer", "fields": f},
    {"type": "FPSRigidBodyWalker", "fields": {"head": ref("cam", "Transform")}},
    # The Gun button (J) is the loadout's: it steps through the switch list.
    {"type": "PlayerWeapons", "fields": {"weaponOrder": [ref("hands"), ref("rifle"), None, None], "currentWeapon": 1,
                                         "switchKey": 0}},
    {"type": "Zoomhold", "fields": {"fps": ref("player", "FPSPlayer"), "sliderVAlues": ref("fineSlider", "Slider")}}],
  "children": [{"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1.6, 0]},
    "components": [{"type": "Camera", "fields": {"fieldOfView": 75, "farClipPlane": 600, "nearClipPlane": 0.05}},
                   {"type": "AudioListener"}, scope],
    "children": [hands] + [gun_object(g, "zoomSlider", effects) for g in HELD]}]}


def loadout():
    roles = STORE_GUNS + ["rifle", "hands", "shotgun", "ak47", "sniper"]
    return {"id": "loadout", "name": "game_play", "components": [
        {"type": "game_play", "fields": {"weapon_": [ref(r) for r in roles]}}]}


objs.append(player())
objs.append(loadout())

# Player spots: only entry 20 is used; the others ring the start, on the same safe height.
fields["playerPosition"] = []
for i in range(21):
    a = i * 2 * math.pi / 20
    p = [0, 6, 0] if i == 20 else [round(40 * math.cos(a), 2), 6, round(40 * math.sin(a), 2)]
    objs.append({"id": "spot%d" % i, "name": "PlayerPosition%d" % i, "transform": {"position": p}})
    fields["playerPosition"].append(ref("spot%d" % i))

ANIMAL_Y = GROUND_TOP + 1.0
HUNTS_PLAYER = {"player": [ref("player")], "playerDamage": ref("player", "FPSPlayer")}
# Every animal starts beyond the stag's alert distance (35 m) from the player's start, so
# the first shot sends only the animal it hits charging; nearer, a whole herd would charge
# and bite at once, which from level 4 (0.05 hit points a frame each) kills in a second.
HERD_FROM, LIONS_FROM, ROAM_FROM = 38, 44, 40
def herd(gid, name, kind, count, radius0, seed, active=False):
    kids = []
    for k in range(count):
        a = (seed * 0.7 + k * 2.399963) % (2 * math.pi)  # golden angle: spread without rows
        r = radius0 + (k * 37 % 23)
        kids.append({"prefab": kind, "id": "%s_%d" % (gid, k), "name": "%s %d" % (kind.capitalize(), k + 1),
                     "transform": {"position": [round(r * math.sin(a), 2), ANIMAL_Y, round(r * math.cos(a), 2)],
                                   "rotation": [0, round(math.degrees(a) + 180) % 360, 0]},
                     "overrides": {"stag_AI": HUNTS_PLAYER}})
    return {"id": gid, "name": name, "active": active, "children": kids}

# Largest target of the levels that wake each group (levels 9 and 10 share group 8).
TARGETS = [10, 13, 15, 15, 17, 20, 20, 22, 25]
GROUP_KIND = ["stag", "boar", "wolf", "gazelle", "bear", "stag", "rhinoceros", "boar", "elephant"]
fields["enemies"] = []
fields["Loins"] = []
for g in range(9):
    objs.append(herd("group%d" % g, "Animals Level %d" % (g + 1), GROUP_KIND[g], TARGETS[g], HERD_FROM, g))
    fields["enemies"].append(ref("group%d" % g))
for g in range(9):
    objs.append(herd("lions%d" % g, "Lions Level %d" % (g + 1), "lion", TARGETS[g], LIONS_FROM, g + 11))
    fields["Loins"].append(ref("lions%d" % g))

LANDS = [  # seed, frequency, octaves, roaming kind
  (11, 0.010, 4, "gazelle"), (23, 0.014, 3, "boar"), (37, 0.008, 5, "stag"), (41, 0.018, 3, "wolf"), (59, 0.012, 4, "gazelle")]
fields["environments"] = []
for e, (seed, freq, octv, roam) in enumerate(LANDS):
    kids = [{"id": "terrain%d" % e, "name": "Terrain", "transform": {"position": [-150, 0, -150]},
             "components": [{"type": "Terrain", "fields": {"resolution": 129, "size": [300, 40, 300], "seed": seed,
                               "baseHeight": 0.04, "amplitude": 0.04, "frequency": freq, "octaves": octv, "seaLevel": 0}},
                            {"type": "TerrainCollider"}]}]
    for k in range(14):
        a = k * 2 * math.pi / 14 + e
        r = 85 + (k * 13 + e * 7) % 50
        s = 1.5 + (k * 7 + e) % 4
        # The ground is never above 3.2 m, so a rock reaching from below 0 always stands on it.
        kids.append({"prefab": "rock", "id": "rock%d_%d" % (e, k), "name": "Rock %d" % (k + 1),
                     "transform": {"position": [round(r * math.cos(a), 2), GROUND_TOP / 2, round(r * math.sin(a), 2)],
                                   "scale": [s, GROUND_TOP + s, s]}})
    for k in range(24):
        a = k * 2 * math.pi / 24 + e * 0.3 + 0.1
        r = 75 + (k * 17 + e * 5) % 60
        kids.append({"prefab": "tree", "id": "tree%d_%d" % (e, k), "name": "Tree %d" % (k + 1),
                     "transform": {"position": [round(r * math.cos(a), 2), 0, round(r * math.sin(a), 2)]}})
    roam_herd = herd("roam%d" % e, "Roaming Animals", roam, 25, ROAM_FROM, e + 20, active=True)
    kids.append(roam_herd)
    objs.append({"id": "land%d" % e, "name": "Landscape %d" % e, "active": e == 0, "children": kids})
    fields["environments"].append(ref("land%d" % e))

fields.update({
  "healthslider": ref("health", "Slider"),
  "main_menu": [ref("winPanel"), ref("failPanel"), ref("pausePanel")],
  "player": ref("player"),
  "totalcount": ref("totalcount", "Text"), "score": ref("score", "Text"), "countenemies": ref("countenemies", "Text"),
  "eneniescounter": ref("lioncounter", "Text"),
  "bonus": ref("bonus"), "gameplay": ref("controls"), "gameplayold": ref("hudOld"),
  "touchControlButtons": [ref("fire"), ref("zoom"), ref("switch"), ref("use"), ref("pauseButton")]})
def controller(fields):
    return {"id": "ctrl", "name": "GameController", "components": [{"type": "gamecontroller", "fields": fields},
        {"type": "LevelPauseKey", "fields": {"level": ref("ctrl", "gamecontroller")}},
        {"type": "LevelSummary", "fields": {"lines": [ref("winPanelSummary", "Text"), ref("failPanelSummary", "Text")]}}]}
objs.append(controller(fields))
# The level's own ad manager: the menu's is gone with the menu scene.
objs.append({"id": "ads", "name": "Ads", "components": [{"type": "DemoScripty"}]})
json.dump({"name": "hunt", "objects": objs}, open(P + "scenes/hunt.json", "w"), indent=1)

# The window test's level: the same HUD, panels and player on the first landscape's bare
# ground, and a player who bleeds to death within a second, so that its picture shows the
# fail panel as a player meets it. No animals, rocks or trees (their prefabs are not in the
# test's assets folder), no shot effects (nor theirs) and no ads.
TEST_ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "backend", "assets") + "/"
bare = [o for o in objs if o["id"].startswith("spot")]
land = next(o for o in objs if o["id"] == "land0")
ground = dict(land, children=[k for k in land["children"] if k["id"] == "terrain0"])
test_fields = {k: v for k, v in fields.items() if k not in ("enemies", "Loins", "environments")}
# Level 9 (the test's --level) shows landscape 1 and hides landscape 0.
test_fields["environments"] = [ref("noLand"), ref("land0")]
dying = [canvas, sun, player({"healthDrainPerSecond": 400}, effects=False)] + bare + [
    {"id": "noLand", "name": "No Landscape"}, ground, controller(test_fields)]
json.dump({"name": "dying", "objects": dying}, open(TEST_ASSETS + "scenes/dying.json", "w"), indent=1)

# The window test's scoped view: the same bare level with the loadout, where the built-in
# player takes the sniper rifle it carries and looks through the scope.
scoped = [canvas, sun, player(effects=False)] + bare + [{"id": "noLand", "name": "No Landscape"}, ground,
                                           controller(test_fields), loadout()]
json.dump({"name": "scoped", "objects": scoped}, open(TEST_ASSETS + "scenes/scoped.json", "w"), indent=1)
