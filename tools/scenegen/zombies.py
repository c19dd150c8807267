"""The zombies in the game scene: spawner boxes with their pools at the spawn areas of every
combat level, the player's health, and the HUD pieces the damage code looks up by name
("RedScreen", "DirtScreen", "AddPosition", the "+$" template "AddMoneyText", the damage
arrow) plus the film grain on the main camera.

    zombies.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import MIDDLE_CENTER, image, rect, stretch, text  # noqa: E402

# Which spawner prefab stands at each of a level's four spawn areas.
SPAWNERS = ["zombie_spawner_kind1", "zombie_spawner_kind1", "zombie_spawner_kind2", "zombie_spawner_kind3"]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _spawners(level: dict, index: int) -> None:
    groups = [n for n in _walk(level) if n.get("name") == "SpawnAreas"]
    if not groups:
        return
    group = groups[0]
    for n, prefab in enumerate(SPAWNERS, start=1):
        area = _find(group["children"], f"SpawnArea_{index}_{n}")
        group["children"].append({
            "prefab": prefab,
            "name": f"ZombieSpawner_{index}_{n}",
            "transform": {"position": area["transform"]["position"]},
            "overrides": {"SpawnBox": {"transform": {"position": [0, 1, 0], "scale": [8, 2, 8]}}},
        })


def _screen(name: str, color: str) -> dict:
    """A full-screen tint that the damage code fades in and out through its group."""
    n = image(name, stretch(), rgba(color, 1))
    n["components"].append({"type": "WidgetGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False})
    for c in n["components"]:
        if c.get("type") == "Image":
            c["raycastTarget"] = False
    return n


def add_to_game(scene: dict) -> None:
    objects = scene["objects"]
    for obj in objects:
        name = obj.get("name", "")
        if name.startswith("Level_") and name != "Level_0":
            _spawners(obj, int(name.split("_")[1]))

    player = _find(objects, "Player")
    # The HUD's health bar (shell.py) shrinks from the right as the player is hurt.
    player.setdefault("components", []).append({
        "type": "DamageManager", "isPlayer": True, "HP": 100,
        "barHP": "@/Canvas/PlayerHUD/HealthBar:RectTransform",
        "barBG": "@/Canvas/PlayerHUD/HealthBarBack:RectTransform"})
    camera = _find(player["children"], "MainCamera")
    camera["components"].append({"type": "FilmGrain", "enabled": False})

    canvas = _find(objects, "Canvas")
    money_fly = text("AddMoneyText", "+$0", rect((1, 1), pivot=(1, 1), pos=(-48, -140), size=(420, 80)),
                     font_size=56, color="#7CFC7C", alignment=MIDDLE_CENTER, wrap=False)
    money_fly["active"] = False
    money_fly["components"] += [
        {"type": "WidgetGroup", "alpha": 1, "interactable": False, "blocksRaycasts": False},
        {"type": "FlyText", "objectName": "MoneyText"},
    ]
    add_position = node("AddPosition", components=[
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-48, -140], "sizeDelta": [420, 80]}])
    arrow = image("DamageArrow", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(64, 64)), rgba("#FF3030", 0.0))
    arrow["components"].append({"type": "DamageIndicator"})
    # The tints go first so every other HUD element stays drawn over them.
    canvas["children"][0:0] = [_screen("RedScreen", "#B00000"), _screen("DirtScreen", "#4A3520")]
    canvas["children"] += [add_position, money_fly, arrow]
