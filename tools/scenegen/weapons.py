"""The player's weapons in the game scene: the weapon camera under the main camera with
every weapon of the catalogue (prefabs written by weapon_assets.py), the medic bag, the
item catalogue, the inventory and the weapon switcher on the player, the weapon bar on
the HUD, and in the combat levels rows of explosive barrels, gas tanks and loose crates.

    weapons.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import math
import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import MIDDLE_CENTER, image, on_click, rect, text  # noqa: E402

WEAPON_LAYER = 8
ALL_LAYERS = 0xFFFFFFFF

# Instance name, prefab, item id (weapon_assets.py holds each one's numbers).
CATALOGUE = [
    ("Machete", "weapon_machete", 1),
    ("Pistol", "weapon_pistol", 2),
    ("AssaultRifle", "weapon_rifle", 4),
    ("Shotgun", "weapon_shotgun", 5),
    ("Minigun", "weapon_minigun", 7),
    ("Flamethrower", "weapon_flamethrower", 8),
    ("RocketLauncher", "weapon_rocketlauncher", 9),
    ("GrenadeLauncher", "weapon_grenadelauncher", 10),
    ("HandGrenade", "weapon_handgrenade", 11),
]
STARTERS = ["Machete", "Pistol", "MedicBag"]
# "ItemsCamera": the weapon view; the player's health switches it off at death, guns and all.
CAMERA = "/Player/MainCamera/ItemsCamera"
SLOTS = [1, 2, 3, 4, 5, 6, 7]
MEDIC_SLOT = 8
# Keyboard keys as the engine numbers them: Digit1 is 15, Digit2 16, and so on.
KEYS = {slot: 14 + slot for slot in range(1, 9)}
DEPTH_ONLY = 3  # the weapon camera clears depth only: arms stay in front of walls


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _weapon_camera() -> dict:
    weapons = [{"name": name, "prefab": prefab, "active": False} for name, prefab, _ in CATALOGUE]
    return node("ItemsCamera", layer=WEAPON_LAYER, components=[
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.01, "farClip": 10, "depth": 1, "clearFlags": DEPTH_ONLY,
         "cullingMask": 1 << WEAPON_LAYER},
    ], children=weapons)


def _item_refs() -> list:
    refs = [f"@{CAMERA}/{name}:ItemData" for name, _, _ in CATALOGUE]
    return refs + ["@/MedicBag:ItemData"]


def _shortcut_bar(shortcuts: dict) -> None:
    """One button per slot and the medic bag button, left to right."""
    buttons = []
    for i, slot in enumerate(SLOTS + [MEDIC_SLOT]):
        medic = slot == MEDIC_SLOT
        x = -420 + i * 105
        icon = image("Icon", rect((0.5, 0.5), size=(84, 84)), rgba("#FFFFFF", 1))
        icon["components"][1]["raycastTarget"] = False
        kids = [icon, text("Key", str(slot), rect((0, 1), pivot=(0, 1), pos=(6, -4), size=(40, 36)), font_size=28,
                           wrap=False)]
        name = "MedicBagShortcut" if medic else f"Shortcut{slot}"
        path = f"@/Canvas/ItemsShortcuts/{name}"
        shortcut = {"type": "GUIShortcut", "shortcutIndex": slot, "key": KEYS[slot], "icon": f"{path}/Icon:Image"}
        if medic:
            kids.append(text("Count", "", rect((1, 0), pivot=(1, 0), pos=(-6, 4), size=(60, 40)), font_size=32,
                             color="#2ECC71", wrap=False, alignment=MIDDLE_CENTER))
            shortcut["count"] = f"{path}/Count:Text"
        method = "UseMedicItem" if medic else "UseItem"
        button = image(name, rect((0.5, 0.5), pos=(x, 0), size=(96, 96)), rgba("#000000", 0.45),
                       extra=[{"type": "Button", "onClick": [on_click(f"@/Canvas/ItemsShortcuts/{name}", "GUIShortcut",
                                                                      method)]}, shortcut], children=kids)
        buttons.append(button)
    shortcuts.setdefault("children", []).extend(buttons)


# Impact effects and casings come from pools (every weapon's templates carry these names),
# so a burst of pellets reuses the same few copies instead of making new ones.
IMPACT_POOLS = ["ImpactMetalStatic", "ImpactMetal", "ImpactWoodStatic", "ImpactWood", "ImpactConcreteStatic",
                "ImpactConcrete", "ImpactDirtStatic", "ImpactDirt", "ImpactBlood"]


def _impact_pools() -> dict:
    templates = f"@{CAMERA}/Shotgun/Templates/"
    pools = [{"name": n, "prefab": templates + n, "size": 40 if n == "ImpactBlood" else 24} for n in IMPACT_POOLS]
    return node("ImpactPools", [0, -100, 0], components=[{"type": "ObjectPool", "pools": pools}])


def _barrel(name, pos):
    return {"name": name, "prefab": "explosive_barrel", "transform": {"position": [round(v, 3) for v in pos]}}


def _hazards(level: dict, k: int) -> None:
    """A row of three barrels 10 m apart in front of the first spawn area (one shot sets off the
    row), a gas tank by the second, and loose crates by the third."""
    areas = {n["name"]: n for n in _walk(level) if n["name"].startswith(f"SpawnArea_{k}_")}
    extra = []

    def place(area: str, ahead: float, side: float):
        a = areas.get(area)
        if not a:
            return None
        px, _, pz = a.get("transform", {}).get("position", [0, 0, 0])
        yaw = math.radians(a.get("transform", {}).get("rotation", [0, 0, 0])[1])
        fx, fz = math.sin(yaw), math.cos(yaw)   # facing the building
        rx, rz = fz, -fx
        return [px + fx * ahead + rx * side, 0.6, pz + fz * ahead + rz * side]

    for i, side in enumerate((-10, 0, 10)):
        p = place(f"SpawnArea_{k}_1", 4, side)
        if p:
            extra.append(_barrel(f"ExplosiveBarrel_{k}_{i + 1}", p))
    p = place(f"SpawnArea_{k}_2", 4, 3)
    if p:
        extra.append({"name": f"GasTank_{k}", "prefab": "gas_tank", "transform": {"position": [p[0], 0.5, p[2]]}})
    p = place(f"SpawnArea_{k}_3", 4, -3)
    if p:
        for i in range(3):
            extra.append(node(f"Crate_{k}_{i + 1}", [p[0] + i * 0.9, 0.35 + (0.7 if i == 2 else 0), p[2]],
                              scale=[0.7, 0.7, 0.7], tag="Wood", components=[
                                  {"type": "MeshRenderer", "mesh": "box", "material": {"color": rgba("#8A6A3E", 1)}},
                                  {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 8}]))
    if extra:
        level.setdefault("children", []).append(node(f"Hazards_{k}", children=extra))


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    player = _find(objs, "Player")
    camera = _find(player["children"], "MainCamera")
    for c in camera["components"]:
        if c["type"] == "Camera":
            c["cullingMask"] = ALL_LAYERS & ~(1 << WEAPON_LAYER)   # the arms are drawn by the weapon camera
    camera.setdefault("children", []).append(_weapon_camera())
    starters = [f"@{CAMERA}/{n}:ItemData" if n != "MedicBag" else "@/MedicBag:ItemData" for n in STARTERS]
    player["components"] += [
        {"type": "PlayerInventory", "starterItems": [{"_item": s} for s in starters]},
        {"type": "FP_SwitchWeapon"},
    ]
    objs.append({"name": "MedicBag", "prefab": "medic_bag"})
    objs.append(node("ItemManager", components=[{"type": "ItemManager", "itemsList": _item_refs()}]))
    objs.append({"name": "ExplosivePools", "prefab": "explosive_pools", "transform": {"position": [0, -100, 0]}})
    objs.append(_impact_pools())
    canvas = _find(objs, "Canvas")
    _shortcut_bar(_find(canvas["children"], "ItemsShortcuts"))
    for n in objs:
        if n["name"].startswith("Level_") and n["name"] != "Level_0":
            _hazards(n, int(n["name"].split("_")[1]))
