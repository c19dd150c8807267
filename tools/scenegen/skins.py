"""Weapon skins: the skin table (looks, icons, damage factors, parts needed) for four
weapons in the skin manager, the meshes each skinned weapon repaints, the skins shop (a
trigger zone at a rack in the base that offers the HUD's shop button) and the skins window
with its row template, and the skin-part pickup prefab that secret rooms hand out.

    skins.add_to_game(scene) changes the scene dict in place.
    python3 tools/scenegen/skins.py writes assets/prefabs/weapon_loot.json.
    SKINS is read by loot_icons.py, which draws each skin's pictures.
"""

from __future__ import annotations

import json
import pathlib
import sys

sys.dont_write_bytecode = True

from scenegen.blocks import box, node, rgba  # noqa: E402
from scenegen.ui import MIDDLE_LEFT, UPPER_CENTER, image, on_click, rect, stretch, text, widget_group  # noqa: E402
import pickup_models  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
CAMERA = "/Player/MainCamera/ItemsCamera"
WINDOW = "/Canvas/SkinsShopWindow"

# Weapon 0 comes first: its first skin takes the first parts found, so it is the starter pistol.
SKINS = [
    {"weapon": "Pistol", "icon": "pistol", "meshes": ["Arm/Slide", "Arm/Grip"], "skins": [
        {"name": "SKIN_GOLD", "factor": 1.25, "price": 5, "rgb": (230, 185, 40), "emission": "#4A3A08"},
        {"name": "SKIN_CAMO", "factor": 1.15, "price": 3, "rgb": (90, 120, 60)},
    ]},
    {"weapon": "AssaultRifle", "icon": "rifle", "meshes": ["Arm/Body", "Arm/Barrel", "Arm/Stock"], "skins": [
        {"name": "SKIN_DESERT", "factor": 1.2, "price": 5, "rgb": (200, 170, 110)},
        {"name": "SKIN_ARCTIC", "factor": 1.3, "price": 7, "rgb": (220, 235, 245)},
    ]},
    {"weapon": "Shotgun", "icon": "shotgun", "meshes": ["Arm/Body", "Arm/Barrel", "Arm/Pump"], "skins": [
        {"name": "SKIN_RUST", "factor": 1.2, "price": 5, "rgb": (150, 75, 40)},
        {"name": "SKIN_NEON", "factor": 1.35, "price": 8, "rgb": (60, 240, 220), "emission": "#0E5A52"},
    ]},
    {"weapon": "Machete", "icon": "machete", "meshes": ["Arm/Blade", "Arm/Handle"], "skins": [
        {"name": "SKIN_BLOOD", "factor": 1.3, "price": 4, "rgb": (170, 20, 25)},
        {"name": "SKIN_CHROME", "factor": 1.5, "price": 6, "rgb": (235, 240, 250), "emission": "#2A2E36"},
    ]},
]

for _w in SKINS:
    for _s in _w["skins"]:
        _s["sprite"] = f"icon_{_w['icon']}_{_s['name'][5:].lower()}"


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _color(rgb) -> list:
    return [round(v / 255, 4) for v in rgb] + [1]


def _records() -> list:
    out = []
    for w in SKINS:
        path = f"{CAMERA}/{w['weapon']}"
        skins = []
        for s in w["skins"]:
            material = {"color": _color(s["rgb"])}
            if "emission" in s:
                material["emission"] = s["emission"]
            skins.append({"damageMultiplicator": s["factor"], "material": material, "image": s["sprite"],
                          "imageShortcut": s["sprite"], "name": s["name"], "priceCollect": s["price"]})
        out.append({"weapon": f"@{path}:ArmControllerScript", "weaponData": f"@{path}:ItemData", "skins": skins})
    return out


def _repaint(objs: list) -> None:
    """The skinned weapons name the meshes a skin repaints."""
    player = _find(objs, "Player")
    camera = _find(_find(player["children"], "MainCamera")["children"], "ItemsCamera")
    for w in SKINS:
        weapon = _find(camera["children"], w["weapon"])
        weapon.setdefault("overrides", {}).setdefault("", {})["ArmControllerScript.currentMeshes"] = [
            f"@./{m}:MeshRenderer" for m in w["meshes"]]


def _row_template() -> dict:
    p = f"{WINDOW}/SkinItem"
    r = image("SkinItem", rect(size=(680, 150)), rgba("#24242C", 1))
    r["active"] = False
    r["components"].append({"type": "GUISkinsCollector", "iconImage": f"@{p}/Icon:Image",
                            "nameText": f"@{p}/Name:Text", "useButton": f"@{p}/UseButton:Button",
                            "priceText": f"@{p}/Price:Text", "damageText": f"@{p}/Damage:Text",
                            "buttonText": f"@{p}/UseButton/Caption:Text"})
    icon = image("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(126, 126)), rgba("#FFFFFF", 1))
    icon["components"][1]["raycastTarget"] = False
    use = image("UseButton", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, -28), size=(220, 76)), rgba("#2E7D32", 1),
                extra=[{"type": "Button"}],
                children=[text("Caption", "", stretch(6), font_size=30, wrap=False, best_fit=True)])
    r["children"] = [
        icon,
        text("Name", "", rect((0, 1), pivot=(0, 1), pos=(152, -10), size=(300, 50)), font_size=38,
             alignment=MIDDLE_LEFT, wrap=False),
        text("Price", "", rect((0, 0), pivot=(0, 0), pos=(152, 14), size=(280, 44)), font_size=30,
             color="#C8C8C8", alignment=MIDDLE_LEFT, wrap=False),
        text("Damage", "", rect((1, 1), pivot=(1, 1), pos=(-14, -10), size=(220, 48)), font_size=32,
             color="#FF8A3A", alignment=MIDDLE_LEFT, wrap=False),
        use,
    ]
    return r


def _window() -> dict:
    n = image("SkinsShopWindow", rect((0.5, 0.5), size=(1500, 900)), rgba("#14141A", 0.96),
              extra=[{"type": "Animator", "controller": "window", "unscaledTime": True}, widget_group(),
                     {"type": "GUISkinsShop", "content": f"@{WINDOW}/Content", "skinItem": f"@{WINDOW}/SkinItem"}],
              children=[
        text("SkinsShopText", "Weapons upgrade", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -30), size=(-80, 100)),
             font_size=64, alignment=UPPER_CENTER),
        node("Content", components=[rect((0, 0), (1, 1), pivot=(0.5, 1), pos=(0, -130), size=(-60, -280)),
                                    {"type": "GridLayoutGroup", "cellSize": [680, 150], "spacing": [20, 12],
                                     "constraint": 1, "constraintCount": 2}]),
        _row_template(),
        _close(),
    ])
    n["active"] = False
    return n


def _close() -> dict:
    b = image("SkinsShopClose", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(360, 96)), rgba("#8C1E1E", 1),
              extra=[{"type": "Button", "onClick": [on_click("@/SkinsShop", "SkinsShop", "CloseShop")]}],
              children=[text("CloseText", "Close", stretch(12), font_size=44)])
    return b


def _shop_zone() -> dict:
    """A rack of painted guns against the gun shop's east side, and the zone in front of it."""
    rack = node("SkinsRack", [-10.2, 0.1, 20], [0, 270, 0], children=[
        box("Board", [0, 1.3, 0], [2.6, 1.8, 0.08], "#3A2E24"),
        *[box(f"Gun_{i + 1}", [-0.9 + i * 0.6, 1.35, -0.07], [0.12, 1.1, 0.05], c, collider=False)
          for i, c in enumerate(["#E6B928", "#5A783C", "#C8AA6E", "#3CF0DC"])],
        box("Sign", [0, 2.35, -0.05], [2.2, 0.3, 0.04], "#FF8A3A", collider=False, emission="#5A2A0A"),
    ])
    zone = node("SkinsShop", [-8.6, 1.2, 20], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.4, 3.2]},
        {"type": "SkinsShop", "shopButton": "@/Canvas/ShopButton:Button", "shopObject": f"@{WINDOW}"}])
    return rack, zone


def weapon_loot_prefab() -> dict:
    return {
        "about": "A part of a weapon skin lying in a secret room: a painted weapon piece turning above its trigger. "
                 "The root is what the pickup takes away; the child holds the trigger and WeaponLoot.",
        "name": "WeaponLoot",
        "children": [pickup_models.dress({
            "name": "Pickup",
            "transform": {"position": [0, 0.15, 0], "scale": [0.45, 0.3, 0.45]},
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 3.6, 2.6]},
                {"type": "WeaponLoot", "icon": "icon_skinpart", "moneyIcon": "icon_money", "moneyCount": 400},
            ],
        }, "skin")],
    }


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    objs.append(node("SkinManager", components=[{"type": "SkinManager", "weaponSkins": _records()}]))
    _repaint(objs)
    canvas = _find(objs, "Canvas")
    # Over the other windows' place in the list, under the loading bar.
    kids = canvas["children"]
    at = next(i for i, c in enumerate(kids) if c.get("name") == "GameMenu")
    kids.insert(at, _window())
    gui = next(c for c in _find(objs, "GUIManager")["components"] if c["type"] == "GUIManager")
    gui["panels"].append(f"@{WINDOW}")
    shop_button = _find(kids, "ShopButton")
    if not any(c["type"] == "Button" for c in shop_button["components"]):
        shop_button["components"].append({"type": "Button"})
    rack, zone = _shop_zone()
    _find(_find(objs, "Level_0")["children"], "GunShop")["children"].append(rack)
    objs.append(zone)


def write_prefabs() -> None:
    path = REPO / "assets" / "prefabs" / "weapon_loot.json"
    path.write_text(json.dumps(weapon_loot_prefab(), indent=2) + "\n", encoding="utf-8", newline="\n")


if __name__ == "__main__":
    write_prefabs()
