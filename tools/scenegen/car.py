"""The car the player rebuilds in the base: the five part models on the car (switched off
until installed), the car manager with its part records, the trigger zone at the car that
opens the car-parts window, the window's list (row template, install button), the effect
shown when a part goes on, and the car-part piece template that zombies drop.

    car.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import box, cylinder, node, rgba, sphere  # noqa: E402
from scenegen.ui import MIDDLE_LEFT, MIDDLE_RIGHT, image, rect, stretch, text  # noqa: E402
import pickup_models  # noqa: E402

CAR = "/Level_0/Garage/Car"
WINDOW = "/Canvas/CarDetailsWindow"
PIECE = "/LootTemplates/CarDetailLoot"

# Per part (index = level serial number): the model's name, its pieces and the threshold
# step after a drop (minWave … maxWave − 1 completed waves).
PARTS = [
    ("Detail_Body", 1, 1, 2),
    ("Detail_Wheels", 3, 2, 4),
    ("Detail_Motor", 4, 2, 4),
    ("Detail_Battery", 4, 3, 5),
    ("Detail_Panel", 5, 3, 5),
]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _models() -> list:
    """What each part adds to the bare car (car space: front at +Z, wheels on the ground)."""
    body = node("Detail_Body", active=False, children=[
        box("Skirt_L", [-0.93, 0.45, 0], [0.06, 0.3, 3.6], "#C8641E", collider=False),
        box("Skirt_R", [0.93, 0.45, 0], [0.06, 0.3, 3.6], "#C8641E", collider=False),
        box("Hood", [0, 0.92, 1.45], [1.7, 0.04, 1.2], "#C8641E", collider=False),
        box("Spoiler", [0, 1.25, -2.0], [1.7, 0.06, 0.3], "#2B2B2B", collider=False),
        box("RoofRack", [0, 1.43, -0.3], [1.4, 0.05, 1.8], "#3A3A3A", collider=False),
    ])
    wheels = []
    for i, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        side = ("FL", "FR", "RL", "RR")[i]
        wheels.append(node(f"Tyre_{side}", [sx * 0.92, 0.4, sz * 1.35], [0, 0, 90], [0.8, 0.14, 0.8],
                           components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                        "material": {"color": rgba("#141414", 1)}}],
                           children=[node("Rim", [0, 0.3, 0], None, [0.55, 0.8, 0.55],
                                          components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                                       "material": {"color": rgba("#C9C9C9", 1)}}])]))
    motor = node("Detail_Motor", active=False, children=[
        box("Block", [0, 1.05, 1.3], [0.8, 0.3, 0.7], "#5A5A5A", collider=False),
        box("Intake", [0, 1.25, 1.3], [0.5, 0.12, 0.4], "#8A1E1E", collider=False),
        cylinder("Exhaust_L", [-0.7, 0.5, -2.25], 0.12, 0.3, "#9A9A9A", collider=False, rot=[90, 0, 0]),
        cylinder("Exhaust_R", [0.7, 0.5, -2.25], 0.12, 0.3, "#9A9A9A", collider=False, rot=[90, 0, 0]),
    ])
    battery = node("Detail_Battery", active=False, children=[
        box("Case", [0, 1.55, -0.9], [0.8, 0.22, 0.5], "#2A2A2A", collider=False),
        box("Top", [0, 1.67, -0.9], [0.7, 0.02, 0.4], "#39D36A", collider=False, emission="#1C6A34"),
        box("Cable", [0, 1.5, -0.2], [0.05, 0.05, 1.0], "#C0392B", collider=False),
    ])
    panel = node("Detail_Panel", active=False, children=[
        box("Screen", [0, 1.05, 2.1], [1.0, 0.25, 0.04], "#39C6E0", collider=False, emission="#1A6A7A"),
        box("Antenna", [0.6, 1.75, -1.2], [0.03, 0.6, 0.03], "#C9C9C9", collider=False),
        sphere("Beacon", [0.6, 2.08, -1.2], 0.1, "#39C6E0", emission="#1A8AA0"),
    ])
    return [body, node("Detail_Wheels", active=False, children=wheels), motor, battery, panel]


def _row_template() -> dict:
    r = image("DetailItem", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 78)), rgba("#FFFFFF", 1),
              sprite="row_normal")
    r["active"] = False
    p = f"{WINDOW}/DetailItem"
    r["components"].append({"type": "GUIDetailItemCollector", "iconImage": f"@{p}/Icon:Image",
                            "nameText": f"@{p}/Name:Text", "countText": f"@{p}/Count:Text",
                            "doneImage": f"@{p}/Done:Image", "background": f"@{p}:Image",
                            "normalBackground": "row_normal", "doneBackground": "row_done"})
    r["children"] = [
        image("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(62, 62)), rgba("#FFFFFF", 1)),
        text("Name", "", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(96, 0), size=(-360, 0)), font_size=40,
             alignment=MIDDLE_LEFT, wrap=False),
        text("Count", "0/0", rect((1, 0.5), pivot=(1, 0.5), pos=(-96, 0), size=(180, 70)), font_size=42,
             alignment=MIDDLE_RIGHT, wrap=False),
        image("Done", rect((1, 0.5), pivot=(1, 0.5), pos=(-18, 0), size=(58, 58)), rgba("#FFFFFF", 1),
              sprite="icon_check"),
    ]
    for c in r["children"]:
        for comp in c["components"]:
            if comp["type"] == "Image":
                comp["raycastTarget"] = False
    return r


def _window(canvas: dict) -> None:
    w = _find(canvas["children"], "CarDetailsWindow")
    w["components"][0] = rect((0.5, 0.5), size=(1100, 780))   # room for all five rows above the buttons
    close = _find(w["children"], "CarDetailsClose")
    close["components"][0] = rect((0.5, 0), pivot=(0.5, 0), pos=(220, 36), size=(360, 96))
    install = image("ButtonInstall", rect((0.5, 0), pivot=(0.5, 0), pos=(-220, 36), size=(360, 96)),
                    rgba("#2E7D32", 1), extra=[{"type": "Button"}],
                    children=[text("InstallText", "Install", stretch(12), font_size=44)])
    content = node("Content", components=[rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -130), size=(-80, -290)),
                                          {"type": "VerticalLayoutGroup", "spacing": 8,
                                           "childForceExpandHeight": False}])
    w["children"] += [content, _row_template(), install]
    w["components"].append({"type": "GUICarDetails", "headerText": f"@{WINDOW}/CarDetailsText:Text",
                            "instalButton": f"@{WINDOW}/ButtonInstall:Button", "content": f"@{WINDOW}/Content",
                            "detailItem": f"@{WINDOW}/DetailItem"})


def _piece_template() -> dict:
    """A car-part piece on the ground: the root goes when it is picked up."""
    piece = node("CarDetailLoot", active=False, children=[pickup_models.dress(node("Pickup", [0, 0.15, 0], None,
                                                                                    [0.45, 0.3, 0.45], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 4.0, 3.0]},
        {"type": "CarDetailLoot", "icon": "icon_carpart", "countDetails": 1}]), "car")])
    return piece


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    base = _find(objs, "Level_0")
    garage = _find(base["children"], "Garage")
    car = _find(garage["children"], "Car")
    car["children"] += _models()
    cx, cy, cz = car["transform"]["position"]
    garage["children"].append(node("CarZone", [cx, cy + 1.2, cz], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [7.5, 2.6, 5.0]}, {"type": "CarDetails"}]))
    effect = sphere("CarPartEffect", [0, 0, 0], 3.0, rgba("#9FE8FF", 0.35), emission="#3A7A8A")
    effect["components"][0]["material"]["transparent"] = True
    effect["active"] = False
    records = [{"detailsIcon": f"icon_car_{i}", "detailsCount": count, "minWave": lo, "maxWave": hi,
                "detailObject": f"@{CAR}/{model}"} for i, (model, count, lo, hi) in enumerate(PARTS)]
    objs.append(node("CarManager", components=[{"type": "CarManager", "carDetails": records,
                                                 "spawnEffectTemplate": "@/CarManager/CarPartEffect",
                                                 "spawnPosition": f"@{CAR}:Transform"}], children=[effect]))
    _window(_find(objs, "Canvas"))
    templates = next((o for o in objs if o.get("name") == "LootTemplates"), None)
    if templates is None:
        templates = node("LootTemplates", [0, -200, 0], children=[])
        objs.append(templates)
    templates.setdefault("children", []).append(_piece_template())
