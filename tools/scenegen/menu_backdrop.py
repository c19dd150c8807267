"""The life behind the main menu: zombies wandering on the road (tap one to shoot it, it
falls as a ragdoll), explosive barrels in place of the two painted ones (tap one to set it
off), the pools their blasts take wrecks and fireballs from, the blood puff a tap leaves,
and a helicopter crossing the sky to "HelicopterPoint", where it is removed.

    menu_backdrop.add_to_menu(scene) changes the menu scene dict in place.

The zombies are the game's zombie rig (assets/prefabs/zombie_base.json) with the menu's
own behaviour and health in place of the game's, so every collider of the body answers to
the tag "Enemy" (the menu has no head shots).
"""

from __future__ import annotations

import copy
import json
import pathlib
import sys

sys.dont_write_bytecode = True

from scenegen.blocks import box, node  # noqa: E402

PREFABS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "prefabs"
GAME_ONLY = {"DamageManager", "SmartZombieAI", "SpawnZombieLoot"}

# (name, look-alike prefab, zombieType, position, yaw): types 0 and 2 walk at two paces,
# 1 runs, 3 moves at the agent's own pace.
ZOMBIES = [
    ("MenuZombie_1", "zombie_walker", 0, [-4.5, 0, 5.0], 150),
    ("MenuZombie_2", "zombie_runner", 1, [4.5, 0, 6.0], 210),
    ("MenuZombie_3", "zombie_shambler", 2, [-6.5, 0, 8.5], 120),
    ("MenuZombie_4", "zombie_crawler", 3, [6.5, 0, 4.0], 240),
    ("MenuZombie_5", "zombie_walker", 0, [3.0, 0, 10.0], 200),
]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _at(root: dict, path: str) -> dict:
    n = root
    for part in path.split("/") if path else []:
        n = _find(n.get("children", []), part)
    return n


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _menu_zombie(name: str, look: str, zombie_type: int, pos, yaw: float) -> dict:
    z = copy.deepcopy(json.loads((PREFABS / "zombie_base.json").read_text(encoding="utf-8")))
    z.pop("about", None)
    z["name"] = name
    # The look of the game's zombie of that kind: its clothes' colours and its size.
    overrides = json.loads((PREFABS / f"{look}.json").read_text(encoding="utf-8"))["overrides"]
    for path, changes in overrides.items():
        target = _at(z, path)
        for key, value in changes.items():
            if key == "transform":
                target.setdefault("transform", {}).update(value)
            elif key.startswith("MeshRenderer."):
                for c in target["components"]:
                    if c["type"] == "MeshRenderer":
                        c[key.split(".", 1)[1]] = value
    z.setdefault("transform", {})["position"] = pos
    z["transform"]["rotation"] = [0, yaw, 0]
    z["components"] = [c for c in z["components"] if c["type"] not in GAME_ONLY] + [
        {"type": "MenuDamageManager", "HP": 100, "deadSound": ["zombie_death"]},
        {"type": "MenuZombieAI", "zombieType": zombie_type, "animationSpeed": 1, "moanSound": ["zombie_moan"],
         "footstepSound": ["footstep"], "feetAudioSource": "@./Feet:AudioSource"},
    ]
    for n in _walk(z):
        if any(c["type"] in ("BoxCollider", "CapsuleCollider") for c in n.get("components", [])):
            n["tag"] = "Enemy"
    return z


def _barrel(name: str, pos) -> dict:
    return {"name": name, "prefab": "explosive_barrel", "transform": {"position": pos},
            "overrides": {"": {"ExplosiveBarrelScript.menu": True}}}


def _hit_effect() -> dict:
    """The blood puff a tap leaves on a zombie: copied at the hit point, gone after 2 s."""
    return node("MenuHitEffect", active=False, components=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.1, "emissionRate": 0,
         "burstCount": 24, "maxParticles": 30, "startLifetime": 0.5, "startSpeed": 2.5, "startSize": 0.18,
         "endSize": 0.05, "startColor": [0.55, 0.02, 0.02, 1], "endColor": [0.3, 0.0, 0.0, 0],
         "gravityModifier": 0.6, "spreadAngle": 40, "additive": False},
        {"type": "DestroyTimer", "time": 2},
    ])


def _helicopter() -> dict:
    # Nose toward +x, where it flies; the main rotor turns about y, the tail rotor about x.
    olive, dark, glass = "#4A5234", "#23251E", "#6A8AA0"
    return node("Helicopter", [-70, 13, 80], [0, 100, 0], components=[{"type": "MenuHelicopter"}], children=[
        box("Cabin", [0, 0, 0], [1.8, 1.6, 3.6], olive, collider=False),
        box("Canopy", [0, 0.2, 1.9], [1.5, 1.1, 0.6], glass, collider=False),
        box("TailBoom", [0, 0.3, -3.6], [0.4, 0.4, 4.0], olive, collider=False),
        box("Fin", [0, 0.9, -5.4], [0.12, 1.2, 0.7], olive, collider=False),
        box("SkidLeft", [-0.8, -1.1, 0], [0.1, 0.1, 3.4], dark, collider=False),
        box("SkidRight", [0.8, -1.1, 0], [0.1, 0.1, 3.4], dark, collider=False),
        node("Rotor_Main", [0, 1.0, 0.2], children=[
            box("BladeA", [0, 0, 0], [0.3, 0.06, 9.0], dark, collider=False),
            box("BladeB", [0, 0, 0], [9.0, 0.06, 0.3], dark, collider=False),
        ]),
        node("Rotor_Tail", [0.3, 0.9, -5.5], children=[
            box("BladeA", [0, 0, 0], [0.05, 1.6, 0.18], dark, collider=False),
            box("BladeB", [0, 0, 0], [0.05, 0.18, 1.6], dark, collider=False),
        ]),
    ])


def add_to_menu(scene: dict) -> None:
    objs = scene["objects"]
    backdrop = _find(objs, "Backdrop")
    kids = backdrop["children"]
    # The painted barrels make way for live ones beside the menu's buttons, where a tap reaches them.
    for name in ("Barrel_1", "Barrel_2"):
        kids.remove(_find(kids, name))
    barrels = [_barrel("MenuBarrel_1", [-5.2, 0.6, 3.8]), _barrel("MenuBarrel_2", [-5.9, 0.6, 4.6])]
    extra = [_menu_zombie(*z) for z in ZOMBIES] + barrels + [
        {"name": "ExplosivePools", "prefab": "explosive_pools", "transform": {"position": [0, -100, 0]}},
        _hit_effect(),
        node("MenuTouch", components=[{"type": "MenuTouchScript", "hitEffect": "@MenuHitEffect"}]),
        _helicopter(),
        node("HelicopterPoint", [45, 11, 60]),
    ]
    # After the backdrop, before the canvas: the world first, the widgets on top.
    i = objs.index(backdrop) + 1
    objs[i:i] = extra
