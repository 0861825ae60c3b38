# The look of Wildshot's menus and panels, shared by the scene writers: one palette,
# one way to make a panel, a card, a button or a line of text, so every screen matches.
# Positions are canvas units of a 1280 x 720 layout that scales with the window's height.

INK = [0.06, 0.07, 0.06, 1]          # text on light plates
CREAM = [1.0, 0.96, 0.88, 1]         # text on dark plates, titles
MUTED = [0.80, 0.80, 0.74, 1]        # secondary lines
AMBER = [0.95, 0.63, 0.16, 1]        # the accent: the main action, the title's rule
CARD = [0.07, 0.09, 0.08, 0.86]      # panels and cards over the world
SOLID_CARD = [0.07, 0.09, 0.08, 0.97]  # a question over a panel, which must not show through
PLATE = [0.17, 0.21, 0.19, 0.95]     # ordinary buttons
DIM = [0.0, 0.0, 0.0, 0.55]          # under a question that takes the whole screen
LINE = [1, 1, 1, 0.16]               # hairline outlines


def ref(i, c=None):
    r = {"ref": i}
    if c:
        r["component"] = c
    return r


def call(target, component, method, arg=None):
    c = {"target": ref(target, component), "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def ui(i, name=None, pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None,
       comps=None, children=None, active=True):
    fields = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "sizeDelta": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    o = {"id": i, "name": name or i, "active": active,
         "transform": {"type": "RectTransform", "position": [pos[0], pos[1], 0], "fields": fields},
         "components": comps or []}
    if children:
        o["children"] = children
    return o


def stretch(i, name=None, comps=None, children=None, active=True):
    """Covers its parent."""
    return ui(i, name, size=(0, 0), amin=(0, 0), amax=(1, 1), comps=comps, children=children,
              active=active)


def image(color, radius=0, outline=None, width=2, hits=True):
    f = {"color": color}
    if not hits:
        f["raycastTarget"] = False
    if radius:
        f["cornerRadius"] = radius
    if outline:
        f["outlineColor"] = outline
        f["outlineWidth"] = width
    return {"type": "Image", "fields": f}


def text_comp(t, size=24, align="MiddleCenter", color=CREAM, bold=False, shadow=False):
    f = {"text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["bold"] = True
    if shadow:
        f["shadow"] = True
    return {"type": "Text", "fields": f}


def text(i, t, pos=(0, 0), size=(600, 40), amin=(0.5, 0.5), font=24, align="MiddleCenter",
         color=CREAM, bold=False, shadow=False, pivot=None):
    return ui(i, pos=pos, size=size, amin=amin, pivot=pivot,
              comps=[text_comp(t, font, align, color, bold, shadow)])


def canvas(i, children, order=0, modal=False, active=True):
    f = {"renderMode": "ScreenSpaceOverlay", "scaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": order}
    if modal:
        f["modal"] = True
    return {"id": i, "name": i, "active": active, "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "fields": f}], "children": children}


def button(i, label, calls, pos=(0, 0), size=(320, 64), amin=(0.5, 0.5), primary=False,
           font=26, name=None, extra=None, children=None, active=True, navigable=True,
           first=False):
    """A plate with a centred label; `calls` are its onClick bindings. `first`: the keys
    and the pad focus it first on its panel."""
    b = {"onClick": calls}
    if not navigable:
        b["navigation"] = "None"
    if first:
        b["focusFirst"] = True
    kids = [ui(i + "Label", "Label", size=size, comps=[
        text_comp(label, font, "MiddleCenter", INK if primary else CREAM, bold=primary)])]
    kids += children or []
    comps = [image(AMBER if primary else PLATE, radius=14, outline=None if primary else LINE),
             {"type": "Button", "fields": b}] + (extra or [])
    return ui(i, name or i, pos=pos, size=size, amin=amin, comps=comps, children=kids,
              active=active)


def card(i, size, children, pos=(0, 0), color=CARD, amin=(0.5, 0.5)):
    return ui(i, pos=pos, size=size, amin=amin, comps=[image(color, radius=22, outline=LINE)],
              children=children)


def header(i, title, subtitle=None, y=270):
    kids = [text(i + "Title", title, pos=(0, y), size=(1000, 64), font=48, bold=True, shadow=True)]
    if subtitle:
        kids.append(text(i + "Subtitle", subtitle, pos=(0, y - 48), size=(1000, 32), font=22,
                         color=MUTED, shadow=True))
    return kids


def question(i, title, line, buttons, active=False):
    """A confirmation over everything: it dims the screen and takes every press."""
    row = []
    for n, (label, calls, primary) in enumerate(buttons):
        x = (n - (len(buttons) - 1) / 2) * 220
        # The safe answer takes the keys' first focus: the last one offered.
        row.append(button(i + label.replace(" ", ""), label, calls, pos=(x, -60), size=(200, 60),
                          primary=primary, first=n == len(buttons) - 1))
    box = card(i + "Card", (560, 280), color=SOLID_CARD, children=[
        text(i + "Question", title, pos=(0, 70), size=(500, 50), font=36, bold=True),
        text(i + "Line", line, pos=(0, 18), size=(500, 32), font=22, color=MUTED)] + row)
    return canvas(i, [stretch(i + "Dim", comps=[image(DIM)]), box], order=20, modal=True,
                  active=active)
