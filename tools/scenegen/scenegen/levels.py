"""The six combat levels, each a different place. Coordinates are level-local: the
building sits around the origin with its hall to the south and the gun shop in a
north corner; zombies come over the open ground from every side."""

from __future__ import annotations

from .blocks import (FLOOR_HEIGHT, box, box_between, cylinder, door_opening, group, light, marker, node, sphere,
                     window_opening)
from .combat import LevelPlan, Lighting, Palette, combat_level
from .props import (barrel, bed, bench, bunk_bed, bus, car, ceiling_lamp, chair, container, counter, crate,
                    crate_stack, desk_with_chair, fence_line, floor_mark, gun_rack, hay_bale, lamp_post, locker_row,
                    pallet_rack, pine, rug, sandbag_wall, shelf, sofa, table, tank, tree, truck, vending_machine,
                    watchtower)

Y = FLOOR_HEIGHT  # top of every building's floor

DAYLIGHT = Lighting(ambient="#6A6E78", sky="#6FA3D8", horizon="#C8D8E8", ground="#4E5A3A", fog="#B8C8D8",
                    fog_start=45, fog_end=190, sun_color="#FFF1D8", sun_intensity=0.9, sun_pos=(60, 90, -70))


# --- 1: Farmhouse ---------------------------------------------------------------------

def farmhouse() -> dict:
    """A wooden farmhouse in the fields: a barn, hay, a tractor, a paddock, trees."""
    pal = Palette(ground="#5E8C3A", edge="#6B5A45", wall="#8B5A2B", floor="#A0744A", roof="#7A2E22",
                  ceiling="#C9B08A", inner_wall="#9C6B3E", shop_floor="#6E4B2E", lamp="#FFE2B0")
    interior = [
        rug("Rug", [2.5, Y, -1.0], 3.4, 2.6, "#8E3B2E"),
        table("Table", [2.5, Y, -1.0], 1.8, 0.9, 0.76, "#6E4727"),
        chair("Chair_1", [1.9, Y, -1.75], "#5A3A20", 0),
        chair("Chair_2", [3.1, Y, -1.75], "#5A3A20", 0),
        chair("Chair_3", [1.9, Y, -0.25], "#5A3A20", 180),
        chair("Chair_4", [3.1, Y, -0.25], "#5A3A20", 180),
        sofa("Sofa", [7.1, Y, 0.8], "#6E3B3B", 2.2, 270),
        group("Fireplace", [box("Hearth", [1.2, Y + 0.55, 7.35], [1.8, 1.1, 0.6], "#6E6A64"),
                            box("Fire", [1.2, Y + 0.3, 7.04], [0.9, 0.4, 0.02], "#FF8A2A", collider=False,
                                emission="#C24A10"),
                            box("Chimney", [1.2, Y + 2.0, 7.45], [1.0, 1.9, 0.4], "#6E6A64"),
                            light("Glow", [1.2, Y + 0.6, 6.6], color="#FF9A40", intensity=0.8, range_=5)]),
        shelf("Bookshelf", [-2.5, Y, -5.45], w=1.6, d=0.4, h=2.0, color="#5C3E22",
              goods=["#7A2E2E", "#2E4A7A", "#4A6A2E", "#C9A227", None]),
        crate_stack("Potatoes", [6.6, Y, 5.6], "#8A6A3F", 0.7, 3),
        barrel("WaterBarrel", [-0.6, Y, 6.8], "#5C4630", 0.9),
    ]
    exterior = [
        floor_mark("Path", [0, 0, -22], 2.6, 32, "#8A6E4B"),
        floor_mark("Yard", [0, 0, 14], 14, 10, "#8A6E4B"),
        group("Barn", [box_between("Walls", [17, 0, 8], [29, 6, 24], "#8E2B22"),
                       box_between("Roof", [16.6, 6, 7.6], [29.4, 6.4, 24.4], "#4A2A20"),
                       box_between("Door", [16.98, 0, 13], [17, 4.2, 19], "#6B1E18", collider=False),
                       box_between("Trim", [16.97, 4.2, 12.8], [17, 4.4, 19.2], "#E8E0D0", collider=False)]),
        hay_bale("HayBale_1", [14.5, 0, 10], 10),
        hay_bale("HayBale_2", [14.6, 0, 11.4], -5),
        hay_bale("HayBale_3", [14.5, 0.8, 10.7], 80),
        hay_bale("HayBale_4", [-12, 0, -14], 30),
        hay_bale("HayBale_5", [-13.2, 0, -15.5], 95),
        group("Tractor", [box("Body", [0, 1.0, 0.6], [1.4, 0.9, 2.6], "#3C7A2E"),
                          box("Cab", [0, 2.0, -0.5], [1.3, 1.2, 1.3], "#3C7A2E"),
                          box("Seat_Glass", [0, 2.1, 0.16], [1.2, 0.8, 0.02], "#2C3E4C", collider=False),
                          node("Wheel_RL", [-0.95, 0.8, -0.6], [0, 0, 90], [1.6, 0.22, 1.6],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#1E1E1E"}}]),
                          node("Wheel_RR", [0.95, 0.8, -0.6], [0, 0, 90], [1.6, 0.22, 1.6],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#1E1E1E"}}]),
                          node("Wheel_FL", [-0.8, 0.45, 1.5], [0, 0, 90], [0.9, 0.15, 0.9],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#1E1E1E"}}]),
                          node("Wheel_FR", [0.8, 0.45, 1.5], [0, 0, 90], [0.9, 0.15, 0.9],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#1E1E1E"}}])],
              [-14, 0, 6], [0, 35, 0]),
        group("Well", [cylinder("Ring", [0, 0.45, 0], 1.6, 0.9, "#7D7A74"),
                       box("Post_L", [-0.7, 1.2, 0], [0.12, 1.5, 0.12], "#5B3F28", collider=False),
                       box("Post_R", [0.7, 1.2, 0], [0.12, 1.5, 0.12], "#5B3F28", collider=False),
                       box("Roof", [0, 2.0, 0], [1.8, 0.12, 1.2], "#7A2E22", collider=False)], [11, 0, -12]),
        fence_line("Paddock_S", (-32, 12), (-16, 12), height=1.3, post="#7A6248", spacing=2.0),
        fence_line("Paddock_E", (-16, 12), (-16, 22), height=1.3, post="#7A6248", spacing=2.0, end_posts=(False, True)),
        fence_line("Paddock_N", (-32, 28), (-16, 28), height=1.3, post="#7A6248", spacing=2.0),
        group("Field", [floor_mark(f"Furrow_{i + 1}", [-23 + i * 1.4, 0, -26], 0.6, 14, "#6B4E2E")
                        for i in range(9)] +
              [box(f"Crop_{i + 1}", [-23 + i * 1.4, 0.2, -26], [0.4, 0.4, 13.4], "#7FA63A", collider=False)
               for i in range(9)]),
        group("WoodPile", [node(f"Log_{i + 1}", [-10 + (i % 3) * 0.42, 0.2 + (i // 3) * 0.38, 8], [90, 0, 0],
                                [0.4, 1.1, 0.4], components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                                                "material": {"color": "#7A5A3A"}}])
                           for i in range(8)] +
              [node("Body", [-9.58, 0.55, 8], None, [1.3, 1.1, 2.2], components=[{"type": "BoxCollider"}])]),
        tree("Tree_1", [-28, 0, -6], h=6.5), tree("Tree_2", [-30, 0, 2], h=5.5), tree("Tree_3", [26, 0, -24], h=6),
        tree("Tree_4", [30, 0, -8], h=5), tree("Tree_5", [8, 0, 28], h=6), tree("Tree_6", [-6, 0, 30], h=5.5),
        tree("Tree_7", [31, 0, 30], h=7), tree("Tree_8", [-31, 0, -31], h=6),
        lamp_post("YardLamp", [4, 0, 12], h=4.5, intensity=0.9, range_=12),
    ]
    return combat_level(LevelPlan(
        index=1, place="Farmhouse", footprint=(-8, -6, 8, 8), height=3.0, ground=(-38, -36, 38, 40),
        palette=pal, lighting=DAYLIGHT,
        openings={
            "south": [window_opening("Window_1_1", -5), door_opening("Entrance_1_1", 0),
                      window_opening("Window_1_2", 4.5)],
            "east": [window_opening("Window_1_3", -2.5), window_opening("Window_1_4", 4.0)],
            "west": [window_opening("Window_1_5", -2.0)],
            "north": [door_opening("Entrance_1_2", 4.5)],
        },
        shop_corner="west", shop_size=(6.5, 4.5), shop_door_x=-4.5, spawn=(-4.5, 1.8), secret=("west", 0.8),
        hall_lamps=[(-3, -2), (3, -2), (3, 4.5)], lamp_intensity=0.9, lamp_range=9,
        extra_spawns=[marker("Player_Spawn_Level_1_Tutorial", [0, Y, -4.2], 0)],
        interior=interior, exterior=exterior, edge="fence", edge_height=2.0,
        shop_goods=("#3A3A3A", "#6B4A2B", "#2F4A2F", None, "#8A7A5A")))


# --- 2: Warehouse ----------------------------------------------------------------------

def warehouse() -> dict:
    """A tall storage hall on a fenced lot: pallet racks, a forklift, containers, a lorry
    at the loading doors."""
    pal = Palette(ground="#4A4A4C", edge="#7E858C", wall="#6D7B8A", floor="#8E8E8A", roof="#4A5360",
                  ceiling="#9BA3AB", inner_wall="#7F8A96", shop_floor="#5E6670", lamp="#F4F7FF")
    goods = ("#A07850", "#7D6A4F", "#B8A07A", "#3E6B8A", "#8A3E3E")
    interior = [
        pallet_rack("Rack_1", [-7, Y, -0.5], 10.8, 1.2, 4.8, goods=goods),
        pallet_rack("Rack_2", [-7, Y, 4.6], 10.8, 1.2, 4.8, goods=goods),
        pallet_rack("Rack_3", [-7, Y, 9.6], 10.8, 1.2, 4.8, goods=goods),
        group("Forklift", [box("Body", [0, 0.7, 0], [1.2, 1.0, 2.2], "#E0B020"),
                           box("Roof", [0, 2.1, -0.3], [1.2, 0.08, 1.3], "#2A2A2A", collider=False),
                           box("Mast", [0, 1.4, 1.2], [1.0, 2.6, 0.15], "#2A2A2A"),
                           box("Fork_L", [-0.3, 0.2, 1.8], [0.12, 0.06, 1.1], "#2A2A2A", collider=False),
                           box("Fork_R", [0.3, 0.2, 1.8], [0.12, 0.06, 1.1], "#2A2A2A", collider=False),
                           crate("Load", [0, 0.26, 1.85], 0.9, "#A07850")], [2.0, Y, -3.5], [0, 200, 0]),
        crate_stack("Crates_1", [6.5, Y, 1.0], "#8A6A3F", 1.1, 3, 15),
        crate_stack("Crates_2", [13.5, Y, -4.0], "#6F5A3A", 1.0, 2, -10),
        crate_stack("Crates_3", [-13.5, Y, -9.3], "#8A6A3F", 1.2, 3, 90),
        group("Barrels", [barrel(f"Barrel_{i + 1}", [14.2 + (i % 2) * 0.7, Y, 2.4 + (i // 2) * 0.7],
                                 ("#2F5D8A", "#8A2F2F", "#2F8A4A")[i % 3], 1.0) for i in range(6)]),
        group("Pallets", [box(f"Pallet_{i + 1}", [2 + i * 1.4, Y + 0.07, 6.8], [1.2, 0.14, 1.0], "#9C7A4E")
                          for i in range(3)]),
        group("Office_Desk", [table("Desk", [0, 0, 0], 1.6, 0.8, 0.75, "#6B6F75"),
                              chair("Chair", [0, 0, -0.7], "#2A2A2A", 0)], [-13.2, Y, 3.0], [0, 90, 0]),
    ]
    exterior = [
        floor_mark("Dock_Line", [-2, 0, -12.5], 30, 0.2, "#E0C020"),
        box_between("Dock", [-13, 0, -12.4], [9, 0.1, -11], "#7A7A76"),
        truck("Lorry", [-13.5, 0, -18.5], cab="#B03A2E", cargo="#D8D8D8", yaw=180),
        container("Container_1", [34, 0, -10], "#2F5D8A"),
        container("Container_2", [34, 2.6, -10], "#8A3A2F"),
        container("Container_3", [34, 0, 0], "#3A7A3A"),
        container("Container_4", [-30, 0, 14.8], "#C07A20", yaw=90),
        container("Container_5", [-30, 0, 17.3], "#5A5A8A", yaw=90),
        container("Container_6", [-30, 2.6, 16.05], "#2F5D8A", yaw=90),
        crate_stack("YardCrates_1", [20, 0, 18], "#8A6A3F", 1.2, 3, 20),
        crate_stack("YardCrates_2", [-18, 0, -24], "#6F5A3A", 1.2, 3, -30),
        group("YardPallets", [box(f"Pallet_{i + 1}", [14, 0.1 + i * 0.16, -26], [1.2, 0.14, 1.0], "#9C7A4E")
                              for i in range(5)]),
        lamp_post("YardLamp_1", [-22, 0, -16], intensity=1.0, range_=18),
        lamp_post("YardLamp_2", [22, 0, -16], intensity=1.0, range_=18),
        lamp_post("YardLamp_3", [22, 0, 16], intensity=1.0, range_=18),
        lamp_post("YardLamp_4", [-22, 0, 16], intensity=1.0, range_=18),
        floor_mark("Lane_1", [0, 0, -30], 60, 0.25, "#D8D8D8"),
        floor_mark("Lane_2", [38, 0, 0], 0.25, 60, "#D8D8D8"),
    ]
    return combat_level(LevelPlan(
        index=2, place="Warehouse", footprint=(-16, -11, 16, 11), height=6.5, ground=(-44, -40, 44, 40),
        palette=pal,
        lighting=Lighting(ambient="#5C6068", sky="#8A97A6", horizon="#B5BCC4", ground="#3E3E40", fog="#9AA3AD",
                          fog_start=35, fog_end=160, sun_color="#E8ECF2", sun_intensity=0.8, sun_pos=(-50, 95, -60)),
        openings={
            "south": [door_opening("Entrance_2_1", -9, 3.6, 4.2), window_opening("Window_2_1", -1.5),
                      door_opening("Entrance_2_2", 6, 3.6, 4.2), window_opening("Window_2_2", 12)],
            "east": [window_opening("Window_2_3", -6), window_opening("Window_2_4", 0)],
            "west": [window_opening("Window_2_5", -6), window_opening("Window_2_6", 0.5)],
            "north": [window_opening("Window_2_7", -14.2)],
        },
        shop_corner="east", shop_size=(8, 5), shop_door_x=11.0, spawn=(11.0, 4.2), secret=("west", 7.5),
        hall_lamps=[(-10, -6), (0, -6), (10, -6), (-10, 3), (0, 3)], lamp_intensity=1.1, lamp_range=14,
        interior=interior, exterior=exterior, edge="fence", edge_height=3.0,
        shop_goods=("#2A2A2A", "#5A5A5A", "#3D4A2E", None, "#8A6A3F")))


# --- 3: School -------------------------------------------------------------------------

def school() -> dict:
    """A brick school's assembly hall: rows of desks, a stage with a blackboard, lockers;
    outside a schoolyard with a court, a bus and a flag."""
    pal = Palette(ground="#6A8F45", edge="#8E4A36", wall="#B5563E", floor="#C9B68A", roof="#5A5A5A",
                  ceiling="#E6E0D0", inner_wall="#D9CBA3", shop_floor="#8C8070", lamp="#FFF6E6")
    desks = [desk_with_chair(f"Desk_{r + 1}_{c + 1}", [-4 + c * 3, Y, -5.5 + r * 2.2], "#B08850",
                             ("#3D5A80", "#80503D", "#3D804F")[(r + c) % 3], 0)
             for r in range(4) for c in range(5)]
    interior = [
        group("Desks", desks),
        group("Stage", [box_between("Platform", [0, Y, 6.2], [9, Y + 0.5, 8.7], "#8B6A43"),
                        box_between("Step", [3.5, Y, 5.6], [5.5, Y + 0.25, 6.2], "#8B6A43"),
                        box_between("Blackboard", [1.5, Y + 1.4, 8.66], [7.5, Y + 3.0, 8.69], "#2F4A3A",
                                    collider=False),
                        box_between("BoardFrame", [1.4, Y + 1.35, 8.67], [7.6, Y + 1.4, 8.695], "#7A5A3A",
                                    collider=False),
                        table("TeacherDesk", [4.5, Y + 0.5, 7.2], 1.6, 0.8, 0.76, "#7B5230")]),
        locker_row("Lockers", [-12.45, Y, -7.0], 6, "#4F6D8C", 90),
        group("Piano", [box("Body", [0, 0.65, 0], [1.5, 1.3, 0.6], "#1E1A18"),
                        box("Keys", [0, 0.8, 0.38], [1.3, 0.06, 0.2], "#EDEDED", collider=False)],
              [-4.5, Y, 7.9], [0, 180, 0]),
        shelf("Trophies", [11.6, Y, -8.45], w=1.8, d=0.45, h=1.8, color="#6E5236",
              goods=["#C9A227", None, "#B0B0B0", "#C9A227"]),
        group("Benches", [bench(f"Bench_{i + 1}", [-10.5, Y, -2.0 + i * 2.4], 2.2, "#8B6A43", 90) for i in range(2)]),
    ]
    court = [floor_mark("Court", [0, 0, -22], 22, 12, "#3E5E8A", 1)] + \
            [floor_mark(f"CourtLine_{i + 1}", p, w, d, "#EDEDED", 2) for i, (p, w, d) in enumerate([
                ([0, 0, -16.1], 22, 0.12), ([0, 0, -27.9], 22, 0.12), ([-10.95, 0, -22], 0.12, 12),
                ([10.95, 0, -22], 0.12, 12), ([0, 0, -22], 0.12, 11.76)])]
    hoops = [group(f"Hoop_{i + 1}", [box("Post", [0, 1.6, 0], [0.15, 3.2, 0.15], "#3A3A3A"),
                                     box("Board", [0, 3.2, 0.5], [1.8, 1.1, 0.06], "#F2F2F2", collider=False),
                                     box("Rim", [0, 2.95, 0.75], [0.45, 0.03, 0.45], "#E05A1A", collider=False)],
                   [x, 0, -22], [0, yaw, 0]) for i, (x, yaw) in enumerate([(-11.8, 90), (11.8, 270)])]
    exterior = [
        floor_mark("Schoolyard", [0, 0, -21], 40, 20, "#5A5B5F"),
        *court, *hoops,
        bus("SchoolBus", [22, 0, -16], yaw=0),
        group("Flagpole", [cylinder("Pole", [0, 4, 0], 0.12, 8, "#C8C8C8"),
                           box("Flag", [0.75, 7.3, 0], [1.4, 0.9, 0.03], "#C0392B", collider=False)], [-16, 0, -12.5]),
        bench("YardBench_1", [-6, 0, -12.5], 2.0, "#6E5236", 180),
        bench("YardBench_2", [6, 0, -12.5], 2.0, "#6E5236", 180),
        box_between("Planter", [-13, 0, 9.5], [-1, 0.5, 10.5], "#8E4A36"),
        group("BikeRack", [box(f"Bar_{i + 1}", [-22 + i * 0.6, 0.45, 6], [0.05, 0.9, 1.0], "#9A9A9A",
                               collider=i in (0, 5)) for i in range(6)]),
        tree("Tree_1", [-25, 0, 12], h=7), tree("Tree_2", [-28, 0, -6], h=6), tree("Tree_3", [26, 0, 14], h=6.5),
        tree("Tree_4", [30, 0, 4], h=5.5), tree("Tree_5", [-20, 0, 26], h=6), tree("Tree_6", [14, 0, 28], h=7),
        tree("Tree_7", [-34, 0, -30], h=6), tree("Tree_8", [34, 0, -30], h=6),
        lamp_post("YardLamp_1", [-12, 0, -30], intensity=0.9), lamp_post("YardLamp_2", [12, 0, -30], intensity=0.9),
    ]
    return combat_level(LevelPlan(
        index=3, place="School", footprint=(-13, -9, 13, 9), height=4.5, ground=(-40, -36, 40, 36),
        palette=pal,
        lighting=Lighting(ambient="#666A72", sky="#5E95D6", horizon="#D8D2C0", ground="#4A5638", fog="#C8D0D8",
                          fog_start=45, fog_end=180, sun_color="#FFE7C2", sun_intensity=0.95, sun_pos=(-50, 80, -60)),
        openings={
            "south": [window_opening("Window_3_1", -8), door_opening("Entrance_3_1", 0, 2.4, 2.6),
                      window_opening("Window_3_2", 8)],
            "east": [window_opening("Window_3_3", -5), door_opening("Entrance_3_2", 1),
                     window_opening("Window_3_4", 4.5)],
            "west": [window_opening("Window_3_5", -4)],
            "north": [window_opening("Window_3_6", 11)],
        },
        shop_corner="west", shop_size=(7, 4.5), shop_door_x=-9.5, spawn=(-9.5, 2.6), secret=("west", 0.8),
        hall_lamps=[(-3, -4), (5, -4), (-3, 2), (5, 2), (4.5, 7)], lamp_intensity=0.9, lamp_range=10,
        interior=interior, exterior=exterior, edge="wall", edge_height=2.4,
        shop_goods=("#3A3A3A", "#8A3E3E", "#3E6B8A", None, "#C9A227")))


# --- 4: Hospital -----------------------------------------------------------------------

def hospital() -> dict:
    """A hospital lobby with a reception, waiting benches and a ward corner; outside a car
    park and an ambulance at the back door."""
    pal = Palette(ground="#5E7E4A", edge="#A9ADB0", wall="#E6E8E6", floor="#86B2AC", roof="#B0B4B8",
                  ceiling="#F4F6F6", inner_wall="#D8E2E0", shop_floor="#C8D8E0", lamp="#E8F4FF")
    beds = []
    for i, x in enumerate([4.0, 7.0, 10.0]):
        beds.append(bed(f"Bed_{i + 1}", [x, Y, -2.2], yaw=180))
        beds.append(group(f"IVStand_{i + 1}", [cylinder("Pole", [0, 0.9, 0], 0.05, 1.8, "#C8CCD0", collider=False),
                                               box("Bag", [0, 1.65, 0.08], [0.15, 0.25, 0.05], "#D8F0F8",
                                                   collider=False)], [x + 0.75, Y, -3.0]))
    curtains = [box_between(f"Curtain_{i + 1}", [x - 0.02, Y + 0.2, -3.6], [x + 0.02, Y + 2.2, -0.6], "#7FB8B0",
                            collider=False) for i, x in enumerate([5.5, 8.5])]
    interior = [
        group("Reception", [counter("Desk", [-2, Y, 3.2], 4.2, 0.8, 1.1, "#D8D8D0", "#5A7A8A", 180),
                            counter("Desk_Side", [0.5, Y, 2.0], 2.0, 0.8, 1.0, "#D8D8D0", "#5A7A8A", 90),
                            chair("Chair", [-2, Y, 4.2], "#3A5A6A", 180),
                            shelf("Files", [-2, Y, 5.0], w=3.0, d=0.4, h=1.8, color="#B8C0C0",
                                  goods=["#E8D8A0", "#A0C8E8", None, "#E8A0A0"], yaw=180)]),
        group("Waiting", [bench(f"Bench_{r + 1}_{c + 1}", [-9.5 + c * 2.8, Y, -2.5 - r * 2.2], 2.4, "#5A8AA0", 0)
                          for r in range(2) for c in range(2)]),
        *beds, *curtains,
        group("Wheelchair", [box("Seat", [0, 0.5, 0], [0.6, 0.08, 0.55], "#2A2A2A"),
                             box("Back", [0, 0.8, -0.27], [0.6, 0.6, 0.05], "#2A2A2A", collider=False),
                             node("Wheel_L", [-0.33, 0.32, 0], [0, 0, 90], [0.64, 0.03, 0.64],
                                  components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                               "material": {"color": "#8A8A8A"}}]),
                             node("Wheel_R", [0.33, 0.32, 0], [0, 0, 90], [0.64, 0.03, 0.64],
                                  components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                               "material": {"color": "#8A8A8A"}}])], [-6.5, Y, 2.5], [0, 30, 0]),
        group("Plant_1", [cylinder("Pot", [0, 0.3, 0], 0.6, 0.6, "#8A5A3A"),
                          sphere("Leaves", [0, 0.95, 0], 0.9, "#3E7A3A")], [-2.6, Y, -8.9]),
        group("Plant_2", [cylinder("Pot", [0, 0.3, 0], 0.6, 0.6, "#8A5A3A"),
                          sphere("Leaves", [0, 0.95, 0], 0.9, "#3E7A3A")], [2.6, Y, -8.9]),
        vending_machine("Vending", [-13.2, Y, 0.0], "#2E6AB2", 90),
        box_between("Sign_Cross", [-0.6, Y + 2.2, 9.66], [0.6, Y + 3.4, 9.69], "#C0392B", collider=False),
    ]
    lines = [floor_mark(f"Bay_{i + 1}", [-26 + i * 3.2, 0, -22], 0.12, 5, "#E8E8E8", 1) for i in range(17)]
    exterior = [
        floor_mark("CarPark", [0, 0, -22], 56, 14, "#3C3D40"),
        group("BayLines", lines),
        car("Car_1", [-21.2, 0, -22], "#8C2F2F", yaw=0), car("Car_2", [-11.6, 0, -22], "#2F5D8A", yaw=180),
        car("Car_3", [11.6, 0, -22], "#D8D8D8", yaw=0), car("Car_4", [18.0, 0, -22], "#3A3A3A", yaw=180),
        group("Ambulance", [truck("Body", [0, 0, 0], cab="#F2F2F2", cargo="#F4F4F4"),
                            box("Stripe_L", [-1.21, 2.0, -1.0], [0.02, 0.35, 4.8], "#C0392B", collider=False),
                            box("Stripe_R", [1.21, 2.0, -1.0], [0.02, 0.35, 4.8], "#C0392B", collider=False),
                            box("LightBar", [0, 2.72, 2.6], [1.2, 0.12, 0.3], "#3060E0", collider=False,
                                emission="#1030A0")], [-8, 0, 18], [0, 180, 0]),
        floor_mark("Drive", [-8, 0, 20], 6, 18, "#3C3D40"),
        group("Hedges", [box_between("Hedge_1", [-34, 0, 12], [-18, 1.2, 13.2], "#2F5E2A"),
                         box_between("Hedge_2", [4, 0, 12], [30, 1.2, 13.2], "#2F5E2A"),
                         box_between("Hedge_3", [-34, 0, -12], [-16, 1.0, -11], "#2F5E2A"),
                         box_between("Hedge_4", [16, 0, -12], [34, 1.0, -11], "#2F5E2A")]),
        group("Helipad", [node("Pad", [0, 0.01, 0], None, [10, 0.01, 10],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#6E7276"}}]),
                          floor_mark("H_Left", [-1.2, 0.02, 0], 0.4, 3.6, "#F2F2F2"),
                          floor_mark("H_Right", [1.2, 0.02, 0], 0.4, 3.6, "#F2F2F2"),
                          floor_mark("H_Bar", [0, 0.02, 0], 2.0, 0.4, "#F2F2F2")], [24, 0, 24]),
        lamp_post("Lamp_1", [-16, 0, -30], intensity=1.0), lamp_post("Lamp_2", [0, 0, -30], intensity=1.0),
        lamp_post("Lamp_3", [16, 0, -30], intensity=1.0), lamp_post("Lamp_4", [-14, 0, 20], intensity=1.0),
        tree("Tree_1", [-36, 0, 30], h=6), tree("Tree_2", [36, 0, -34], h=6), tree("Tree_3", [-36, 0, -34], h=5.5),
    ]
    return combat_level(LevelPlan(
        index=4, place="Hospital", footprint=(-14, -10, 14, 10), height=4.0, ground=(-42, -38, 42, 38),
        palette=pal,
        lighting=Lighting(ambient="#5F646C", sky="#7D8FA3", horizon="#C4B8A8", ground="#3E4A38", fog="#A8B0B8",
                          fog_start=35, fog_end=160, sun_color="#FFE0C0", sun_intensity=0.8, sun_pos=(70, 70, -50)),
        openings={
            "south": [window_opening("Window_4_1", -9), door_opening("Entrance_4_1", 0, 2.4),
                      window_opening("Window_4_2", 8)],
            "west": [window_opening("Window_4_3", -5), window_opening("Window_4_4", 3)],
            "east": [window_opening("Window_4_5", -5.5)],
            "north": [door_opening("Entrance_4_2", -8, 2.4)],
        },
        shop_corner="east", shop_size=(7.5, 4.8), shop_door_x=10.0, spawn=(10.0, 3.0), secret=("east", 1.5),
        hall_lamps=[(-8, -5), (0, -5), (8, -5), (-8, 2), (0, 0.5), (8, 1.5)], lamp_intensity=0.9, lamp_range=10,
        interior=interior, exterior=exterior, edge="wall", edge_height=2.6,
        shop_goods=("#E8E8E8", "#C0392B", "#2E6AB2", None, "#F2C94C")))


# --- 5: Subway station -----------------------------------------------------------------

def subway_station() -> dict:
    """A station hall between two tracks in a great vault under the city; the dead come
    along the tracks out of the tunnels."""
    pal = Palette(ground="#3B3833", edge="#4A4842", wall="#C9C2A0", floor="#7A7A76", roof="#5A5A58",
                  ceiling="#D8D8D0", inner_wall="#B8B090", shop_floor="#6A6460", lamp="#F0FFF8")
    gx0, gx1 = -38.0, 38.0
    track_z = (-17.0, 19.0)
    vault_h = 9.0
    exterior: list = []
    # The vault: its ceiling, and end walls with a tunnel mouth at each track.
    exterior.append(box_between("Vault_Ceiling", [-46, vault_h, -28], [46, vault_h + 0.6, 28], "#2E2C28"))
    for side, x in (("West", gx0), ("East", gx1)):
        sgn = -1 if side == "West" else 1
        pieces = []
        prev = -27.5
        for tz in track_z:
            pieces.append(box_between(f"Wall_{len(pieces) + 1}", [x - 0.25, 0, prev], [x + 0.25, vault_h, tz - 2.8],
                                      pal.edge))
            pieces.append(box_between(f"Wall_{len(pieces) + 1}", [x - 0.25, 5.6, tz - 2.8], [x + 0.25, vault_h, tz + 2.8],
                                      pal.edge))
            prev = tz + 2.8
        pieces.append(box_between(f"Wall_{len(pieces) + 1}", [x - 0.25, 0, prev], [x + 0.25, vault_h, 27.5], pal.edge))
        for i, tz in enumerate(track_z):
            far = x + sgn * 8
            lo, hi = (far, x - 0.25) if sgn < 0 else (x + 0.25, far)  # up to the vault wall's face
            pieces += [box_between(f"Tunnel_{i + 1}_Left", [lo, 0, tz - 3.1], [hi, 5.6, tz - 2.8], "#2A2824"),
                       box_between(f"Tunnel_{i + 1}_Right", [lo, 0, tz + 2.8], [hi, 5.6, tz + 3.1], "#2A2824"),
                       box_between(f"Tunnel_{i + 1}_Roof", [lo, 5.6, tz - 3.1], [hi, 5.9, tz + 3.1], "#2A2824"),
                       box_between(f"Tunnel_{i + 1}_End", [far - 0.25, 0, tz - 2.8], [far + 0.25, 5.6, tz + 2.8],
                                   "#080808", emission=None),
                       light(f"Tunnel_{i + 1}_Lamp", [x + sgn * 4, 5.0, tz], color="#FF6A3A", intensity=0.7,
                             range_=8)]
        exterior.append(group(f"VaultWall_{side}", pieces))
    exterior += [box_between("VaultWall_South", [gx0 - 0.25, 0, -28], [gx1 + 0.25, vault_h, -27.5], pal.edge),
                 box_between("VaultWall_North", [gx0 - 0.25, 0, 27.5], [gx1 + 0.25, vault_h, 28], pal.edge)]
    # The tracks: two rails on sleepers over the whole vault, under the tunnels too.
    for i, tz in enumerate(track_z):
        parts = [floor_mark("Bed", [0, 0, tz], 92, 3.6, "#2A2622")]
        for sgn in (-1, 1):
            parts.append(box("Rail_" + ("N" if sgn > 0 else "S"), [0, 0.09, tz + sgn * 0.72], [92, 0.15, 0.08],
                             "#8A8A8A"))
        for j in range(46):
            parts.append(box(f"Sleeper_{j + 1}", [-45 + j * 2, 0.03, tz], [0.25, 0.06, 2.4], "#4A3A2A", collider=False))
        exterior.append(group(f"Track_{i + 1}", parts))
    # Platform edges: the yellow lines along the tracks.
    exterior += [floor_mark("Edge_South", [0, 0, -13.5], 76, 0.3, "#E0C020"),
                 floor_mark("Edge_North", [0, 0, 15.5], 76, 0.3, "#E0C020")]
    pillars = []
    for z in (-10.5, 12.5):
        for j, x in enumerate(range(-32, 33, 8)):
            pillars.append(box(f"Pillar_{'S' if z < 0 else 'N'}_{j + 1}", [x, vault_h / 2, z], [0.8, vault_h, 0.8],
                               "#6E6A60"))
    exterior.append(group("Pillars", pillars))
    lamps = []
    for j, x in enumerate((-30, -15, 0, 15, 30)):
        for z in (-15, 17):
            lamps.append(ceiling_lamp(f"VaultLamp_{len(lamps) + 1}", [x, vault_h - 0.1, z], color="#FFB45A",
                                      intensity=1.0, range_=16, size=(0.5, 0.12, 1.2)))
    exterior.append(group("VaultLamps", lamps))
    # A train stands at the south platform.
    train = [box("Body", [0, 1.9, 0], [3.0, 3.2, 18], "#A52A2A"),
             box("Roof", [0, 3.55, 0], [2.8, 0.1, 17.8], "#6A6A6A", collider=False),
             box("Stripe", [0, 1.0, 0], [3.02, 0.25, 18.02], "#E8E8E8", collider=False)]
    for sgn in (-1, 1):
        for j in range(6):
            train.append(box(f"Glass_{'N' if sgn > 0 else 'S'}_{j + 1}", [sgn * 1.51, 2.3, -7.5 + j * 3],
                             [0.02, 1.0, 1.8], "#1E2A30", collider=False, emission="#0A1418"))
    exterior.append(group("Train", train, [-14, 0, track_z[0]], [0, 90, 0]))
    exterior += [bench("PlatformBench_1", [-22, 0, -12], 2.0, "#6E5236", 180),
                 bench("PlatformBench_2", [22, 0, -12], 2.0, "#6E5236", 180),
                 bench("PlatformBench_3", [-22, 0, 14], 2.0, "#6E5236", 0),
                 bench("PlatformBench_4", [22, 0, 14], 2.0, "#6E5236", 0),
                 crate_stack("Debris_1", [28, 0, -4], "#5A5040", 1.0, 3, 30),
                 barrel("Bin_1", [-28, 0, 6], "#3A4A3A", 1.0), barrel("Bin_2", [18, 0, 6], "#3A4A3A", 1.0)]
    interior = [
        group("Turnstiles", [box(f"Gate_{i + 1}", [-6.5 + i * 1.6, Y + 0.5, -1.5], [0.35, 1.0, 1.2], "#9A9A9A")
                             for i in range(4)]),
        vending_machine("Vending_1", [-14.2, Y, -3.5], "#B22E2E", 90),
        vending_machine("Vending_2", [14.2, Y, -3.0], "#2E6AB2", 270),
        group("TicketMachines", [box(f"Machine_{i + 1}", [-1.2 + i * 1.0, Y + 0.8, 7.35], [0.8, 1.6, 0.6],
                                     "#3A6A8A") for i in range(3)]),
        box_between("RouteMap", [1.5, Y + 1.6, 7.68], [5.5, Y + 3.0, 7.69], "#E8E4D0", collider=False),
        group("Benches", [bench(f"Bench_{i + 1}", [x, Y, 4.5], 2.2, "#6E5236", 180) for i, x in enumerate([3, 12])]),
        barrel("TrashBin", [6.0, Y, -5.0], "#4A4A4A", 0.9),
        box_between("Sign", [-2, Y + 3.4, -5.69], [6, Y + 3.9, -5.67], "#1F4E8C", collider=False,
                    emission="#0A1A30"),
    ]
    return combat_level(LevelPlan(
        index=5, place="Subway station", footprint=(-15, -6, 15, 8), height=4.2, ground=(-46, -28, 46, 28),
        palette=pal,
        lighting=Lighting(ambient="#52504A", sky="#101010", horizon="#1A1A1A", ground="#111111", fog="#1C1A18",
                          fog_start=25, fog_end=95, sun_color="#9AA6B4", sun_intensity=0.35, sun_pos=(20, 60, -30)),
        openings={
            "south": [window_opening("Window_5_1", -10), window_opening("Window_5_2", -3),
                      door_opening("Entrance_5_1", 3, 2.4), window_opening("Window_5_3", 10)],
            "north": [window_opening("Window_5_4", -4), door_opening("Entrance_5_2", 8, 2.4)],
            "west": [window_opening("Window_5_5", -2)],
            "east": [window_opening("Window_5_6", 0)],
        },
        shop_corner="west", shop_size=(7, 4.6), shop_door_x=-11.5, spawn=(-11.5, 2.0), secret=("east", 4.5),
        hall_lamps=[(-8, -3), (0, -3), (8, -3), (0, 4), (8, 4)], lamp_intensity=1.0, lamp_range=10,
        interior=interior, exterior=exterior, edge="none",
        shop_goods=("#3A3A3A", "#6A6A6A", "#8A3E3E", None, "#3E6B8A")))


# --- 6: Military base ------------------------------------------------------------------

def military_base() -> dict:
    """A concrete barracks inside a fenced camp: bunks, sandbag posts, a tank, lorries,
    watchtowers and a helipad."""
    pal = Palette(ground="#7A6E52", edge="#5C6356", wall="#7C7F72", floor="#5E6150", roof="#4E523F",
                  ceiling="#A3A593", inner_wall="#8A8D7E", shop_floor="#4A4D40", lamp="#FFF0D0")
    bunks = [bunk_bed(f"Bunk_{i + 1}", [x, Y, 8.6]) for i, x in enumerate([-12, -10, -8, -4, -2, 0])]
    interior = [
        group("Bunks", bunks),
        group("MapTable", [table("Table", [0, 0, 0], 2.4, 1.4, 0.9, "#5A4A32"),
                           box("Map", [0, 0.91, 0], [2.0, 0.01, 1.1], "#C8B88A", collider=False),
                           chair("Chair_1", [-0.7, 0, -1.0], "#3A3A30", 0), chair("Chair_2", [0.7, 0, 1.0], "#3A3A30", 180)],
              [-1, Y, -1]),
        crate_stack("AmmoCrates_1", [-6.0, Y, -6.5], "#4B5320", 0.8, 3),
        crate_stack("AmmoCrates_2", [5.5, Y, 3.6], "#4B5320", 0.8, 3),
        locker_row("Lockers", [6.6, Y, 8.0], 4, "#4E5340", 270),
        gun_rack("WeaponRack", [-13.64, Y, 1.5], 2.0, yaw=90),
        sandbag_wall("IndoorSandbags", [7.5, Y, -5.2], 2.4, 1.0, "#A8905E"),
    ]
    exterior = [
        floor_mark("Road", [0, 0, -26], 90, 6, "#4A4A48"),
        floor_mark("Road_Line", [0, 0, -26], 90, 0.2, "#E8E0C0", 1),
        sandbag_wall("Sandbags_1", [-10, 0, -13.5], 4.0), sandbag_wall("Sandbags_2", [8, 0, -13.5], 4.0),
        sandbag_wall("Sandbags_3", [20, 0, 2], 4.0, yaw=90), sandbag_wall("Sandbags_4", [-20, 0, 8], 4.0, yaw=90),
        tank("Tank", [22, 0, -17], yaw=315),
        truck("Lorry_1", [-26, 0, -12], yaw=90), truck("Lorry_2", [-26, 0, 14], yaw=90, covered=False),
        group("FuelDrums", [barrel(f"Drum_{i + 1}", [24 + (i % 3) * 0.7, 0, 10 + (i // 3) * 0.7], "#4B5320", 1.0)
                            for i in range(6)]),
        group("Barriers", [box(f"Barrier_{i + 1}", [-30 + i * 4.2, 0.45, -21.5], [3.6, 0.9, 0.6], "#A8A8A0")
                           for i in range(15) if i not in (7,)]),
        watchtower("Tower_1", [-39, 0, -35]), watchtower("Tower_2", [39, 0, -35]),
        watchtower("Tower_3", [-39, 0, 35]), watchtower("Tower_4", [39, 0, 35]),
        group("Helipad", [node("Pad", [0, 0.01, 0], None, [11, 0.01, 11],
                               components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                            "material": {"color": "#6A6A62"}}]),
                          floor_mark("H_Left", [-1.3, 0.02, 0], 0.45, 4.0, "#E8E0C0"),
                          floor_mark("H_Right", [1.3, 0.02, 0], 0.45, 4.0, "#E8E0C0"),
                          floor_mark("H_Bar", [0, 0.02, 0], 2.2, 0.45, "#E8E0C0")], [-24, 0, 26]),
        group("Tents", [group(f"Tent_{i + 1}", [box("Body", [0, 1.2, 0], [4, 2.4, 6], "#5F6B45"),
                                                box("Top", [0, 2.6, 0], [3.0, 0.4, 6.2], "#55603E", collider=False)],
                              [x, 0, 27], [0, 0, 0]) for i, x in enumerate([8, 16, 24])]),
        lamp_post("Lamp_1", [-14, 0, -22], intensity=1.0), lamp_post("Lamp_2", [14, 0, -22], intensity=1.0),
        lamp_post("Lamp_3", [30, 0, 20], intensity=1.0), lamp_post("Lamp_4", [-32, 0, 0], intensity=1.0),
        pine("Pine_1", [-42, 0, 10], h=7), pine("Pine_2", [42, 0, -10], h=6.5), pine("Pine_3", [42, 0, 16], h=7.5),
    ]
    return combat_level(LevelPlan(
        index=6, place="Military base", footprint=(-14, -8, 14, 10), height=3.6, ground=(-45, -40, 45, 40),
        palette=pal,
        lighting=Lighting(ambient="#5E5A52", sky="#A7B3BD", horizon="#D9C09A", ground="#5A5040", fog="#C2B096",
                          fog_start=40, fog_end=170, sun_color="#FFD9A8", sun_intensity=0.9, sun_pos=(-80, 55, -40)),
        openings={
            "south": [window_opening("Window_6_1", -10), door_opening("Entrance_6_1", -3, 2.0),
                      window_opening("Window_6_2", 4), window_opening("Window_6_3", 10)],
            "west": [window_opening("Window_6_4", -3), door_opening("Entrance_6_2", 5)],
            "east": [window_opening("Window_6_5", -3)],
            "north": [window_opening("Window_6_6", -6)],
        },
        shop_corner="east", shop_size=(7, 4.5), shop_door_x=10.5, spawn=(10.5, 3.7), secret=("east", 2.2),
        hall_lamps=[(-8, -3), (0, -4), (8, -3), (-8, 4), (-1, 4)], lamp_intensity=0.9, lamp_range=9,
        interior=interior, exterior=exterior, edge="fence", edge_height=2.8,
        shop_goods=("#2A2A2A", "#4B5320", "#5A3D22", None, "#3A3A30")))


COMBAT_LEVELS = [farmhouse, warehouse, school, hospital, subway_station, military_base]
