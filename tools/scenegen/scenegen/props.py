"""Props built from boxes, cylinders and spheres: furniture, shelves, vehicles, trees,
fences. Each returns one object (a group at the prop's place, turned by `yaw`) so a level
lists its props in a line each. Inside a prop group, +Z is the prop's front."""

from __future__ import annotations

from .blocks import box, box_between, cylinder, group, light, node, sphere, mesh_renderer


def crate(name: str, pos, size: float = 1.0, color="#8A6A3F", yaw: float = 0) -> dict:
    return box(name, [pos[0], pos[1] + size / 2, pos[2]], [size, size, size], color, rot=[0, yaw, 0])


def crate_stack(name: str, pos, color="#8A6A3F", size: float = 1.0, count: int = 3, yaw: float = 0) -> dict:
    """Crates in a small pile: two side by side and one on top (or fewer)."""
    s = size
    spots = [(-s * 0.52, 0), (s * 0.52, 0), (0, s)][:count]
    parts = [box(f"Crate_{i + 1}", [x, y + s / 2, 0], [s, s, s], color, rot=[0, 7 * i, 0]) for i, (x, y) in
             enumerate(spots)]
    return group(name, parts, pos, [0, yaw, 0])


def barrel(name: str, pos, color="#3E5A7A", height: float = 1.0) -> dict:
    return cylinder(name, [pos[0], pos[1] + height / 2, pos[2]], 0.6, height, color)


def table(name: str, pos, w: float = 1.8, d: float = 0.9, h: float = 0.76, color="#7B5230", yaw: float = 0) -> dict:
    parts = [box("Top", [0, h - 0.03, 0], [w, 0.06, d], color)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(box(f"Leg_{i + 1}", [sx * (w / 2 - 0.06), (h - 0.06) / 2, sz * (d / 2 - 0.06)],
                         [0.07, h - 0.06, 0.07], color, collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def chair(name: str, pos, color="#6B4426", yaw: float = 0) -> dict:
    parts = [box("Seat", [0, 0.45, 0], [0.45, 0.05, 0.45], color),
             box("Back", [0, 0.72, -0.2], [0.45, 0.5, 0.05], color, collider=False)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(box(f"Leg_{i + 1}", [sx * 0.19, 0.21, sz * 0.19], [0.04, 0.42, 0.04], color, collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def desk_with_chair(name: str, pos, desk="#B08850", seat="#3D5A80", yaw: float = 0) -> dict:
    """A school desk facing +Z with its chair behind it."""
    return group(name, [table("Desk", [0, 0, 0], 1.1, 0.6, 0.72, desk),
                        chair("Chair", [0, 0, -0.6], seat, 0)], pos, [0, yaw, 0])


def shelf(name: str, pos, w: float = 2.0, d: float = 0.5, h: float = 2.0, color="#5C4630", goods=(), yaw: float = 0,
          levels: int = 4) -> dict:
    """An open shelf standing against a wall behind it (-Z side), with goods on its boards:
    `goods` is a list of colours, put left to right on each board in turn."""
    parts = [box("Back", [0, h / 2, -d / 2 + 0.02], [w - 0.08, h, 0.04], color),
             box("Side_L", [-w / 2 + 0.02, h / 2, 0], [0.04, h, d], color),
             box("Side_R", [w / 2 - 0.02, h / 2, 0], [0.04, h, d], color)]
    step = h / levels
    k = 0
    for i in range(levels):
        y = 0.05 + i * step
        parts.append(box(f"Board_{i + 1}", [0, y, 0], [w - 0.08, 0.04, d - 0.04], color))
        if goods:
            slots = max(2, int((w - 0.2) / 0.45))
            for j in range(slots):
                c = goods[k % len(goods)]
                k += 1
                if c is None:
                    continue
                gh = 0.18 + 0.08 * ((i + j) % 3)
                x = -w / 2 + 0.25 + j * (w - 0.5) / max(slots - 1, 1)
                parts.append(box(f"Goods_{i + 1}_{j + 1}", [x, y + 0.02 + gh / 2, 0.02], [0.32, gh, d - 0.14], c,
                                 collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def pallet_rack(name: str, pos, length: float = 8.0, depth: float = 1.2, h: float = 4.5, frame="#D9782B",
                goods=("#A07850", "#7D6A4F", "#B8A07A"), yaw: float = 0, levels: int = 3) -> dict:
    """A warehouse rack along its local X, loaded with boxed pallets; solid from the floor
    to the first beam so nothing walks through it."""
    parts = []
    bays = max(1, int(length / 2.7))
    for i in range(bays + 1):
        x = -length / 2 + i * length / bays
        for sz in (-1, 1):
            parts.append(box(f"Upright_{i + 1}_{'F' if sz > 0 else 'B'}", [x, h / 2, sz * (depth / 2 - 0.05)],
                             [0.1, h, 0.1], frame))
    k = 0
    for lv in range(levels):
        y = 0.15 + lv * (h / levels)
        parts.append(box(f"Beam_{lv + 1}", [0, y, 0], [length, 0.1, depth - 0.04], frame))
        for b in range(bays):
            x = -length / 2 + (b + 0.5) * length / bays
            gh = 0.8 + 0.25 * ((b + lv) % 3)
            if (b * 7 + lv * 3) % 5 == 4:
                continue  # an empty bay here and there
            parts.append(box(f"Load_{lv + 1}_{b + 1}", [x, y + 0.05 + gh / 2, 0], [length / bays - 0.4, gh, depth - 0.2],
                             goods[k % len(goods)], collider=lv == 0))
            k += 1
    return group(name, parts, pos, [0, yaw, 0])


def bed(name: str, pos, frame="#C8CCD0", mattress="#7FA7C9", yaw: float = 0) -> dict:
    """A bed with its head at -Z."""
    return group(name, [box("Frame", [0, 0.3, 0], [1.0, 0.45, 2.1], frame),
                        box("Mattress", [0, 0.6, 0.05], [0.92, 0.16, 1.95], mattress, collider=False),
                        box("Pillow", [0, 0.72, -0.75], [0.6, 0.1, 0.35], "#F2F2F2", collider=False),
                        box("Headboard", [0, 0.65, -1.03], [1.0, 1.0, 0.06], frame)], pos, [0, yaw, 0])


def bunk_bed(name: str, pos, frame="#4E5340", blanket="#5F6B45", yaw: float = 0) -> dict:
    parts = [box("Lower", [0, 0.4, 0], [0.95, 0.2, 2.0], blanket),
             box("Upper", [0, 1.5, 0], [0.95, 0.2, 2.0], blanket, collider=False)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(box(f"Post_{i + 1}", [sx * 0.47, 0.9, sz * 0.98], [0.06, 1.8, 0.06], frame))
    return group(name, parts, pos, [0, yaw, 0])


def sofa(name: str, pos, color="#6E3B3B", w: float = 2.2, yaw: float = 0) -> dict:
    """A sofa facing +Z."""
    return group(name, [box("Seat", [0, 0.22, 0.05], [w - 0.4, 0.44, 0.8], color),
                        box("Back", [0, 0.55, -0.38], [w - 0.4, 0.7, 0.22], color),
                        box("Arm_L", [-w / 2 + 0.1, 0.35, 0.05], [0.2, 0.3, 0.8], color, collider=False),
                        box("Arm_R", [w / 2 - 0.1, 0.35, 0.05], [0.2, 0.3, 0.8], color, collider=False)],
                 pos, [0, yaw, 0])


def counter(name: str, pos, w: float = 3.0, d: float = 0.7, h: float = 1.05, body="#5A4632", top="#2E2A26",
            yaw: float = 0) -> dict:
    return group(name, [box("Body", [0, (h - 0.05) / 2, 0], [w, h - 0.05, d], body),
                        box("Top", [0, h - 0.025, 0], [w + 0.1, 0.05, d + 0.1], top, collider=False)], pos, [0, yaw, 0])


def locker_row(name: str, pos, count: int = 5, color="#4F6D8C", yaw: float = 0) -> dict:
    """Lockers side by side along local X, backs to -Z."""
    parts = []
    for i in range(count):
        x = (i - (count - 1) / 2) * 0.5
        parts.append(box(f"Locker_{i + 1}", [x, 0.95, 0], [0.48, 1.9, 0.45], color))
        parts.append(box(f"Vent_{i + 1}", [x, 1.6, 0.231], [0.3, 0.12, 0.01], "#2B3A4A", collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def tree(name: str, pos, trunk="#5B3F28", leaves="#3E6B2E", h: float = 5.0) -> dict:
    return group(name, [cylinder("Trunk", [0, h * 0.35, 0], 0.35, h * 0.7, trunk),
                        sphere("Crown", [0, h * 0.75, 0], h * 0.55, leaves),
                        sphere("Crown_2", [h * 0.12, h * 0.62, h * 0.08], h * 0.38, leaves)], pos)


def pine(name: str, pos, trunk="#4A3322", leaves="#2F5233", h: float = 6.0) -> dict:
    parts = [cylinder("Trunk", [0, h * 0.2, 0], 0.3, h * 0.4, trunk)]
    for i in range(3):
        d = h * (0.55 - i * 0.14)
        parts.append(node(f"Needles_{i + 1}", [0, h * (0.38 + i * 0.2), 0], None, [d, h * 0.16, d],
                          components=[mesh_renderer(leaves, "cylinder")]))
    return group(name, parts, pos)


def car(name: str, pos, body="#8C2F2F", cabin=None, yaw: float = 0, glass="#2C3E4C") -> dict:
    """A car along local Z (front at +Z): body, cabin with windows, four wheels, lights."""
    cabin = cabin or body
    parts = [box("Body", [0, 0.6, 0], [1.8, 0.6, 4.2], body),
             box("Cabin", [0, 1.15, -0.3], [1.6, 0.5, 2.2], cabin),
             box("Windshield", [0, 1.15, 0.81], [1.45, 0.4, 0.02], glass, collider=False),
             box("RearWindow", [0, 1.15, -1.41], [1.45, 0.4, 0.02], glass, collider=False),
             box("Glass_L", [-0.81, 1.15, -0.3], [0.02, 0.38, 2.0], glass, collider=False),
             box("Glass_R", [0.81, 1.15, -0.3], [0.02, 0.38, 2.0], glass, collider=False),
             box("Bumper_F", [0, 0.42, 2.15], [1.85, 0.2, 0.12], "#2B2B2B", collider=False),
             box("Bumper_R", [0, 0.42, -2.15], [1.85, 0.2, 0.12], "#2B2B2B", collider=False),
             box("Headlight_L", [-0.6, 0.7, 2.11], [0.3, 0.14, 0.02], "#FFF6D0", collider=False, emission="#6E6A55"),
             box("Headlight_R", [0.6, 0.7, 2.11], [0.3, 0.14, 0.02], "#FFF6D0", collider=False, emission="#6E6A55"),
             box("Taillight_L", [-0.65, 0.7, -2.11], [0.25, 0.12, 0.02], "#B01E1E", collider=False),
             box("Taillight_R", [0.65, 0.7, -2.11], [0.25, 0.12, 0.02], "#B01E1E", collider=False)]
    for i, (sx, sz) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        side = ("FL", "FR", "RL", "RR")[i]
        parts.append(node(f"Wheel_{side}", [sx * 0.88, 0.36, sz * 1.35], [0, 0, 90], [0.72, 0.13, 0.72],
                          components=[mesh_renderer("#1E1E1E", "cylinder")]))
    return group(name, parts, pos, [0, yaw, 0])


def truck(name: str, pos, cab="#556B2F", cargo="#6B7B4A", yaw: float = 0, covered: bool = True) -> dict:
    """A lorry along local Z (cab at +Z)."""
    parts = [box("Chassis", [0, 0.75, -0.1], [2.2, 0.4, 6.8], "#2A2A2A"),
             box("Cab", [0, 1.75, 2.6], [2.3, 1.8, 1.8], cab),
             box("Windshield", [0, 2.1, 3.51], [2.0, 0.7, 0.02], "#2C3E4C", collider=False)]
    if covered:
        parts.append(box("Cargo", [0, 2.1, -1.0], [2.4, 2.3, 4.8], cargo))
    else:
        parts.append(box("Bed", [0, 1.05, -1.0], [2.4, 0.2, 4.8], cargo))
        parts.append(box("Side_L", [-1.15, 1.45, -1.0], [0.1, 0.6, 4.8], cargo))
        parts.append(box("Side_R", [1.15, 1.45, -1.0], [0.1, 0.6, 4.8], cargo))
    for i, z in enumerate([2.6, -0.6, -2.4]):
        for sx in (-1, 1):
            parts.append(node(f"Wheel_{i + 1}_{'L' if sx < 0 else 'R'}", [sx * 1.1, 0.5, z], [0, 0, 90],
                              [1.0, 0.17, 1.0], components=[mesh_renderer("#1A1A1A", "cylinder")]))
    return group(name, parts, pos, [0, yaw, 0])


def bus(name: str, pos, body="#E3A81B", yaw: float = 0) -> dict:
    parts = [box("Body", [0, 1.75, 0], [2.5, 2.5, 11.0], body),
             box("Stripe", [0, 1.1, 0], [2.52, 0.15, 11.02], "#1C1C1C", collider=False),
             box("Windshield", [0, 2.4, 5.51], [2.2, 1.0, 0.02], "#2C3E4C", collider=False)]
    for sx in (-1, 1):
        for i in range(6):
            parts.append(box(f"Glass_{'L' if sx < 0 else 'R'}_{i + 1}", [sx * 1.26, 2.35, 3.8 - i * 1.6],
                             [0.02, 0.8, 1.3], "#2C3E4C", collider=False))
    for i, z in enumerate([3.8, -3.6]):
        for sx in (-1, 1):
            parts.append(node(f"Wheel_{i + 1}_{'L' if sx < 0 else 'R'}", [sx * 1.15, 0.5, z], [0, 0, 90],
                              [1.0, 0.16, 1.0], components=[mesh_renderer("#1A1A1A", "cylinder")]))
    return group(name, parts, pos, [0, yaw, 0])


def container(name: str, pos, color="#2F5D8A", yaw: float = 0, length: float = 6.1) -> dict:
    parts = [box("Box", [0, 1.3, 0], [2.44, 2.6, length], color)]
    for i in range(5):
        parts.append(box(f"Rib_{i + 1}", [0, 1.3, -length / 2 + (i + 0.5) * length / 5], [2.5, 2.5, 0.08], color,
                         collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def fence_line(name: str, start, end, *, height: float = 2.4, post="#6B5A45", rail=None, spacing: float = 2.5,
               solid: bool = True, thickness: float = 0.12, end_posts=True) -> dict:
    """A straight fence along X or Z between two ground points: posts and rails, with an
    invisible wall along it so nothing slips through between the posts. A fence that
    meets another at a corner leaves the corner post to it (`end_posts` False, or a pair
    for the start and the end)."""
    first, last = (end_posts, end_posts) if isinstance(end_posts, bool) else end_posts
    rail = rail or post
    (x0, z0), (x1, z1) = start, end
    along_x = abs(z1 - z0) < 1e-6
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    count = max(1, int(round(length / spacing)))
    parts = []
    for i in range(count + 1):
        if (i == 0 and not first) or (i == count and not last):
            continue
        f = i / count
        x, z = x0 + (x1 - x0) * f, z0 + (z1 - z0) * f
        parts.append(box(f"Post_{i + 1}", [x, height / 2, z], [0.15, height, 0.15], post, collider=False))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for j, y in enumerate([height * 0.3, height * 0.65, height * 0.95]):
        size = [length, 0.1, 0.05] if along_x else [0.05, 0.1, length]
        parts.append(box(f"Rail_{j + 1}", [cx, y, cz], size, rail, collider=False))
    if solid:
        size = [length, height, thickness] if along_x else [thickness, height, length]
        parts.append(node("Barrier", [cx, height / 2, cz], None, size, components=[{"type": "BoxCollider"}]))
    return group(name, parts)


def sandbag_wall(name: str, pos, length: float = 4.0, h: float = 1.1, color="#B49A6A", yaw: float = 0) -> dict:
    """Rows of sandbags along local X, each row offset by half a bag."""
    parts = []
    rows = int(round(h / 0.22))
    for r in range(rows):
        off = 0.3 if r % 2 else 0
        n = int(length / 0.6)
        for i in range(n):
            x = -length / 2 + off + (i + 0.5) * 0.6
            if x > length / 2 - 0.25:
                continue
            parts.append(box(f"Bag_{r + 1}_{i + 1}", [x, 0.11 + r * 0.22, 0], [0.58, 0.2, 0.42],
                             color, collider=False))
    parts.append(node("Body", [0, h / 2, 0], None, [length, h, 0.42], components=[{"type": "BoxCollider"}]))
    return group(name, parts, pos, [0, yaw, 0])


def lamp_post(name: str, pos, *, h: float = 6.0, pole="#3A3A3A", glow="#FFE8B0", intensity: float = 1.2,
              range_: float = 16) -> dict:
    return group(name, [cylinder("Pole", [0, h / 2, 0], 0.18, h, pole),
                        box("Head", [0, h + 0.05, 0.35], [0.5, 0.15, 0.9], pole, collider=False),
                        box("Glass", [0, h - 0.03, 0.35], [0.4, 0.02, 0.7], glow, collider=False, emission=glow),
                        light("Light", [0, h - 0.4, 0.35], color=glow, intensity=intensity, range_=range_)], pos)


def ceiling_lamp(name: str, pos, *, color="#FFF1D6", intensity: float = 1.0, range_: float = 12,
                 size=(0.8, 0.06, 0.3)) -> dict:
    """A lamp fixture hanging just under a ceiling at `pos` (its top), with its light below it."""
    x, y, z = pos
    return group(name, [box("Fixture", [x, y - size[1] / 2, z], list(size), color, collider=False, emission=color),
                        light("Light", [x, y - 0.5, z], color=color, intensity=intensity, range_=range_)])


def hay_bale(name: str, pos, yaw: float = 0) -> dict:
    return box(name, [pos[0], pos[1] + 0.4, pos[2]], [1.2, 0.8, 0.8], "#D6B85A", rot=[0, yaw, 0])


def bench(name: str, pos, w: float = 2.0, color="#6E5236", yaw: float = 0) -> dict:
    return group(name, [box("Seat", [0, 0.45, 0], [w, 0.06, 0.4], color),
                        box("Back", [0, 0.75, -0.18], [w, 0.35, 0.05], color, collider=False),
                        box("Leg_L", [-w / 2 + 0.15, 0.21, 0], [0.08, 0.42, 0.36], "#333333"),
                        box("Leg_R", [w / 2 - 0.15, 0.21, 0], [0.08, 0.42, 0.36], "#333333")], pos, [0, yaw, 0])


def rug(name: str, pos, w: float, d: float, color) -> dict:
    """A thin carpet lying on a floor whose top is pos[1]."""
    return box(name, [pos[0], pos[1] + 0.01, pos[2]], [w, 0.02, d], color, collider=False)


def floor_mark(name: str, pos, w: float, d: float, color, layer: int = 0) -> dict:
    """Paint on the ground (whose top is pos[1]): a line or a patch 12 mm thick. Marks that
    overlap take different layers, each 1 cm above the one below, so no two tops share a
    plane and flicker."""
    return box(name, [pos[0], pos[1] + 0.01 * layer + 0.006, pos[2]], [w, 0.012, d], color, collider=False)


def gun_rack(name: str, pos, w: float = 2.0, color="#3B3B3B", gun="#1C1C1C", yaw: float = 0) -> dict:
    """A board on the wall behind (-Z) with rifles hanging on it."""
    parts = [box("Board", [0, 1.4, -0.05], [w, 1.2, 0.06], color)]
    n = int(w / 0.35)
    for i in range(n):
        x = -w / 2 + (i + 0.5) * w / n
        parts.append(box(f"Rifle_{i + 1}", [x, 1.4, 0.0], [0.08, 1.0, 0.05], gun, collider=False))
        parts.append(box(f"Stock_{i + 1}", [x, 0.98, 0.01], [0.12, 0.2, 0.06], "#5A3D22", collider=False))
    return group(name, parts, pos, [0, yaw, 0])


def vending_machine(name: str, pos, color="#B22E2E", yaw: float = 0) -> dict:
    return group(name, [box("Body", [0, 0.95, 0], [1.0, 1.9, 0.8], color),
                        box("Glass", [-0.12, 1.15, 0.41], [0.6, 1.2, 0.02], "#9FD3E8", collider=False,
                            emission="#23404A")], pos, [0, yaw, 0])


def tank(name: str, pos, color="#4B5320", yaw: float = 0) -> dict:
    """An old tank along local Z (gun forward)."""
    return group(name, [box("Hull", [0, 0.95, 0], [3.3, 1.1, 6.5], color),
                        box("Track_L", [-1.55, 0.5, 0], [0.6, 1.0, 6.8], "#262620"),
                        box("Track_R", [1.55, 0.5, 0], [0.6, 1.0, 6.8], "#262620"),
                        box("Turret", [0, 1.85, -0.3], [2.2, 0.75, 2.8], color),
                        node("Gun", [0, 1.9, 2.6], [90, 0, 0], [0.22, 1.6, 0.22],
                             components=[mesh_renderer("#3A4018", "cylinder")])], pos, [0, yaw, 0])


def watchtower(name: str, pos, h: float = 5.0, wood="#5E4B35", roof="#3D3A30") -> dict:
    parts = []
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(box(f"Leg_{i + 1}", [sx * 1.3, h / 2, sz * 1.3], [0.2, h, 0.2], wood))
    parts += [box("Platform", [0, h + 0.1, 0], [3.2, 0.2, 3.2], wood),
              box("Rail_N", [0, h + 0.7, 1.55], [3.2, 1.0, 0.1], wood),
              box("Rail_S", [0, h + 0.7, -1.55], [3.2, 1.0, 0.1], wood),
              box("Rail_E", [1.55, h + 0.7, 0], [0.1, 1.0, 3.0], wood),
              box("Rail_W", [-1.55, h + 0.7, 0], [0.1, 1.0, 3.0], wood),
              box("Roof", [0, h + 2.6, 0], [3.6, 0.15, 3.6], roof, collider=False),
              light("Searchlight", [0, h + 2.2, 0], color="#FFF3C4", intensity=1.0, range_=18)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(box(f"RoofPost_{i + 1}", [sx * 1.5, h + 1.4, sz * 1.5], [0.1, 2.4, 0.1], wood, collider=False))
    return group(name, parts, pos)


def box_between_xz(name: str, x0: float, z0: float, x1: float, z1: float, y0: float, y1: float, color, **kw) -> dict:
    return box_between(name, [x0, y0, z0], [x1, y1, z1], color, **kw)
