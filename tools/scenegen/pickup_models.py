#!/usr/bin/env python3
"""The pickups' small models: a bundle of banknotes, a medic bag, a weapon part (skin piece)
and a car part, each lit like the world and turning slowly (PickupSpin) above its trigger.

    python3 tools/scenegen/pickup_models.py     # writes assets/prefabs/money_loot.json and medic_bag_loot.json

`dress(pickup, kind)` turns a pickup node (a trigger with its loot component) into one with a
model; skins.py and car.py dress their own pickups with it.
"""

from __future__ import annotations

import json
import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from scenegen.blocks import mesh_renderer, node, rgba  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]


def _part(name, pos, scale, color, mesh="box", rot=None, glow=0.12):
    """A lit part; a faint glow of its own colour keeps it readable in a dark room."""
    c = rgba(color, 1)
    e = [round(v * glow, 4) for v in c[:3]] + [1]
    return node(name, pos, rot, scale, components=[mesh_renderer(c, mesh, emission=e)])


def _money():
    parts = []
    for i, (dx, dz, yaw) in enumerate([(0, 0, 0), (0.03, -0.02, 8), (-0.02, 0.03, -6)]):
        y = 0.05 + i * 0.085
        parts.append(_part(f"Notes{i}", (dx, y, dz), (0.44, 0.08, 0.21), "#4E8F4A", rot=(0, yaw, 0)))
        parts.append(_part(f"Band{i}", (dx, y, dz), (0.07, 0.086, 0.216), "#E9DFB8", rot=(0, yaw, 0)))
    return parts


def _medic_bag():
    return [
        _part("Bag", (0, 0.16, 0), (0.5, 0.3, 0.3), "#C23B2E"),
        _part("CrossUp", (0, 0.17, 0.152), (0.07, 0.2, 0.01), "#FFFFFF", glow=0.3),
        _part("CrossAcross", (0, 0.17, 0.152), (0.2, 0.07, 0.01), "#FFFFFF", glow=0.3),
        _part("TopCrossUp", (0, 0.312, 0), (0.07, 0.01, 0.2), "#FFFFFF", glow=0.3),
        _part("TopCrossAcross", (0, 0.312, 0), (0.2, 0.01, 0.07), "#FFFFFF", glow=0.3),
        _part("Handle", (0, 0.36, 0), (0.22, 0.035, 0.04), "#2B2B2B"),
        _part("HandleLeft", (-0.1, 0.33, 0), (0.03, 0.06, 0.04), "#2B2B2B"),
        _part("HandleRight", (0.1, 0.33, 0), (0.03, 0.06, 0.04), "#2B2B2B"),
    ]


def _weapon_part():
    """A painted slide and grip: a piece of a weapon's skin."""
    return [
        _part("Slide", (0, 0.22, 0), (0.42, 0.09, 0.11), "#9B59B6", glow=0.25),
        _part("Grip", (-0.12, 0.11, 0), (0.1, 0.2, 0.09), "#6C3483", rot=(0, 0, -12), glow=0.2),
        _part("Muzzle", (0.22, 0.22, 0), (0.04, 0.05, 0.05), "#D7BDE2", glow=0.3),
    ]


def _car_part():
    """A wheel hub with its bolts and a spanner beside it."""
    parts = [_part("Hub", (0, 0.2, 0), (0.34, 0.06, 0.34), "#4FA3D9", mesh="cylinder", rot=(90, 0, 0), glow=0.2),
             _part("Cap", (0, 0.2, 0.07), (0.12, 0.03, 0.12), "#D0D3D4", mesh="cylinder", rot=(90, 0, 0))]
    for i, (x, y) in enumerate([(0.09, 0.2), (-0.09, 0.2), (0, 0.29), (0, 0.11)]):
        parts.append(_part(f"Bolt{i}", (x, y, 0.06), (0.03, 0.03, 0.03), "#2B2B2B"))
    parts.append(_part("Spanner", (0.05, 0.03, 0.14), (0.32, 0.03, 0.05), "#95A5A6", rot=(0, 25, 0)))
    return parts


MODELS = {"money": _money, "medic": _medic_bag, "skin": _weapon_part, "car": _car_part}


def dress(pickup: dict, kind: str) -> dict:
    """Replaces the pickup's box with a turning model; its trigger keeps its size in the world."""
    t = pickup.setdefault("transform", {})
    scale = t.pop("scale", [1, 1, 1])
    t.pop("rotation", None)   # the model turns on its own
    comps = []
    for c in pickup.get("components", []):
        if c["type"] == "MeshRenderer":
            continue
        if c["type"] == "BoxCollider" and "size" in c:
            c["size"] = [round(s * k, 4) for s, k in zip(c["size"], scale)]
        comps.append(c)
    pickup["components"] = comps
    model = node("Model", components=[{"type": "PickupSpin"}], children=MODELS[kind]())
    pickup.setdefault("children", []).insert(0, model)
    return pickup


def money_loot_prefab() -> dict:
    pickup = {"name": "Pickup", "transform": {"position": [0, 0.15, 0]}, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2]},
        {"type": "MoneyLoot", "icon": "icon_money", "moneyCount": 400}]}
    return {"about": "Money lying in a level: a bundle of banknotes turning above a trigger a little bigger than "
                     "itself. The root is what the pickup takes away; the child holds the trigger and MoneyLoot "
                     "(moneyCount 400 unless a scene overrides it).",
            "name": "MoneyLoot", "children": [dress(pickup, "money")]}


def medic_bag_loot_prefab() -> dict:
    pickup = {"name": "Pickup", "transform": {"position": [0, 0.15, 0]}, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.44, 1.2, 1.2]},
        {"type": "MedicBagLoot", "icon": "icon_medicbag", "healthPoint": 50}]}
    return {"about": "A medic bag lying in a level, turning above its trigger. Walking into it adds one bag to the "
                     "inventory.",
            "name": "MedicBagLoot", "children": [dress(pickup, "medic")]}


def main() -> None:
    prefabs = REPO / "assets" / "prefabs"
    for name, doc in (("money_loot", money_loot_prefab()), ("medic_bag_loot", medic_bag_loot_prefab())):
        path = prefabs / f"{name}.json"
        path.write_text(json.dumps(doc, indent=2) + "\n", encoding="utf-8", newline="\n")
        print(f"wrote {path.relative_to(REPO)}")


if __name__ == "__main__":
    main()
