"""The secret rooms of the combat levels: the hidden door (two wings in the doorway that
looked like wall, each on its hinge with a switched-off animator), the lever on the hall
wall beside it, the trigger by the lever that offers the HUD's "SecretButton", and in the
room the loot zone with its countdown text, its aura and the loot templates it copies
(a weapon-skin part, money and a medic bag), shared by every room.

    secret_rooms.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import box, cylinder, light, node, rgba, sphere  # noqa: E402
from scenegen.ui import image, rect, widget_group  # noqa: E402

TEMPLATES = "/SecretLootTemplates"
# Template 0 is the skin part: the secret-room tutorial hands it out first.
LOOT_TEMPLATES = [("WeaponLoot", "weapon_loot"), ("MoneyLoot", "money_loot"), ("MedicBagLoot", "medic_bag_loot")]
LEVER_SOUNDS = ["reload"]
DOOR_SOUNDS = ["door_open"]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _walk(n: dict, parent=None):
    yield n, parent
    for c in n.get("children", []):
        yield from _walk(c, n)


def _templates() -> dict:
    kids = []
    for name, prefab in LOOT_TEMPLATES:
        kids.append({"name": name, "prefab": prefab, "active": False,
                     "overrides": {"Pickup": {"components": [{"type": "LootLastTime"}]}}})
    effect = sphere("LootSpawnEffect", [0, 0.4, 0], 0.6, rgba("#FFE27A", 0.6), emission="#8A6A10")
    effect["active"] = False
    effect["components"][0]["material"]["transparent"] = True
    effect["components"].append({"type": "DestroyTimer", "time": 1})
    kids.append(effect)
    return node("SecretLootTemplates", [0, -200, 0], children=kids)


def _secret(level: dict, k: int) -> None:
    found = {n["name"]: (n, p) for n, p in _walk(level)}
    wall, wall_parent = found[f"SecretWall_{k}"]
    room, _ = found[f"SecretRoom_{k}"]
    cx, cy, cz = wall["transform"]["position"]
    sx, sy, sz = wall["transform"]["scale"]
    # The room lies west of a west doorway and east of an east one; the hall on the other side.
    shelf_x = next(c for c in room["children"] if c.get("name") == "LootShelf")["transform"]["position"][0]
    into_room = -1 if shelf_x < cx else 1
    hall = -into_room
    bottom, height = cy - sy / 2, sy
    color = next(c for c in wall["components"] if c["type"] == "MeshRenderer")["material"]["color"]

    # The wings fill the doorway; each turns about its hinge at a jamb into the room.
    half = sz / 2
    wing_w = half - 0.01
    plus, minus = "secret_door_plus", "secret_door_minus"
    south_graph, north_graph = (minus, plus) if into_room < 0 else (plus, minus)
    wings = node(f"SecretDoorWings_{k}", [cx, bottom, cz], children=[
        node("Wing_South", [0, 0, -half], components=[{"type": "Animator", "controller": south_graph,
                                                          "enabled": False}],
             children=[box("Panel", [0, height / 2, wing_w / 2], [sx * 0.8, height - 0.02, wing_w], color)]),
        node("Wing_North", [0, 0, half], components=[{"type": "Animator", "controller": north_graph,
                                                         "enabled": False}],
             children=[box("Panel", [0, height / 2, -wing_w / 2], [sx * 0.8, height - 0.02, wing_w], color)]),
    ])
    wall_parent["children"].remove(wall)
    wall_parent["children"].append(wings)

    # The lever: a plate on the hall face of the wall beside the doorway, its handle on a pivot.
    face_x = cx + hall * (sx / 2 + 0.03)
    lever_z = cz + half + 0.9
    lever = node(f"SecretLever_{k}", [face_x, bottom + 1.3, lever_z], [0, 90 if hall > 0 else 270, 0], children=[
        box("Plate", [0, 0, 0], [0.22, 0.36, 0.04], "#3A3A3A", collider=False),
        node("Lever", [0, 0, 0.03], [-50, 0, 0], components=[{"type": "Animator", "controller": "secret_lever",
                                                              "enabled": False}],
             children=[box("Handle", [0, 0.13, 0], [0.04, 0.26, 0.04], "#7A1E1E", collider=False),
                       sphere("Knob", [0, 0.27, 0], 0.07, "#1E1E1E")]),
    ])
    lz = f"/Level_{k}/LootZones/LootZone_{k}"
    door = node(f"SecretDoor_{k}", [cx + hall * 1.3, bottom + 1.2, cz + 0.45], components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 3.2]},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "SecretsOpen", "secretID": k, "lootZone": f"@{lz}:LootZone",
         "leverHandle": f"@/Level_{k}/Secrets/SecretLever_{k}/Lever:Animator",
         "secretDoor": [f"@{_path(level, wings)}/Wing_South:Animator", f"@{_path(level, wings)}/Wing_North:Animator"],
         "leverSounds": LEVER_SOUNDS, "doorSounds": DOOR_SOUNDS},
        {"type": "SecretsTrigger", "secretOpen": f"@/Level_{k}/Secrets/SecretDoor_{k}:SecretsOpen"},
    ])
    level["children"].append(node("Secrets", children=[door, lever]))

    # In the room: the zone in front of the shelf, the countdown above it, the aura on the floor.
    rx = cx + into_room * 1.75
    aura = cylinder("Aura", [rx, bottom + 0.02, cz], 2.4, 0.02, rgba("#FFD34D", 0.35), collider=False,
                    emission="#6A4A00")
    aura["components"][0]["material"]["transparent"] = True
    aura["children"] = [light("Glow", [0, 20, 0], color="#FFD27A", intensity=0.9, range_=4)]
    aura = node(f"LootAura_{k}", active=False, children=[aura])
    timer = node(f"LootTimer_{k}", [rx, bottom + 2.1, cz], components=[
        {"type": "TextMesh", "text": "", "fontSize": 44, "color": rgba("#FFD34D", 1), "maxDistance": 14}])
    zone = node(f"LootZone_{k}", [rx, bottom + 1.0, cz], None, [1.6, 1, 2.2], components=[{
        "type": "LootZone", "countLoot": len(LOOT_TEMPLATES), "timerText": f"@/Level_{k}/LootZones/LootTimer_{k}:TextMesh",
        "secret": f"@/Level_{k}/Secrets/SecretDoor_{k}:SecretsOpen",
        "auraLootSpawn": f"@/Level_{k}/LootZones/LootAura_{k}",
        "lootTemplates": [f"@{TEMPLATES}/{name}" for name, _ in LOOT_TEMPLATES],
        "spawnEffect": f"@{TEMPLATES}/LootSpawnEffect", "timerSpawn": 2, "lootDelaySeconds": 21600}])
    level["children"].append(node("LootZones", children=[zone, timer, aura]))


def _path(level: dict, target: dict) -> str:
    """The hierarchy path of `target` inside the level, from the scene root."""
    def rec(n, prefix):
        here = f"{prefix}/{n['name']}"
        if n is target:
            return here
        for c in n.get("children", []):
            r = rec(c, here)
            if r:
                return r
        return None
    return rec(level, "")


def _secret_button(canvas: dict) -> None:
    """The HUD's button for the lever, hidden (clear, not tappable) until a trigger offers it."""
    b = image("SecretButton", rect((1, 0), pivot=(1, 0), pos=(-330, 480), size=(150, 150)), rgba("#FFFFFF", 1),
              sprite="icon_secret", extra=[{"type": "Button"}, widget_group(0, False, False)])
    kids = canvas["children"]
    at = next(i for i, c in enumerate(kids) if c.get("name") == "PlayerHUD")
    kids.insert(at + 1, b)


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    for o in objs:
        name = o.get("name", "")
        if name.startswith("Level_") and name != "Level_0":
            _secret(o, int(name.split("_")[1]))
    objs.append(_templates())
    _secret_button(_find(objs, "Canvas"))
