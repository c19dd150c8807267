"""Level 0, the base: a walled yard with the gun shop, the plank shop corner, the level
map board with the level entrances in front of it, and the garage with the car."""

from __future__ import annotations

from .blocks import (FLOOR_HEIGHT, box, box_between, cylinder, door_opening, group, light, marker, nav_surface, node,
                     room, sun, window_opening)
from .combat import level_origin
from .levels import DAYLIGHT
from .table import LEVEL_TABLE
from .props import (barrel, bench, car, ceiling_lamp, counter, crate_stack, fence_line, floor_mark, gun_rack,
                    lamp_post, sandbag_wall, shelf, table, tree)

Y = FLOOR_HEIGHT


def _gun_shop() -> tuple[dict, list]:
    r = room("GunShop", -27, 12, -11, 27, height=3.5, wall_color="#7A6A58", floor_color="#6E5E4E",
             roof_color="#3E3A36", ceiling_color="#CFC6B8",
             openings={"south": [window_opening("Window_0_1", -24), door_opening("Entrance_0_1", -19),
                                 window_opening("Window_0_2", -14)],
                       "west": [window_opening("Window_0_3", 19.5)]})
    inside = [
        counter("GunShopCounter", [-19, Y, 21.5], 6.0, 0.8, 1.05, "#4A3A2A", "#1E1C1A", 180),
        gun_rack("GunRack_1", [-23.5, Y, 26.64], 3.0, yaw=180),
        gun_rack("GunRack_2", [-14.5, Y, 26.64], 3.0, yaw=180),
        shelf("AmmoShelf", [-19, Y, 26.45], w=3.0, d=0.5, h=2.2, color="#4A3A2A",
              goods=["#2A2A2A", "#6B6B3A", "#8A3E2E", None, "#3A3A3A"], yaw=180),
        crate_stack("AmmoCrates", [-25.2, Y, 16.0], "#4B5320", 0.8, 3),
        ceiling_lamp("Lamp_1", [-23, Y + 3.45, 19], color="#FFE3B0", intensity=1.0, range_=9),
        ceiling_lamp("Lamp_2", [-15, Y + 3.45, 19], color="#FFE3B0", intensity=1.0, range_=9),
        box_between("Sign", [-21.5, Y + 2.7, 11.96], [-16.5, Y + 3.3, 11.99], "#8C1E1E", collider=False,
                    emission="#3A0A0A"),
    ]
    r.node["children"] += inside
    return r.node, r.markers


def _plank_shop() -> dict:
    """An open shed in the north-east corner: two back walls, a roof on posts, planks."""
    wood = "#7A5A3A"
    planks = []
    for s, (x, z) in enumerate([(16.0, 20.5), (20.0, 20.5), (24.0, 20.0)]):
        for i in range(6):
            planks.append(box(f"Plank_{s + 1}_{i + 1}", [x + (0.05 if i % 2 else -0.05), Y + 0.04 + i * 0.07, z],
                              [3.0, 0.06, 0.24], ("#B08850", "#9C7A4E", "#A68256")[i % 3], collider=False))
        planks.append(node(f"PlankStack_{s + 1}", [x, Y + 0.22, z], None, [3.1, 0.44, 0.3],
                           components=[{"type": "BoxCollider"}]))
    return group("PlankShop", [
        box_between("Floor", [12, 0, 16], [27, Y, 27], "#6E6252"),
        box_between("Wall_North", [12, Y, 26.7], [27, 3.6, 27], wood),
        box_between("Wall_East", [26.7, Y, 16], [27, 3.6, 26.7], wood),
        box_between("Post_SW", [12.0, Y, 16.0], [12.25, 3.6, 16.25], wood),
        box_between("Post_NW", [12.0, Y, 26.45], [12.25, 3.6, 26.7], wood),
        box_between("Roof", [11.7, 3.6, 15.7], [27.3, 3.8, 27.3], "#4A3A2A"),
        *planks,
        counter("PlankShopCounter", [16, Y, 17.6], 3.0, 0.7, 1.0, "#6E4B2E", "#3A2A1E", 180),
        table("Workbench", [21, Y, 25.9], 3.2, 1.0, 0.9, "#5A4030"),
        group("Sawhorse", [box("Beam", [0, 0.7, 0], [1.2, 0.1, 0.12], wood),
                           box("Legs_L", [-0.5, 0.35, 0], [0.08, 0.7, 0.6], wood),
                           box("Legs_R", [0.5, 0.35, 0], [0.08, 0.7, 0.6], wood)], [25, Y, 24]),
        ceiling_lamp("Lamp", [19.5, 3.55, 21.5], color="#FFE3B0", intensity=0.9, range_=10),
    ])


def _level_map_board() -> dict:
    """The board the level map opens at, with a coloured tile per combat level."""
    tiles = []
    for i, row in enumerate(LEVEL_TABLE[1:]):
        col, line = i % 3, i // 3
        tiles.append(box(f"Tile_{i + 1}", [-1.6 + col * 1.6, 2.75 - line * 1.0, 25.915], [1.3, 0.8, 0.02],
                         row["levelImage"], collider=False))
    return group("LevelMapBoard", [
        box("Post_L", [-2.8, 1.8, 26], [0.2, 3.6, 0.2], "#4A3A2A"),
        box("Post_R", [2.8, 1.8, 26], [0.2, 3.6, 0.2], "#4A3A2A"),
        box("Board", [0, 2.25, 26], [5.4, 2.5, 0.15], "#2F4A3A"),
        box("Roof", [0, 3.7, 26], [6.2, 0.12, 0.9], "#3E3A36", collider=False),
        *tiles,
        light("Light", [0, 3.4, 24.8], color="#FFF0D0", intensity=0.8, range_=6),
    ])


def _garage() -> tuple[dict, list]:
    r = room("Garage", 10, -27, 27, -10, height=4.2, wall_color="#8A8F94", floor_color="#6A6A68",
             roof_color="#4A4E52", ceiling_color="#B8BCC0",
             openings={"west": [door_opening("Entrance_0_2", -18.5, 5.0, 3.6)],
                       "north": [window_opening("Window_0_4", 18.5)],
                       "east": [window_opening("Window_0_5", -18.5)]})
    tyres = [node(f"Tyre_{i + 1}", [25.6, Y + 0.13 + i * 0.26, -12.0], None, [0.7, 0.12, 0.7],
                  components=[{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#1E1E1E"}},
                              {"type": "BoxCollider", "size": [0.8, 2, 0.8]}]) for i in range(4)]
    inside = [
        car("Car", [18.5, Y, -18.5], body="#6E7F8A", cabin="#5E6E78", yaw=270),
        table("ToolBench", [14.5, Y, -26.2], 3.0, 0.8, 0.9, "#5A5A5A"),
        shelf("PartsShelf", [21.5, Y, -26.45], w=3.0, d=0.45, h=2.0, color="#4A4E52",
              goods=["#8A3E2E", "#3A3A3A", None, "#C9A227", "#6B6B6B"]),
        *tyres,
        group("OilBarrels", [barrel(f"Barrel_{i + 1}", [25.8 - (i % 2) * 0.7, Y, -25.8 + (i // 2) * 0.7],
                                    "#2F4A6A", 1.0) for i in range(4)]),
        ceiling_lamp("Lamp_1", [15, Y + 4.15, -18.5], color="#F4F7FF", intensity=1.0, range_=10),
        ceiling_lamp("Lamp_2", [22, Y + 4.15, -18.5], color="#F4F7FF", intensity=1.0, range_=10),
    ]
    r.node["children"] += inside
    return r.node, r.markers


def base_level() -> dict:
    gun_shop, gun_markers = _gun_shop()
    garage, garage_markers = _garage()
    entrances = [marker(f"LevelEntrance_{k}", [-6.25 + 2.5 * (k - 1), 0, 21], 0) for k in range(1, 7)]
    env = [
        box_between("Ground", [-32, -0.5, -32], [32, 0, 32], "#5F8A3E"),
        floor_mark("Yard", [0, 0, 0], 30, 30, "#5C5E60"),
        floor_mark("Walk_North", [0, 0, 20.5], 8, 11, "#5C5E60"),
        group("Edge", [box_between("Edge_South", [-32, 0, -32], [32, 3, -31.5], "#8C7F70"),
                       box_between("Edge_North", [-32, 0, 31.5], [32, 3, 32], "#8C7F70"),
                       box_between("Edge_West", [-32, 0, -31.5], [-31.5, 3, 31.5], "#8C7F70"),
                       box_between("Edge_East", [31.5, 0, -31.5], [32, 3, 31.5], "#8C7F70")]),
    ]
    env.append(sun("Sun", list(DAYLIGHT.sun_pos), color=DAYLIGHT.sun_color, intensity=DAYLIGHT.sun_intensity))
    yard = [
        group("WaterTower", [box(f"Leg_{i + 1}", [sx * 1.4, 2.5, sz * 1.4], [0.25, 5, 0.25], "#5A4A3A")
                             for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] +
              [cylinder("Tank", [0, 6.3, 0], 3.6, 2.6, "#7A6A58"),
               node("Cap", [0, 7.9, 0], None, [3.8, 0.3, 3.8],
                    components=[{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#4A3E32"}}])],
              [-24, 0, -23]),
        group("PicnicTable", [table("Table", [0, 0, 0], 2.0, 0.9, 0.76, "#7B5230"),
                              bench("Bench_S", [0, 0, -0.75], 2.0, "#7B5230", 0),
                              bench("Bench_N", [0, 0, 0.75], 2.0, "#7B5230", 180)], [-8, 0, -22]),
        sandbag_wall("Sandbags_1", [-3, 0, -27], 5.0), sandbag_wall("Sandbags_2", [4, 0, -27], 5.0),
        crate_stack("Crates_1", [-9, 0, 10], "#8A6A3F", 1.0, 3, 20),
        crate_stack("Crates_2", [8, 0, 12], "#6F5A3A", 1.0, 2, -15),
        group("Flagpole", [cylinder("Pole", [0, 4, 0], 0.12, 8, "#C8C8C8"),
                           box("Flag", [0.75, 7.3, 0], [1.4, 0.9, 0.03], "#D35400", collider=False)], [-4, 0, 14]),
        lamp_post("Lamp_1", [-9, 0, 5], intensity=1.0), lamp_post("Lamp_2", [9, 0, 5], intensity=1.0),
        lamp_post("Lamp_3", [-9, 0, -9], intensity=1.0), lamp_post("Lamp_4", [6, 0, -9], intensity=1.0),
        fence_line("Fence_Garden", (-30, -8), (-18, -8), height=1.2, post="#7A6248", spacing=2.0),
        tree("Tree_1", [-28, 0, -2], h=6), tree("Tree_2", [-26, 0, 6], h=5), tree("Tree_3", [28, 0, 4], h=6.5),
        tree("Tree_4", [28, 0, 11], h=5), tree("Tree_5", [2, 0, -29], h=5.5),
    ]
    spawns = [
        marker("Player_Spawn_Level_0", [0, 0, -6], 0),
        marker("Player_Spawn_Level_0_Tutorial_1", [6, 0, -18.5], 90),   # at the garage, facing the car
        marker("Player_Spawn_Level_0_Tutorial_2", [-19, 0, 9], 0),     # at the gun shop, facing its door
    ]
    return node("Level_0", level_origin(0), components=[nav_surface(), DAYLIGHT.component()],
                children=[group("Environment", env), gun_shop, _plank_shop(), _level_map_board(), garage,
                          group("Openings", gun_markers + garage_markers), group("LevelEntrances", entrances),
                          group("Yard", yard), group("SpawnPoints", spawns)])
