"""What every combat level has, put together from a plan: the ground and its edge, the
building with the main hall (windows and doors on its outer walls, marked for the
barricades, each with its barrier), the gun-shop room in a corner of the hall's north side
with its door and blocking field, a sealed secret room behind a wall that looks solid, the
player's spawn point, the level exit marker, the areas zombies come from, and the level's
light."""

from __future__ import annotations

import math
from dataclasses import dataclass, field

from .blocks import (FLOOR_HEIGHT, GUN_SHOP_DOOR_TOP, GUN_SHOP_DOOR_WIDTH, WALL_THICKNESS, Opening, box,
                     box_between, door_opening, group, hidden_opening, light, marker, nav_surface, node,
                     partition, rgba, room, sun)
from .props import ceiling_lamp, counter, fence_line, gun_rack, shelf

LEVEL_SPACING = 300.0   # metres between level origins along X; no level is wider than this


def level_origin(index: int) -> list:
    return [LEVEL_SPACING * index, 0, 0]


@dataclass
class Palette:
    ground: str
    edge: str            # the wall or fence around the level
    wall: str
    floor: str
    roof: str
    ceiling: str
    inner_wall: str      # partitions
    shop_floor: str
    lamp: str = "#FFF1D6"


@dataclass
class Lighting:
    """The level's SceneLighting values and its sun."""
    ambient: str
    sky: str
    horizon: str
    ground: str
    fog: str
    fog_start: float
    fog_end: float
    sun_color: str = "#FFF4E0"
    sun_intensity: float = 0.9
    sun_pos: tuple = (60, 90, -70)   # where the sun stands, as seen from the level

    def component(self) -> dict:
        return {"type": "SceneLighting", "ambientColor": self.ambient, "fog": True, "fogColor": self.fog,
                "fogStart": self.fog_start, "fogEnd": self.fog_end, "skyColor": self.sky,
                "horizonColor": self.horizon, "groundColor": self.ground}


@dataclass
class LevelPlan:
    index: int
    place: str                       # "Farmhouse", …
    footprint: tuple                 # building x0, z0, x1, z1 (the hall is the south part)
    height: float                    # wall height above the floor
    ground: tuple                    # ground x0, z0, x1, z1
    palette: Palette
    lighting: Lighting
    openings: dict                   # side -> [Opening] on the outer walls
    shop_corner: str                 # "west" or "east": which north corner holds the gun shop
    shop_size: tuple                 # width along X, depth along Z (outer, from the north wall in)
    shop_door_x: float               # centre of the gun-shop door
    spawn: tuple                     # player spawn (x, z) in the hall; faces south, into the hall
    secret: tuple                    # (side, centre) of the hidden doorway into the secret room
    hall_lamps: list = field(default_factory=list)   # (x, z) of ceiling lamps in the hall
    lamp_intensity: float = 1.0
    lamp_range: float = 12
    interior: list = field(default_factory=list)
    exterior: list = field(default_factory=list)
    extra_spawns: list = field(default_factory=list)  # more spawn-point markers (tutorial)
    spawn_areas: list | None = None  # (x, z) of the four zombie areas; default 10 m out
    edge_height: float = 3.0
    roof: bool = True
    edge: str = "wall"               # around the ground: "wall", "fence" or "none"
    shop_goods: tuple = ("#2A2A2A", "#3D4A2E", "#5A3D22", None, "#6B6B6B")


def _edge(plan: LevelPlan) -> dict:
    """Keeps everyone on the ground: a wall, or a fence with an unseen barrier along it."""
    gx0, gz0, gx1, gz1 = plan.ground
    h, t = plan.edge_height, 0.5
    c = plan.palette.edge
    if plan.edge == "fence":
        i = 0.4  # just inside the ground's rim
        return group("Edge", [
            fence_line("Fence_South", (gx0 + i, gz0 + i), (gx1 - i, gz0 + i), height=h, post=c),
            fence_line("Fence_North", (gx0 + i, gz1 - i), (gx1 - i, gz1 - i), height=h, post=c),
            fence_line("Fence_West", (gx0 + i, gz0 + i), (gx0 + i, gz1 - i), height=h, post=c, end_posts=False),
            fence_line("Fence_East", (gx1 - i, gz0 + i), (gx1 - i, gz1 - i), height=h, post=c, end_posts=False),
        ])
    return group("Edge", [
        box_between("Edge_South", [gx0, 0, gz0], [gx1, h, gz0 + t], c),
        box_between("Edge_North", [gx0, 0, gz1 - t], [gx1, h, gz1], c),
        box_between("Edge_West", [gx0, 0, gz0 + t], [gx0 + t, h, gz1 - t], c),
        box_between("Edge_East", [gx1 - t, 0, gz0 + t], [gx1, h, gz1 - t], c),
    ])


def _gun_shop(plan: LevelPlan, y0: float) -> list:
    """The gun-shop room: partitions, the door on its hinge, the blocking field, the
    counter and racks, the lamp and the level exit marker. Returns the room's objects."""
    k = plan.index
    x0, _, x1, z1 = plan.footprint
    t = WALL_THICKNESS
    w, d = plan.shop_size
    zi1 = z1 - t                      # inner face of the north wall
    rz = z1 - d                       # centre line of the room's south partition
    pal = plan.palette
    h = plan.height
    door = [Opening(None, plan.shop_door_x, GUN_SHOP_DOOR_WIDTH, 0, GUN_SHOP_DOOR_TOP, "door")]
    if plan.shop_corner == "west":
        xi = x0 + t
        rx = x0 + w                   # centre line of the side partition
        south = partition("Wall_Front", "x", rz, xi, rx + t / 2, y0, h, pal.inner_wall, door)
        side = partition("Wall_Side", "z", rx, rz + t / 2, zi1, y0, h, pal.inner_wall)
        room_x0, room_x1 = xi, rx - t / 2
    else:
        xi = x1 - t
        rx = x1 - w
        south = partition("Wall_Front", "x", rz, rx - t / 2, xi, y0, h, pal.inner_wall, door)
        side = partition("Wall_Side", "z", rx, rz + t / 2, zi1, y0, h, pal.inner_wall)
        room_x0, room_x1 = rx + t / 2, xi
    left, right = plan.shop_door_x - GUN_SHOP_DOOR_WIDTH / 2, plan.shop_door_x + GUN_SHOP_DOOR_WIDTH / 2
    if not (room_x0 + 0.2 < left and right < room_x1 - 0.2):
        raise ValueError(f"level {k}: the gun-shop door is outside the room")
    room_z0 = rz + t / 2
    if zi1 - room_z0 < 3.8:
        raise ValueError(f"level {k}: the gun shop is too shallow for its counter")
    cx = (room_x0 + room_x1) / 2

    # The door turns about its hinge (the west edge of the doorway); closed is the identity
    # rotation, and opening swings it into the shop. The panel hangs half a door width
    # away from the hinge.
    dw = GUN_SHOP_DOOR_WIDTH
    hinge = node(f"Door_GunShop_{k}", [left + 0.01, y0, rz], children=[
        box("Panel", [dw / 2 - 0.01, (GUN_SHOP_DOOR_TOP - 0.04) / 2, 0], [dw - 0.04, GUN_SHOP_DOOR_TOP - 0.04, 0.06],
            "#6B4A2B"),
        box("Handle", [dw - 0.15, 1.0, 0.05], [0.12, 0.04, 0.04], "#C9B26B", collider=False),
    ])
    # A glowing field on the hall side of the doorway keeps everyone out while a wave runs.
    block = box(f"Door_GunShop_Block_{k}", [plan.shop_door_x, y0 + GUN_SHOP_DOOR_TOP / 2, rz - 0.1],
                [dw - 0.02, GUN_SHOP_DOOR_TOP - 0.02, 0.08], rgba("#FF4030", 0.35), transparent=True,
                emission="#5A0E08")
    # Shelves on the back wall, the counter in front of them with room for the keeper, and
    # the open floor by the door (the door sweeps 1.2 m into it) for customers and the exit.
    door_west = plan.shop_door_x < cx
    far_x = room_x1 - 1.2 if door_west else room_x0 + 1.2
    rack_x, rack_yaw = (room_x1 - 0.06, 270) if door_west else (room_x0 + 0.06, 90)
    width = room_x1 - room_x0
    props = [
        box_between("Floor_Shop", [room_x0, y0, room_z0], [room_x1, y0 + 0.02, zi1], pal.shop_floor, collider=False),
        shelf("Shelf_Ammo", [cx, y0, zi1 - 0.25], w=min(3.6, width - 1.6), d=0.5, h=2.0, goods=list(plan.shop_goods),
              yaw=180),
        counter("Counter", [cx, y0, zi1 - 1.6], w=min(3.2, width - 2.8)),
        gun_rack("GunRack", [rack_x, y0, room_z0 + 1.3], w=1.8, yaw=rack_yaw),
        ceiling_lamp("Lamp", [cx, y0 + h - 0.05, (room_z0 + zi1) / 2], color="#FFE3B0", intensity=1.1, range_=8),
        marker(f"LevelExit_{k}", [far_x, y0, room_z0 + 1.0], 0),
    ]
    return [group(f"GunShop_{k}", [south, side, hinge, block] + props)]


def _secret_room(plan: LevelPlan, y0: float, fillers: list) -> list:
    """A small sealed room behind the hidden doorway, outside the building: the secret
    door and its loot go here later."""
    k = plan.index
    side, centre = plan.secret
    x0, z0, x1, z1 = plan.footprint
    t = WALL_THICKNESS
    size, depth = 3.4, 3.2
    if side == "west":
        fx0, fz0, fx1, fz1 = x0 - depth, centre - size / 2, x0, centre + size / 2
    elif side == "east":
        fx0, fz0, fx1, fz1 = x1, centre - size / 2, x1 + depth, centre + size / 2
    else:
        raise ValueError(f"level {k}: a secret room goes on the west or east side")
    # The annex shares the building's wall on its inner side; it gets three walls of its own.
    pal = plan.palette
    # Lower than the building, so the two roofs never meet in one plane.
    r = room(f"SecretRoom_{k}", fx0, fz0, fx1, fz1, height=min(plan.height - 0.4, 2.8), wall_color=pal.wall,
             floor_color=pal.floor, roof_color=pal.roof, ceiling_color=pal.ceiling,
             flush_side={"west": "east", "east": "west"}[side])
    # Drop the annex wall on the building's side: the building's own wall closes the room.
    drop = {"west": "Wall_East", "east": "Wall_West"}[side]
    r.node["children"] = [c for c in r.node["children"] if c["name"] != drop]
    filler = box_between(f"SecretWall_{k}", fillers[0][0], fillers[0][1], pal.wall)
    cx, cz = (fx0 + fx1) / 2, (fz0 + fz1) / 2
    # The loot shelf stands against the far wall, facing the hidden door.
    shelf_x, shelf_yaw = (fx0 + t + 0.25, 90) if side == "west" else (fx1 - t - 0.25, 270)
    loot = [shelf("LootShelf", [shelf_x, y0, cz], w=1.6, d=0.45, h=1.6, color="#4A3A2A",
                  goods=["#C9A227", None, "#7A1E1E", "#2F5D3A"], yaw=shelf_yaw),
            light("Light", [cx, y0 + 2.2, cz], color="#FFD27A", intensity=0.8, range_=5)]
    r.node["children"] += loot
    return [r.node, filler]


def _spawn_areas(plan: LevelPlan) -> dict:
    x0, z0, x1, z1 = plan.footprint
    hall_z = (z0 + z1 - plan.shop_size[1]) / 2
    cx = (x0 + x1) / 2
    spots = plan.spawn_areas or [(cx, z0 - 10), (x1 + 10, hall_z), (x0 - 10, hall_z), (cx, z1 + 10)]
    areas = []
    for n, (x, z) in enumerate(spots, start=1):
        # Facing the building, the way the dead will walk.
        yaw = math.degrees(math.atan2(cx - x, hall_z - z)) % 360
        areas.append(marker(f"SpawnArea_{plan.index}_{n}", [x, 0, z], round(yaw)))
    return group("SpawnAreas", areas)


def combat_level(plan: LevelPlan) -> dict:
    k = plan.index
    x0, z0, x1, z1 = plan.footprint
    gx0, gz0, gx1, gz1 = plan.ground
    pal = plan.palette
    y0 = FLOOR_HEIGHT
    building = room("Building", x0, z0, x1, z1, height=plan.height, wall_color=pal.wall, floor_color=pal.floor,
                    roof_color=pal.roof, ceiling_color=pal.ceiling,
                    openings=_with_secret(plan.openings, plan.secret), roof=plan.roof, barriers=True)
    lamps = [ceiling_lamp(f"HallLamp_{i + 1}", [x, y0 + plan.height - 0.05, z], color=pal.lamp,
                          intensity=plan.lamp_intensity, range_=plan.lamp_range)
             for i, (x, z) in enumerate(plan.hall_lamps)]
    sx, sz = plan.spawn
    spawns = [marker(f"Player_Spawn_Level_{k}", [sx, y0, sz], 180)] + plan.extra_spawns
    lit = plan.lighting
    env = [box_between("Ground", [gx0, -0.5, gz0], [gx1, 0, gz1], pal.ground),
           sun("Sun", list(lit.sun_pos), color=lit.sun_color, intensity=lit.sun_intensity)]
    if plan.edge != "none":
        env.append(_edge(plan))
    children = [
        group("Environment", env),
        group(f"Building_{plan.place.replace(' ', '')}", [building.node] + lamps),
        group("Openings", building.markers),
        *_gun_shop(plan, y0),
        *_secret_room(plan, y0, building.fillers),
        group("Interior", plan.interior),
        group("Exterior", plan.exterior),
        _spawn_areas(plan),
        group("SpawnPoints", spawns),
    ]
    return node(f"Level_{k}", level_origin(k), components=[nav_surface(), lit.component()],
                children=children)


def _with_secret(openings: dict, secret: tuple) -> dict:
    side, centre = secret
    out = {s: list(v) for s, v in openings.items()}
    out.setdefault(side, []).append(hidden_opening(centre))
    return out
