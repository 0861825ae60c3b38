#!/usr/bin/env python3
# Writes the flight scene (assets/scenes/flight.json) and its height map
# (assets/terrain/flight.png). The land: a valley running north from the helipad
# between high hills, the sea to the south. The valley is wide enough for a turn at
# cruise speed and its floor stays well below 100 m above the pad.
import json, math, os, struct, sys, zlib
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_ui
A = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets") + "/"

# ---- terrain --------------------------------------------------------------------
N = 257                   # samples per side
SIZE = 4000.0             # metres per side, centred on the pad
LOW, HIGH = -30.0, 200.0  # world heights of black and white
PAD = (0.0, 0.0)          # x, z of the pad's centre
PAD_GROUND = 12.0

def smooth(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)

def height(x, z):
    floor = PAD_GROUND + 0.012 * max(0.0, z)                      # rises gently northwards
    floor -= 0.06 * max(0.0, -500.0 - z)                          # down to the sea in the south
    floor += 3.0 * math.sin(x / 97.0) * math.sin(z / 131.0)       # low swells on the floor
    centre = 120.0 * math.sin(z / 700.0)                          # the valley meanders
    side = abs(x - centre)
    hills = 170.0 * smooth(950.0, 1500.0, side)
    hills *= 0.75 + 0.25 * math.sin(z / 230.0 + x / 310.0)
    h = floor + hills
    # The pad stands on level ground.
    d = math.hypot(x - PAD[0], z - PAD[1])
    w = smooth(40.0, 120.0, d)
    return PAD_GROUND * (1 - w) + h * w

def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + b"".join(struct.pack(">H", v) for v in row) for row in rows)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 16, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)

corner = (PAD[0] - SIZE / 2, PAD[1] - SIZE / 2)
step = SIZE / (N - 1)
rows = []
for r in range(N):             # the top row is the far (+z) edge
    iz = N - 1 - r
    row = []
    for ix in range(N):
        hgt = height(corner[0] + ix * step, corner[1] + iz * step)
        row.append(int(round(65535 * min(1.0, max(0.0, (hgt - LOW) / (HIGH - LOW))))))
    rows.append(row)
write_png(A + "terrain/flight.png", N, N, rows)

# ---- scene ----------------------------------------------------------------------
TERRAIN_LAYER = 8
WATER_LAYER = 4    # the sea: ground to the rotor, the skids and the height readout alike
GROUND_LAYERS = [TERRAIN_LAYER, WATER_LAYER]
def ref(i, c=None):
    r = {"ref": i}
    if c: r["component"] = c
    return r
def mesh(shape, colour):
    return {"type": "MeshRenderer", "fields": {"shape": shape, "color": colour}}
def obj(i, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, name=None):
    o = {"id": i, "name": name or i, "transform": {"position": list(pos)}}
    if rot: o["transform"]["rotation"] = list(rot)
    if scale: o["transform"]["scale"] = list(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

BODY = [0.95, 0.62, 0.12]
DARK = [0.15, 0.15, 0.17]
GLASS = [0.35, 0.55, 0.7]
SKID_Y = -1.2      # bottom of the skids below the helicopter's origin, less half their height
REST = PAD_GROUND + 0.5 + 1.25   # origin height standing on the pad (pad top + skids)

def blade_pair(prefix, length, width, axis_along):
    # Two crossed blades; the pair turns with its parent.
    a = [width, 0.06, length] if axis_along == "z" else [0.06, length, width]
    b = [length, 0.06, width] if axis_along == "z" else [0.06, width, length]
    return [obj(prefix + "BladeA", scale=a, comps=[mesh("Box", DARK)]),
            obj(prefix + "BladeB", scale=b, comps=[mesh("Box", DARK)])]

cockpit = [
    obj("LeftPedal", (-0.25, -0.6, 1.9), scale=(0.12, 0.05, 0.25), comps=[mesh("Box", DARK)]),
    obj("RightPedal", (0.25, -0.6, 1.9), scale=(0.12, 0.05, 0.25), comps=[mesh("Box", DARK)]),
    obj("PilotCyclic", (0.35, -0.3, 1.3), scale=(0.04, 0.6, 0.04), comps=[mesh("Cylinder", DARK)]),
    obj("CopilotCyclic", (-0.35, -0.3, 1.3), scale=(0.04, 0.6, 0.04), comps=[mesh("Cylinder", DARK)]),
    obj("PilotCollective", (0.6, -0.45, 1.0), rot=(-20, 0, 0), scale=(0.04, 0.04, 0.6), comps=[mesh("Box", DARK)]),
    obj("CopilotCollective", (-0.1, -0.45, 1.0), rot=(-20, 0, 0), scale=(0.04, 0.04, 0.6), comps=[mesh("Box", DARK)]),
]
seats = [
    obj("EmptyCenterOfMass", (0, 0, 0)),
    obj("PilotSeat", (0.35, 0.1, 1.2)),
    obj("CopilotSeat", (-0.35, 0.1, 1.2)),
    obj("CargoBay", (0, -0.3, -0.6)),
    obj("MainTank", (0, 0.4, -0.9)),
    obj("AuxTank", (0, -0.2, -0.2)),
]
shape = [
    obj("Fuselage", (0, 0, 0.4), scale=(2.0, 2.2, 4.2), comps=[mesh("Sphere", BODY)]),
    obj("Canopy", (0, 0.3, 1.7), scale=(1.5, 1.2, 1.6), comps=[mesh("Sphere", GLASS)]),
    obj("TailBoom", (0, 0.5, -4.3), scale=(0.35, 0.35, 5.5), comps=[mesh("Box", BODY)]),
    obj("Fin", (0, 1.2, -6.9), rot=(-15, 0, 0), scale=(0.12, 1.5, 0.8), comps=[mesh("Box", BODY)]),
    obj("Mast", (0, 1.45, 0), scale=(0.25, 0.7, 0.25), comps=[mesh("Cylinder", DARK)]),
]
# Landing skids: the only colliders that reach the ground; the fuselage box is for
# what else it may hit.
skids = [
    obj("LeftSkid", (-1.1, SKID_Y, 0.3), comps=[mesh("Box", DARK), {"type": "BoxCollider", "fields": {"size": [0.12, 0.1, 3.2]}}],
        scale=(0.12, 0.1, 3.2)),
    obj("RightSkid", (1.1, SKID_Y, 0.3), comps=[mesh("Box", DARK), {"type": "BoxCollider", "fields": {"size": [0.12, 0.1, 3.2]}}],
        scale=(0.12, 0.1, 3.2)),
    obj("Cabin", (0, 0, 0.4), comps=[{"type": "BoxCollider", "fields": {"size": [1.8, 1.8, 3.8]}}]),
]
# Where it meets the ground: the skids' toes and heels (their bottoms), and for the crash
# rule also the nose, the end of the tail boom and the lowest tip of the tail rotor.
SKID_BOTTOM = SKID_Y - 0.05
skid_points = [
    obj("LeftSkidToe", (-1.1, SKID_BOTTOM, 1.9)), obj("LeftSkidHeel", (-1.1, SKID_BOTTOM, -1.3)),
    obj("RightSkidToe", (1.1, SKID_BOTTOM, 1.9)), obj("RightSkidHeel", (1.1, SKID_BOTTOM, -1.3)),
]
other_points = [obj("Nose", (0, 0, 2.5)), obj("TailEnd", (0, 0.33, -7.05)),
                obj("TailRotorLow", (0.3, 0.0, -6.9))]
# The flight model takes its frame from the hubs, which stay put; the blades under
# them are what turns.
rotors = [
    obj("MainRotorHub", (0, 1.85, 0), children=[
        obj("MainRotor", children=blade_pair("Main", 10.2, 0.3, "z"))]),
    obj("TailRotorHub", (0.3, 0.9, -6.9), children=[
        obj("TailRotor", children=blade_pair("Tail", 1.8, 0.15, "x"))]),
]
sounds = [
    obj("EngineSound", (0, 0.8, -0.8), comps=[{"type": "EngineSound"},
        {"type": "AudioSource", "fields": {"clip": "engine", "loop": True, "playOnAwake": False}}]),
    obj("RotorSound", (0, 1.85, 0), comps=[{"type": "RotorSound"},
        {"type": "AudioSource", "fields": {"clip": "rotor", "loop": True, "playOnAwake": False}}]),
]
T = lambda i: ref(i, "Transform")
SKID_POINTS = [T(o["id"]) for o in skid_points]
ALL_POINTS = SKID_POINTS + [T(o["id"]) for o in other_points]
heli = obj("Helicopter", (PAD[0], REST, PAD[1]), comps=[
    {"type": "HelicopterSetup"},
    {"type": "RigidBody", "fields": {"mass": 2100}},
    {"type": "RigidBodyController", "fields": {
        "emptyCenterOfMass": T("EmptyCenterOfMass"), "pilotPosition": T("PilotSeat"),
        "copilotPosition": T("CopilotSeat"), "cargoPosition": T("CargoBay"),
        "inertiaTensor": [6000, 7000, 3000]}},
    {"type": "FuelController", "fields": {"fuelTanks": [
        {"fuelQuantity": 800, "fuelCapacity": 1000, "fuelTankPosition": T("MainTank")},
        {"fuelQuantity": 300, "fuelCapacity": 400, "fuelTankPosition": T("AuxTank")}]}},
    {"type": "EngineController", "fields": {"engineRunningAtLoad": True}},
    {"type": "EngineKeys"},
    {"type": "FlightControlsPositionController", "fields": {
        "leftPedals": [T("LeftPedal")], "rightPedals": [T("RightPedal")],
        "cyclicSticks": [T("PilotCyclic"), T("CopilotCyclic")],
        "collectiveLevers": [T("PilotCollective"), T("CopilotCollective")]}},
    {"type": "FlightControlsPhysicsController", "fields": {
        "mainRotorTransform": T("MainRotorHub"), "tailRotorTransform": T("TailRotorHub"),
        "terrainLayers": GROUND_LAYERS}},
    {"type": "RotorRotator", "fields": {"mainRotor": T("MainRotor"), "tailRotor": T("TailRotor")}},
    {"type": "SoundController"},
    {"type": "StabilityAssist"},
    {"type": "Skids", "fields": {"contactPoints": SKID_POINTS, "groundLayers": GROUND_LAYERS}},
    {"type": "CrashDetector", "fields": {"contactPoints": ALL_POINTS, "groundLayers": GROUND_LAYERS,
        "waterLayers": [WATER_LAYER]}},
    {"type": "RotorDust", "fields": {"flightControls": ref("Helicopter", "FlightControlsPhysicsController"),
        "dust": ref("RotorDustCloud", "ParticleSystem")}},
], children=shape + cockpit + seats + skids + skid_points + other_points + rotors + sounds + [
    # Placed on the ground under the hub by RotorDust every frame; its specks stay where
    # they were blown, not with the helicopter.
    obj("RotorDustCloud", comps=[{"type": "ParticleSystem", "fields": {
        "maxParticles": 240, "emitting": False, "lifetime": 2.2, "lifetimeJitter": 0.5,
        "startSpeed": 7, "speedJitter": 0.6, "spreadAngle": 80, "shapeRadius": 2.5,
        "gravityFactor": 0.08, "drag": 1.4, "startSize": 0.6, "endSize": 3.5,
        "startColor": [0.62, 0.55, 0.42, 0.45], "endColor": [0.66, 0.6, 0.5, 0]}}])])

terrain = {"id": "Terrain", "name": "Terrain", "layer": TERRAIN_LAYER,
    "transform": {"position": [corner[0], LOW, corner[1]]},
    "components": [{"type": "Terrain", "fields": {"heightmap": "terrain/flight.png",
        "size": [SIZE, HIGH - LOW, SIZE], "seaLevel": 0}}, {"type": "TerrainCollider"}]}
# The water the renderer draws at sea level is solid: slabs whose tops are y = 0 over the
# south, as far north as the land anywhere dips to the water. Three slabs rather than one,
# because a ray finds the face of a box some kilometres wide centimetres off; and none
# under the valley, where every downward ray would have to test them too. Slippery, as
# water is.
SEA_DEPTH = 20.0
SEA_SLABS = 3      # side by side along x
def sea_tiles():
    shore = max(z for z in range(int(corner[1]), int(corner[1] + SIZE), 25)
                if any(height(x, z) < 1.0 for x in range(int(corner[0]), int(corner[0] + SIZE), 25)))
    north = math.ceil((shore + 50) / 100.0) * 100   # a little past the last wet sample
    depth = north - corner[1]
    width = SIZE / SEA_SLABS
    return [{"id": "Sea_%d" % i, "name": "Sea_%d" % i, "layer": WATER_LAYER,
             "transform": {"position": [corner[0] + (i + 0.5) * width, -SEA_DEPTH / 2,
                                        corner[1] + depth / 2]},
             "components": [{"type": "BoxCollider", "fields": {
                 "size": [width, SEA_DEPTH, depth], "material": {"friction": 0.05}}}]}
            for i in range(SEA_SLABS)]
sea = {"id": "Sea", "name": "Sea", "layer": WATER_LAYER, "children": sea_tiles()}
# The pad object is not scaled, so its 20 x 1 x 20 collider is in metres; the visible
# slab is a scaled child.
WHITE = [0.95, 0.95, 0.95]
pad = obj("Helipad", (PAD[0], PAD_GROUND, PAD[1]),
    comps=[{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}], children=[
        obj("PadSurface", scale=(20, 1, 20), comps=[mesh("Box", [0.55, 0.55, 0.58])]),
        obj("PadMarkH", (0, 0.51, 0), scale=(6, 0.02, 1.2), comps=[mesh("Box", WHITE)]),
        obj("PadMarkL", (-2.4, 0.51, 0), scale=(1.2, 0.02, 7), comps=[mesh("Box", WHITE)]),
        obj("PadMarkR", (2.4, 0.51, 0), scale=(1.2, 0.02, 7), comps=[mesh("Box", WHITE)])])
pad["layer"] = TERRAIN_LAYER
# A windsock east of the pad, on the right of the view from behind the helicopter.
windsock = obj("Windsock", (PAD[0] + 14, PAD_GROUND, PAD[1] + 12), children=[
    obj("Pole", (0, 2.5, 0), scale=(0.12, 5, 0.12), comps=[mesh("Cylinder", WHITE)]),
    obj("Sock", (0.9, 4.6, 0), scale=(1.8, 0.5, 0.5), comps=[mesh("Box", [1, 0, 0])])])

# The readout at the top left and a reminder of the keys at the bottom.
def rect(i, pos, size, amin, comps, children=None):
    o = {"id": i, "name": i, "transform": {"type": "RectTransform", "position": [pos[0], pos[1], 0],
         "fields": {"anchorMin": list(amin), "anchorMax": list(amin), "sizeDelta": list(size)}},
         "components": comps}
    if children: o["children"] = children
    return o
canvas = {"id": "Canvas", "name": "Canvas", "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay",
        "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}}],
    "children": [
        # On a dark plate with a shadow: the sky behind it is the brightest part of the view.
        rect("ReadoutPlate", (308, -60), (600, 104), (0, 1), [scene_ui.image(scene_ui.CARD[:3] + [0.55], radius=12,
                                                                         outline=scene_ui.LINE, hits=False)]),
        rect("Readout", (400, -75), (760, 120), (0, 1), [
            {"type": "Text", "fields": {"text": "", "fontSize": 22, "shadow": True}},
            {"type": "FlightReadout", "fields": {"helicopter": ref("Helicopter"),
                "text": ref("Readout", "Text"), "groundLayers": GROUND_LAYERS}}]),
        rect("Keys", (0, 24), (1240, 30), (0.5, 0), [
            {"type": "Text", "fields": {"text": "W/S collective   arrows cyclic   A/D pedals   T assist   I start engine   O stop engine   Esc pause",
                                        "fontSize": 18, "alignment": "LowerCenter", "shadow": True}}]),
    ]}
# Escape stops the flight under a panel: back to it, or home to the menu.
pause = scene_ui.canvas("PausePanel", [
    scene_ui.stretch("PauseDim", comps=[scene_ui.image(scene_ui.DIM)]),
    scene_ui.card("PauseCard", (420, 300), scene_ui.header("Pause", "Paused", y=90) + [
        scene_ui.button("Resume", "Resume", [scene_ui.call("Pause", "PauseMenu", "resume")], pos=(0, 0), primary=True, first=True),
        scene_ui.button("Home", "Home", [scene_ui.call("Pause", "PauseMenu", "home")], pos=(0, -80))])],
    order=10, modal=True, active=False)
pauser = {"id": "Pause", "name": "Pause", "components": [{"type": "PauseMenu", "fields": {
    "panel": ref("PausePanel"), "hideWhilePaused": [ref("Readout"), ref("Keys")]}}]}
# A crash stops the flight under a panel that says what happened: Restart (or R) from the
# pad, or Home. The readout stays up with the figures of the moment it happened.
crash = scene_ui.canvas("CrashPanel", [
    scene_ui.stretch("CrashDim", comps=[scene_ui.image(scene_ui.DIM)]),
    scene_ui.card("CrashCard", (760, 300), color=scene_ui.SOLID_CARD, children=[
        scene_ui.text("CrashTitle", "Flight over", pos=(0, 95), size=(700, 50), font=36, bold=True),
        scene_ui.text("CrashMessage", "", pos=(0, 40), size=(700, 32), font=24),
        scene_ui.text("CrashHint", "R restarts", pos=(0, 2), size=(700, 28), font=18, color=scene_ui.MUTED),
        scene_ui.button("CrashRestart", "Restart", [scene_ui.call("Crash", "CrashPanel", "restart")],
                        pos=(-115, -75), size=(200, 60), primary=True, first=True),
        scene_ui.button("CrashHome", "Home", [scene_ui.call("Crash", "CrashPanel", "home")],
                        pos=(115, -75), size=(200, 60))])],
    order=20, modal=True, active=False)
crasher = {"id": "Crash", "name": "Crash", "components": [{"type": "CrashPanel", "fields": {
    "detector": ref("Helicopter", "CrashDetector"), "panel": ref("CrashPanel"),
    "message": ref("CrashMessage", "Text"), "hideOnCrash": [ref("Keys"), ref("Pause")]}}]}

scene = {"name": "flight", "objects": [
    obj("Directional Light", rot=(50, -30, 0), comps=[{"type": "Light", "fields": {"type": "Directional", "intensity": 1}}]),
    terrain, sea, pad, windsock, heli,
    {"id": "Main Camera", "name": "Main Camera", "tag": "MainCamera",
     "transform": {"position": [PAD[0], REST + 5, PAD[1] - 16]},
     "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 5000}},
                    {"type": "AudioListener"},
                    {"type": "ChaseCamera", "fields": {"target": T("Helicopter")}}]},
    canvas, pause, pauser, crash, crasher,
]}
json.dump(scene, open(A + "scenes/flight.json", "w"), indent=1)
