"""The barricades of the game scene: every window and door of the combat halls and every window
of the base becomes a plank place (its slots, the player's zone inside, the zombies' zone outside, beside the barrier that
is already there), the five plank kinds with their smoke and debris, the plank manager, the
HUD's nail button, the plank shop zone in the base and its window with the row template.

    barricades.add_to_game(scene) changes the scene dict in place (after surfaces.py, so the
    zones keep no surface tag).

    python3 tools/scenegen/barricades.py    writes the kinds' shop icons to assets/ui/
"""

from __future__ import annotations

import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from scenegen.blocks import WALL_THICKNESS, barrier, node, rgba, vec, window_opening  # noqa: E402
from scenegen.ui import MIDDLE_LEFT, button, image, on_click, rect, text, widget_group  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]

TUTORIAL_PLACE = 11                 # the front door of level 1, where the main tutorial nails
TUTORIAL_OPENING = "Entrance_1_1"
PLANK_LENGTH = 2.3                  # one template per kind for every opening: overhangs a window
PLAYER_ZONE_DEPTH = 1.7             # how far into the hall the nail button is offered
ZOMBIE_ZONE_DEPTH = 0.8             # the zombies stop at the planks about a metre out
ZONE_HEIGHT = 2.2
ZOMBIE_ZONE_HEIGHT = 0.4
MANAGER = "/PlankManager"
TEMPLATES = MANAGER + "/Templates"

# The kinds, weakest first: board colour, height and thickness, the bands across it (x
# positions along the board), their colour, the debris, the shop icon's colour.
KINDS = [
    {"wood": "#7D7362", "h": 0.16, "t": 0.035, "bands": [], "band": None, "spots": "#4E4638",
     "debris": "Wood", "icon": (150, 135, 110)},
    {"wood": "#A8743F", "h": 0.20, "t": 0.045, "bands": [], "band": None, "spots": None,
     "debris": "Wood", "icon": (190, 130, 70)},
    {"wood": "#8E5A2C", "h": 0.22, "t": 0.05, "bands": [-0.85, 0.85], "band": "#3A3C40", "spots": None,
     "debris": "Wood", "icon": (160, 100, 50)},
    {"wood": "#9AA0A6", "h": 0.22, "t": 0.03, "bands": [-0.9, 0, 0.9], "band": "#5A5F66", "spots": None,
     "debris": "Metal", "icon": (170, 176, 182)},
    {"wood": "#59616A", "h": 0.26, "t": 0.05, "bands": [-0.95, -0.32, 0.32, 0.95], "band": "#C9A227",
     "spots": None, "debris": "Metal", "icon": (95, 105, 115)},
]


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _trigger(size, center, **extra) -> dict:
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(size), "center": vec(center), **extra}


# --- plank places ---------------------------------------------------------------------------

def _slot_count(name: str, index_in_level: int) -> int:
    if name == TUTORIAL_OPENING:
        return 3
    if name.startswith("Entrance_"):
        return 4
    # The side windows are the narrow ones of a hall: two planks; the rest three.
    return 2 if index_in_level >= 5 else 3


def _slots(width: float, height: float, count: int) -> list:
    """Planks across the opening, just inside the wall, top to bottom, tilted a little either
    way; wide openings get steeper diagonals so the boards still reach the jambs."""
    slots = []
    z = -(WALL_THICKNESS / 2 + 0.06)
    steep = width > PLANK_LENGTH - 0.3
    for i in range(count):
        f = 0.5 if count == 1 else i / (count - 1)
        y = (0.32 - 0.64 * f) * height
        tilt = (22 if steep else 6 + 3 * (i % 2)) * (1 if i % 2 == 0 else -1)
        slots.append(node(f"Slot_{i + 1}", [0, y, z], [0, 0, tilt]))
    return slots


def _place(marker: dict, barrier: dict, place_index: int, count: int, level_path: str) -> list:
    """The place and its zombie zone, children of the opening's marker (which faces out)."""
    name = marker["name"]
    width, height, _ = barrier["components"][0]["size"]
    marker_y = marker["transform"]["position"][1]
    place_path = f"{level_path}/{name}/PlankPlace_{name}"
    slots = _slots(width, height, count)
    # The player stands on the hall's floor (0.1), the zombies on the ground outside (0).
    inside = _trigger([width + 1.2, ZONE_HEIGHT, PLAYER_ZONE_DEPTH],
                      [0, 0.1 + ZONE_HEIGHT / 2 - marker_y, -(WALL_THICKNESS / 2 + PLAYER_ZONE_DEPTH / 2)])
    # The zombies' zone is a slab at their feet: it meets a zombie's capsule and shins, not every
    # bone of the crowd that stands in it all wave long.
    outside = _trigger([width + 0.4, ZOMBIE_ZONE_HEIGHT, ZOMBIE_ZONE_DEPTH],
                       [0, 0.05 + ZOMBIE_ZONE_HEIGHT / 2 - marker_y, WALL_THICKNESS / 2 + ZOMBIE_ZONE_DEPTH / 2])
    place = node(f"PlankPlace_{name}", layer=0, components=[inside, {
        "type": "PlankPlace", "placeIndex": place_index, "smokeTemplate": f"@{TEMPLATES}/PlankSmoke",
        "plankPlaces": [{"plankPlace": f"@{place_path}/{s['name']}", "onPlace": False} for s in slots]}],
        children=slots)
    zone = node(f"PlankZombie_{name}", layer=0, components=[outside, {
        "type": "PlankZombie", "plankPlace": f"@{place_path}:PlankPlace"}])
    # Where a player stands to nail, facing the opening (for the bot, tests and the tutorial).
    stand = node(f"PlankStand_{name}", [0, 0.1 - marker_y, -(WALL_THICKNESS / 2 + 1.0)])
    return [place, zone, stand]


def _base_barriers(level: dict) -> None:
    """The base's windows get their barriers here (the base has none of its own). Its doors do
    not take planks: no zombie comes to the base, so planks nailed across the gun shop's or the
    garage's door would shut the player out for the rest of the run."""
    for marker in _find(level["children"], "Openings")["children"]:
        if marker["name"].startswith("Window_0_"):
            marker.setdefault("children", []).append(barrier(window_opening(marker["name"], 0)))


def _places(objects: list) -> None:
    for level in objects:
        lname = level.get("name", "")
        if not lname.startswith("Level_"):
            continue
        k = int(lname.split("_")[1])
        if k == 0:
            _base_barriers(level)
        openings = _find(level["children"], "Openings")
        for j, marker in enumerate(openings["children"], start=1):
            barriers = [c for c in marker.get("children", []) if c["name"] == f"Barrier_{marker['name']}"]
            if not barriers:
                continue
            index = TUTORIAL_PLACE if marker["name"] == TUTORIAL_OPENING else 100 * k + j
            marker["children"] += _place(marker, barriers[0], index, _slot_count(marker["name"], j),
                                         f"/{lname}/Openings")


# --- plank kinds and effects ------------------------------------------------------------------

def _box_part(name, pos, scale, color) -> dict:
    return node(name, pos, None, scale, components=[{"type": "MeshRenderer", "mesh": "box",
                                                     "material": {"color": color}}])


def _plank_template(kind: int, look: dict) -> dict:
    """One kind: a board along x with its bands, tagged "Plank", colliding only once nailed."""
    L, h, t = PLANK_LENGTH, look["h"], look["t"]
    parts = [_box_part("Wood", [0, 0, 0], [L, h, t], look["wood"])]
    for n, x in enumerate(look["bands"], start=1):
        parts.append(_box_part(f"Band_{n}", [x, 0, 0], [0.08, h + 0.02, t + 0.016], look["band"]))
    if look["spots"]:
        for n, x in enumerate((-0.6, 0.35, 0.8), start=1):
            parts.append(_box_part(f"Rot_{n}", [x, 0.02 * (n % 2), 0], [0.22, h * 0.6, t + 0.006], look["spots"]))
    corners = [[sx * L / 2, sy * h / 2, sz * t / 2] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    return node(f"Plank_{kind}", tag="Plank", layer=0, active=False, components=[
        {"type": "PlankDamage", "plankID": kind, "destroyEffect": f"@{TEMPLATES}/PlankDebris{look['debris']}"},
        {"type": "MeshCollider", "vertices": [vec(c) for c in corners], "enabled": False},
    ], children=parts)


def _burst(name: str, color, *, count: int, life: float, speed: float, size: float, end_size: float,
           gravity: float, spread: float, clip: str) -> dict:
    return node(name, layer=0, active=False, components=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.3, "emissionRate": 0,
         "burstCount": count, "maxParticles": count + 8, "startLifetime": life, "startSpeed": speed,
         "startSize": size, "endSize": end_size, "startColor": color,
         "endColor": [color[0], color[1], color[2], 0], "gravityModifier": gravity, "spreadAngle": spread,
         "additive": False},
        {"type": "AudioSource", "clip": clip, "playOnAwake": True, "spatialBlend": 1},
    ])


def _manager() -> dict:
    templates = [_plank_template(k, s) for k, s in enumerate(KINDS)] + [
        _burst("PlankSmoke", [0.78, 0.76, 0.72, 0.7], count=14, life=0.9, speed=0.8, size=0.25, end_size=0.7,
               gravity=-0.05, spread=180, clip="plank_nail"),
        _burst("PlankDebrisWood", [0.55, 0.38, 0.2, 1], count=24, life=0.9, speed=3.5, size=0.09, end_size=0.05,
               gravity=1.0, spread=70, clip="plank_break"),
        _burst("PlankDebrisMetal", [0.6, 0.62, 0.65, 1], count=20, life=0.8, speed=4.0, size=0.07, end_size=0.04,
               gravity=1.0, spread=70, clip="plank_break"),
    ]
    kinds = [{"plankTemplate": f"@{TEMPLATES}/Plank_{k}", "image": f"icon_plank_{k}"} for k in range(len(KINDS))]
    return node("PlankManager", components=[{"type": "PlankManager", "planks": kinds}],
                children=[node("Templates", [0, -100, 0], children=templates)])


# --- the HUD and the plank shop ---------------------------------------------------------------

def _nail_button() -> dict:
    """Hidden until the player stands at a place with a free slot; the places fill its label."""
    b = button("NailButton", "Nail", rect((1, 0), pivot=(1, 0), pos=(-80, 560), size=(260, 130)),
               color="#B5772E", font_size=48, extra=[widget_group(0, False, False)])
    b["children"][0]["name"] = "NailText"
    return b


def _row_template(window: str) -> dict:
    row = f"{window}/PlankItem"
    return node("PlankItem", active=False, components=[
        rect((0.5, 1), pivot=(0.5, 1), size=(1360, 124)),
        {"type": "Image", "color": rgba("#FFFFFF", 0.06)},
        {"type": "GUIPlanksCollector", "iconImage": f"@{row}/Icon:Image", "nameText": f"@{row}/Name:Text",
         "healthText": f"@{row}/Health:Text", "priceText": f"@{row}/Price:Text",
         "upgradeButton": f"@{row}/BuyButton:Button", "useButton": f"@{row}/UseButton:Button",
         "buyText": f"@{row}/BuyButton/BuyText:Text", "useText": f"@{row}/UseButton/UseText:Text"}], children=[
        image("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(100, 100)), rgba("#FFFFFF", 1)),
        text("Name", "", rect((0, 0.5), pivot=(0, 0.5), pos=(136, 20), size=(560, 56)), font_size=44,
             alignment=MIDDLE_LEFT, wrap=False),
        text("Health", "", rect((0, 0.5), pivot=(0, 0.5), pos=(136, -30), size=(560, 44)), font_size=32,
             color="#C8C8C8", alignment=MIDDLE_LEFT, wrap=False),
        text("Price", "", rect((0, 0.5), pivot=(0, 0.5), pos=(720, 0), size=(260, 60)), font_size=44,
             color="#FFD34D", alignment=MIDDLE_LEFT, wrap=False),
        _labelled("BuyButton", "BuyText", "Buy", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(300, 96)),
                  "#8C1E1E"),
        _labelled("UseButton", "UseText", "Use", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(300, 96)),
                  "#2E7D32"),
    ])


def _labelled(name: str, label_name: str, label: str, r: dict, color: str, clicks=None) -> dict:
    b = button(name, label, r, color=color, font_size=44, clicks=clicks)
    b["children"][0]["name"] = label_name
    return b


def _shop_window() -> dict:
    path = "/Canvas/PlankShopWindow"
    window = image("PlankShopWindow", rect((0.5, 0.5), size=(1500, 1000)), rgba("#14141A", 0.96), extra=[
        {"type": "Animator", "controller": "window", "unscaledTime": True}, widget_group(),
        {"type": "GUIPlanksShop", "content": f"@{path}/PlankList:RectTransform", "plankItem": f"@{path}/PlankItem"},
    ], children=[
        text("PlankShopText", "Planks upgrade", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-80, 90)),
             font_size=60),
        node("PlankList", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(1360, 680)),
                                      {"type": "VerticalLayoutGroup", "spacing": 12,
                                       "childForceExpandHeight": False}]),
        _row_template(path),
        _labelled("PlankShopClose", "CloseText", "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(360, 96)),
                  "#8C1E1E", clicks=[on_click("@PlankShopZone", "PlankShop", "CloseShop")]),
    ])
    window["active"] = False
    return window


def _shop_zone(objects: list) -> None:
    """In front of the plank shop's counter in the base, where the player walks up to it."""
    base = _find(objects, "Level_0")
    shop = _find(base["children"], "PlankShop")
    shop["children"].append(node("PlankShopZone", [16, 1.2, 15.6], layer=0, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [5, ZONE_HEIGHT, 3]},
        {"type": "PlankShop", "shopButton": "@/Canvas/ShopButton:Button", "shopObject": "@/Canvas/PlankShopWindow"}]))


def _hud(objects: list) -> None:
    canvas = _find(objects, "Canvas")
    kids = canvas["children"]
    shop_button = _find(kids, "ShopButton")
    if not any(c.get("type") == "Button" for c in shop_button["components"]):
        shop_button["components"].append({"type": "Button"})
    # The nail button beside the other controls (over the look pad); the window with the others.
    kids.insert(kids.index(shop_button) + 1, _nail_button())
    kids.insert(kids.index(_find(kids, "LevelShopWindow")) + 1, _shop_window())
    gui = next(c for c in _find(objects, "GUIManager")["components"] if c["type"] == "GUIManager")
    controls = gui["playerControls"]
    controls.insert(controls.index("@/Canvas/ShopButton") + 1, "@/Canvas/NailButton")
    gui["panels"].append("@/Canvas/PlankShopWindow")


def add_to_game(scene: dict) -> None:
    objects = scene["objects"]
    _places(objects)
    _shop_zone(objects)
    _hud(objects)
    objects.append(_manager())


# --- shop icons -----------------------------------------------------------------------------

def _icon_rects(kind: int) -> list:
    """Two crossed boards, the stronger kinds with bands (x0, y0, x1, y1 in 0 … 64)."""
    boards = [(4, 18, 60, 28), (4, 36, 60, 46)]
    bands = [(14, 15, 19, 49), (45, 15, 50, 49)] if kind >= 2 else []
    if kind >= 4:
        bands.append((30, 15, 34, 49))
    return boards + bands


def main() -> None:
    from weapon_assets import png
    ui = REPO / "assets" / "ui"
    ui.mkdir(exist_ok=True)
    for k, look in enumerate(KINDS):
        png(ui / f"icon_plank_{k}.png", _icon_rects(k), fg=look["icon"])


if __name__ == "__main__":
    main()
