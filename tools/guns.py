# The guns' shapes, written once: the hunting scene builds the models in the player's hands
# from these boxes and tubes, and the store draws each page's picture from the same parts
# seen from the side, so the gun bought is the gun held. Metres in the gun's own frame:
# z forward along the barrel, y up, the grip near the middle.

METAL = [0.24, 0.25, 0.28, 1]
BLACK = [0.09, 0.09, 0.1, 1]
WALNUT = [0.45, 0.27, 0.14, 1]
AMBER_WOOD = [0.7, 0.37, 0.14, 1]
TAN = [0.74, 0.64, 0.46, 1]
OLIVE = [0.34, 0.4, 0.22, 1]
BLUED = [0.2, 0.23, 0.3, 1]
SKIN = [0.86, 0.66, 0.5, 1]
SLEEVE = [0.24, 0.3, 0.2, 1]
FLASH = [1.0, 0.8, 0.3, 1]


def box(z, y, length, height, width, colour, tilt=0):
    """A block centred at (0, y, z), `tilt` degrees nose-down about x."""
    return {"shape": "Box", "z": z, "y": y, "length": length, "height": height, "width": width,
            "colour": colour, "tilt": tilt}


def tube(z, y, length, across, colour):
    """A barrel, a magazine tube or a scope along z."""
    return {"shape": "Cylinder", "z": z, "y": y, "length": length, "height": across, "width": across,
            "colour": colour, "tilt": 0}


# Each gun: its parts, where the muzzle is (z, y), and where the front hand holds it (z, y).
GUNS = {
    "rifle": {"parts": [
        box(0.0, 0.0, 0.24, 0.075, 0.06, METAL),
        tube(0.4, 0.015, 0.56, 0.032, METAL),
        box(0.18, -0.02, 0.3, 0.06, 0.06, WALNUT),
        box(-0.3, -0.035, 0.38, 0.09, 0.055, WALNUT, -5),
        box(-0.07, -0.075, 0.05, 0.1, 0.045, WALNUT, 15)],
        "muzzle": (0.69, 0.015), "front": (0.18, -0.05)},
    "shotgun": {"parts": [
        box(0.0, 0.0, 0.22, 0.09, 0.07, BLUED),
        tube(0.36, 0.02, 0.52, 0.05, BLUED),
        tube(0.3, -0.03, 0.4, 0.036, BLUED),
        box(0.28, -0.035, 0.17, 0.065, 0.07, AMBER_WOOD),
        box(-0.28, -0.035, 0.34, 0.1, 0.06, AMBER_WOOD, -6),
        box(-0.07, -0.075, 0.05, 0.1, 0.05, AMBER_WOOD, 15)],
        "muzzle": (0.63, 0.02), "front": (0.28, -0.07)},
    "ak47": {"parts": [
        box(0.0, 0.0, 0.3, 0.08, 0.06, BLACK),
        tube(0.34, 0.01, 0.34, 0.03, BLACK),
        box(0.22, 0.05, 0.2, 0.025, 0.03, BLACK),
        box(0.2, -0.005, 0.18, 0.07, 0.065, AMBER_WOOD),
        box(0.07, -0.13, 0.07, 0.19, 0.04, BLACK, -18),
        box(-0.3, -0.025, 0.3, 0.09, 0.05, AMBER_WOOD, -4),
        box(-0.09, -0.08, 0.05, 0.1, 0.045, AMBER_WOOD, 15)],
        "muzzle": (0.52, 0.01), "front": (0.2, -0.045)},
    "m4": {"parts": [
        box(0.0, 0.0, 0.28, 0.08, 0.06, BLACK),
        box(0.0, 0.065, 0.18, 0.03, 0.03, BLACK),
        box(0.21, 0.0, 0.2, 0.075, 0.07, TAN),
        tube(0.39, 0.005, 0.2, 0.026, BLACK),
        box(0.05, -0.115, 0.06, 0.15, 0.035, BLACK, -5),
        box(-0.19, 0.0, 0.12, 0.032, 0.032, BLACK),
        box(-0.31, -0.015, 0.16, 0.075, 0.05, TAN),
        box(-0.08, -0.08, 0.05, 0.1, 0.045, TAN, 15)],
        "muzzle": (0.5, 0.005), "front": (0.21, -0.045)},
    "sniper": {"parts": [
        box(0.0, 0.0, 0.3, 0.08, 0.06, BLACK),
        tube(0.56, 0.015, 0.74, 0.036, BLACK),
        box(0.24, -0.025, 0.34, 0.06, 0.065, OLIVE),
        box(-0.34, -0.04, 0.42, 0.12, 0.06, OLIVE, -3),
        tube(0.03, 0.09, 0.36, 0.064, BLACK),
        box(0.03, 0.055, 0.05, 0.03, 0.03, BLACK),
        box(0.03, -0.06, 0.08, 0.05, 0.045, BLACK),
        box(-0.09, -0.085, 0.05, 0.1, 0.045, OLIVE, 15)],
        "muzzle": (0.93, 0.015), "front": (0.24, -0.06)},
}


def picture_parts(gun, scale):
    """The gun from its right side as flat plates: (x, y, width, height, colour, turn)."""
    out = []
    for p in GUNS[gun]["parts"]:
        out.append((p["z"] * scale, p["y"] * scale, p["length"] * scale, p["height"] * scale, p["colour"],
                    p["tilt"]))
    return out
