"""The tutorial director of the game scene and what it points with: the director with its
scene references (the door barricaded first, the way back to the base, the gun shop, the
level board), the off-screen markers, the fixed HUD arrow and the template of the arrow put
on list buttons, and the controller of the tutorial window. The car-parts window gets a first
child holding its install button, where the director looks for it.

    tutorial.add_to_game(scene) changes the game scene dict in place; it runs after every
    module that builds the HUD and the windows (shell, weapons, barricades, car,
    desktop_hud). The arrow sprite comes from tutorial_sprites.py.

The tutorial wave uses the level's kind-1 spawners (their prefab is marked isTutorial).
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import image, rect, stretch  # noqa: E402

ARROW_SIZE = (120, 90)
ARROW_COLOR = "#FFD34D"


def _walk(n: dict, path: str):
    yield n, path
    for c in n.get("children", []):
        yield from _walk(c, f"{path}/{c['name']}")


def _path_of(scene: dict, name: str) -> str | None:
    """The path of the first object called `name`, or None when the scene has none yet."""
    for obj in scene["objects"]:
        for n, p in _walk(obj, "/" + obj["name"]):
            if n["name"] == name:
                return p
    return None


def _node(scene: dict, path: str) -> dict:
    for obj in scene["objects"]:
        for n, p in _walk(obj, "/" + obj["name"]):
            if p == path:
                return n
    raise KeyError(path)


def _retarget(value, old: str, new: str):
    if isinstance(value, str):
        if value == old or value.startswith(old + "/") or value.startswith(old + ":"):
            return new + value[len(old):]
        return value
    if isinstance(value, list):
        return [_retarget(v, old, new) for v in value]
    if isinstance(value, dict):
        return {k: _retarget(v, old, new) for k, v in value.items()}
    return value


def _arrow(name: str, *, active: bool, alpha: float) -> dict:
    """A pulsing arrow pointing right; its animation runs only while the director shows it."""
    a = image(name, rect((0.5, 0.5), size=ARROW_SIZE), rgba(ARROW_COLOR, 1), sprite="tutorial_arrow")
    for c in a["components"]:
        if c["type"] == "Image":
            c["raycastTarget"] = False
    a["components"] += [
        {"type": "WidgetGroup", "alpha": alpha, "interactable": False, "blocksRaycasts": False},
        # A pulse (the animation's default kind) that the director switches on with the arrow.
        {"type": "UIAnimation", "enabled": False, "from": [1, 1, 1], "to": [1.25, 1.25, 1], "duration": 0.5,
         "pingPong": True, "loop": True},
    ]
    a["active"] = active
    return a


def _install_bar(scene: dict) -> None:
    """The car window's install button under a first child covering the window."""
    window = _path_of(scene, "CarDetailsWindow")
    if window is None:
        return
    w = _node(scene, window)
    install = next(c for c in w["children"] if c["name"] == "ButtonInstall")
    w["children"].remove(install)
    w["children"].insert(0, node("InstallBar", components=[stretch()], children=[install]))
    old, new = f"@{window}/ButtonInstall", f"@{window}/InstallBar/ButtonInstall"
    scene["objects"] = _retarget(scene["objects"], old, new)


def _first_spawn(scene: dict) -> None:
    """The new player starts a few steps from the front door, facing it: the first task is
    to walk up to it, so the start must lie outside the door's plank zone."""
    spawn = _node(scene, _path_of(scene, "Player_Spawn_Level_1_Tutorial"))
    x, y, _ = spawn["transform"]["position"]
    spawn["transform"] = {"position": [x, y, -1.0], "rotation": [0, 180, 0]}


def _shop_spawn(scene: dict) -> None:
    """A tutorial resumed in its gun-shop chapter starts at the shop with the controls off and
    the arrow on the shop button: the start must lie in the shop's zone, where that button
    shows (the zone is added by shops.py, before this module)."""
    zone = _node(scene, _path_of(scene, "WeaponShopZone"))
    x, _, z = zone["transform"]["position"]
    spawn = _node(scene, _path_of(scene, "Player_Spawn_Level_0_Tutorial_2"))
    spawn["transform"] = {"position": [x, 0.0, z - 1.0], "rotation": [0, 0, 0]}


def _task_strip(scene: dict) -> None:
    """Room for two lines: the longer tasks (German, Russian) wrap once. The strip only
    tells: taps go through it to the window below (the gun shop's first offers lie under it)."""
    strip = _node(scene, "/Canvas/TaskPanel")
    strip["components"][0]["sizeDelta"] = [1100, 130]
    for n, _ in _walk(strip, ""):
        for c in n.get("components", []):
            if c["type"] in ("Image", "Text"):
                c["raycastTarget"] = False
            elif c["type"] == "WidgetGroup":
                c["blocksRaycasts"] = False


def add_to_game(scene: dict) -> None:
    _install_bar(scene)
    _task_strip(scene)
    _first_spawn(scene)
    _shop_spawn(scene)
    canvas = _node(scene, "/Canvas")
    # The fixed arrow on top of the HUD buttons, below the windows' own arrows.
    canvas["children"].append(_arrow("TutorialArrow", active=True, alpha=0))
    canvas["children"].append(_arrow("TutorialArrowTemplate", active=False, alpha=1))

    window = _node(scene, "/Canvas/TutorialWindow")
    window["components"].append({"type": "GUITutorialWindow", "okButton": "@/Canvas/TutorialWindow/TutorialOk:Button"})
    for obj in scene["objects"]:
        for c in obj.get("components", []):
            if c["type"] == "GUIManager":
                c["guiTutorialWindow"] = "@/Canvas/TutorialWindow:GUITutorialWindow"

    def ref(name: str, suffix: str = "") -> str | None:
        p = _path_of(scene, name)
        return f"@{p}{suffix}" if p else None

    director = {
        "type": "TutorialManager",
        "tutorialArrow": "@/Canvas/TutorialArrow:WidgetGroup",
        "tutorialArrowObject": "@/Canvas/TutorialArrowTemplate",
        "nailButton": ref("NailButton", ":RectTransform"),
        "shopButton": ref("ShopButton", ":RectTransform"),
        "closeShopButton": ref("ShopClose", ":RectTransform"),
        "medicButton": ref("MedicBagShortcut", ":RectTransform"),
        "tutorialDoor": ref("Entrance_1_1", ":Transform"),
        "tutorialDoorBase": ref("LevelExit_1", ":Transform"),
        "tutorialWeaponShop": ref("WeaponShopZone", ":Transform") or ref("GunShop", ":Transform"),
        "tutorialPortal": ref("PortalZone", ":Transform") or ref("LevelMapBoard", ":Transform"),
    }
    director = {k: v for k, v in director.items() if v is not None}
    scene["objects"].append(node("TutorialManager", components=[
        {"type": "OffScreenIndicator"},
        director,
    ]))
