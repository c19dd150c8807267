"""Surface tags for the level geometry, so bullets leave the right impact: the static
colliders of every level get "Concrete (Static)", "Wood (Static)", "Metal (Static)" or
"Dirt (Static)" from the kind of part they are. Objects that already carry a tag (doors,
barrels, crates the weapons place, the player) keep it.

    surfaces.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import re

DIRT = {"Ground", "Hedge", "HayBale", "Field", "Grass", "Yard", "Dirt", "Mound"}
WOOD = {"Board", "Seat", "Crate", "Top", "Leg", "Back", "Side", "Post", "Pallet", "Trunk", "PlankStack",
        "Headboard", "Gate", "Shelf", "Table", "Desk", "Bench", "Bed", "Stage", "Fence", "Counter", "Plank"}
METAL = {"Body", "Cab", "Cabin", "Chassis", "Tyre", "Locker", "Barrel", "Drum", "Rail", "Pole", "Barrier",
         "Upright", "Load", "Cargo", "Machine", "Frame", "Bin", "Box", "Pot", "Lower", "Panel", "Car", "Truck",
         "Tank", "Container", "Rack", "Train", "Bus", "Lorry", "Forklift", "Turnstile", "Vending"}
KEEP_UNTAGGED = {"Door_GunShop_Block"}


def _kind(name: str) -> str:
    base = re.sub(r"[_0-9]+$", "", name)
    if base in KEEP_UNTAGGED:
        return ""
    first = re.split(r"[_0-9]", base)[0]
    for word in (base, first):
        if word in DIRT:
            return "Dirt (Static)"
        if word in WOOD:
            return "Wood (Static)"
        if word in METAL:
            return "Metal (Static)"
    return "Concrete (Static)"


def _walk(n: dict, inside_body: bool = False) -> None:
    types = {c.get("type") for c in n.get("components", [])}
    moving = inside_body or "Rigidbody" in types
    if "BoxCollider" in types and not moving and n.get("tag", "Untagged") == "Untagged" and "prefab" not in n:
        tag = _kind(n.get("name", ""))
        if tag:
            n["tag"] = tag
    for c in n.get("children", []):
        _walk(c, moving)


def add_to_game(scene: dict) -> None:
    for obj in scene["objects"]:
        if obj.get("name", "").startswith("Level_"):
            _walk(obj)
