"""What zombies leave behind and where they fall: every pooled zombie of every spawner drops
the car-part piece template when the car manager asks for a piece, and a kill volume lies
under each combat level's ground, so a body that falls out of the hall dies and is counted.

    drops.add_to_game(scene) changes the scene dict in place (after zombies.py and car.py).
"""

from __future__ import annotations

import json
import pathlib
import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
PIECE = "@/LootTemplates/CarDetailLoot"


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _pool_zombies(prefab: str) -> list:
    """Paths of the zombies in a spawner prefab's pool, relative to its root."""
    root = json.loads((REPO / "assets" / "prefabs" / f"{prefab}.json").read_text(encoding="utf-8"))
    pool = next(c for c in root["children"] if c["name"] == "Pool")
    return [f"Pool/{slot['name']}/Zombie" for slot in pool["children"]]


def _loot_templates(level: dict) -> None:
    for n in _walk(level):
        prefab = n.get("prefab", "")
        if prefab.startswith("zombie_spawner_"):
            overrides = n.setdefault("overrides", {})
            for path in _pool_zombies(prefab):
                overrides.setdefault(path, {})["SpawnZombieLoot.lootTemplate"] = PIECE


def _kill_volume(level: dict, k: int) -> None:
    ground = next(n for n in _walk(level) if n.get("name") == "Ground")
    gx, _, gz = ground["transform"]["position"]
    sx, _, sz = ground["transform"]["scale"]
    # Well below the ground and wider than it: whatever leaves the level ends here.
    level["children"].append(node(f"KillVolume_{k}", [gx, -12, gz], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [sx + 60, 16, sz + 60]},
        {"type": "DeathCollider"}]))


def add_to_game(scene: dict) -> None:
    for o in scene["objects"]:
        name = o.get("name", "")
        if name.startswith("Level_") and name != "Level_0":
            k = int(name.split("_")[1])
            _loot_templates(o)
            _kill_volume(o, k)
