"""Finishing touches a new player meets in both scenes: the game scene's own music (the
run's one music object takes it over from the menu's), one reload sound player shared by
every gun (the weapon switch clears its clip), and a name for the menu message window's
OK label so the translator can reach it.

    polish.add_to_menu(scene) / polish.add_to_game(scene) change the scene dicts in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node  # noqa: E402

WEAPON_CAMERA = "/Player/MainCamera/ItemsCamera"
RELOAD_SOURCE = f"@{WEAPON_CAMERA}/ReloadAudio:AudioSource"


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def add_to_menu(scene: dict) -> None:
    for n in scene["objects"]:
        for o in _walk(n):
            if o["name"] == "ButtonClose":
                o["children"][0]["name"] = "MessageCloseText"


def _music(clip: str) -> dict:
    return node("Music", components=[{"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": True,
                                      "spatialBlend": 0}, {"type": "MusicScript"}])


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    objs.append(_music("music_game"))
    player = _find(objs, "Player")
    camera = _find(_find(player["children"], "MainCamera")["children"], "ItemsCamera")
    camera["children"].append(node("ReloadAudio", components=[
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0}]))
    for weapon in camera["children"]:
        if "prefab" in weapon:
            weapon.setdefault("overrides", {}).setdefault("", {})["ArmControllerScript.AudioClips"] = {
                "reloadAudioSource": RELOAD_SOURCE}
    for c in player["components"]:
        if c["type"] == "FP_SwitchWeapon":
            c["reloadAudioSource"] = RELOAD_SOURCE
