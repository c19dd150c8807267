"""Building blocks of our scenes: objects, boxes, lights, walls with openings, rooms.

Every solid thing is a unit box (or cylinder, sphere) scaled by its transform; the
MeshRenderer and the BoxCollider both follow the transform's scale, so a box's
collider is left at its default size and always matches what is drawn.

Coordinates: +Y up, +Z forward (north), +X right (east); yaw 0 faces north, 90 east,
180 south, 270 west. All positions are local to the parent object; the groups inside a
level keep the identity transform, so level coordinates can be used throughout.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

WALL_THICKNESS = 0.3
FLOOR_HEIGHT = 0.1     # interior floor slab on top of the ground (ground top is y = 0)

# Openings the dead climb through: the sill stays under the navmesh's 0.4 m climb and the
# gap above it is higher than a zombie, so windows join the outside and the hall.
WINDOW_WIDTH = 1.6
WINDOW_SILL = 0.25
WINDOW_TOP = 2.3
DOOR_WIDTH = 1.8
DOOR_TOP = 2.5
GUN_SHOP_DOOR_WIDTH = 1.2
GUN_SHOP_DOOR_TOP = 2.2

# Where planks go: an unseen box in each window and door of a combat hall. It sits on its own
# physics layer, which collides with nothing (the player, the dead, ragdolls and loose props
# pass) and which the navmesh leaves out; the player's bullets and the zombies' chase-time
# attack check skip the layer, and the zombies' barrier ray finds the box by its tag.
BARRIER_LAYER = 16
BARRIER_TAG = "Door"
BARRIER_THICKNESS = 0.2   # inside the wall, a little thinner than it
NAV_LAYERS = ~(1 << BARRIER_LAYER)   # what a level's navmesh is built from: the dead walk through barriers


def num(value: float):
    """Rounds for a stable file: integers print without a fraction."""
    r = round(float(value), 4)
    if r == 0:
        return 0
    if r == int(r):
        return int(r)
    return r


def vec(values) -> list:
    return [num(v) for v in values]


def node(name: str, pos=None, rot=None, scale=None, *, tag: str | None = None, layer: int | None = None,
         active: bool | None = None, components: list | None = None, children: list | None = None) -> dict:
    """One object entry; defaults (zero position and rotation, unit scale) are left out."""
    n: dict = {"name": name}
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    t: dict = {}
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        t["position"] = vec(pos)
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        t["rotation"] = vec(rot)
    if scale is not None and any(abs(v - 1) > 1e-9 for v in scale):
        t["scale"] = vec(scale)
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def nav_surface() -> dict:
    """A level root's navmesh surface: every static collider but the barriers."""
    return {"type": "NavMeshSurface", "layerMask": NAV_LAYERS}


def group(name: str, children: list, pos=None, rot=None) -> dict:
    return node(name, pos, rot, children=[c for c in children if c])


def marker(name: str, pos, yaw: float = 0, *, tag: str | None = None) -> dict:
    """An empty object other code finds by name (spawn points, openings, areas)."""
    return node(name, pos, [0, yaw, 0], tag=tag)


def rgba(color: str, alpha: float) -> list:
    c = color.lstrip("#")
    return [num(int(c[i:i + 2], 16) / 255) for i in (0, 2, 4)] + [num(alpha)]


def material(color, *, emission=None, transparent: bool = False) -> dict:
    m: dict = {"color": color}
    if emission:
        m["emission"] = emission
    if transparent:
        m["transparent"] = True
    return m


def mesh_renderer(color, mesh: str = "box", **look) -> dict:
    return {"type": "MeshRenderer", "mesh": mesh, "material": material(color, **look)}


def box_collider(*, size=None, center=None, trigger: bool = False) -> dict:
    c: dict = {"type": "BoxCollider"}
    if size is not None:
        c["size"] = vec(size)
    if center is not None:
        c["center"] = vec(center)
    if trigger:
        c["isTrigger"] = True
    return c


def box(name: str, center, size, color, *, collider: bool = True, rot=None, tag: str | None = None,
        layer: int | None = None, emission=None, transparent: bool = False) -> dict:
    """A solid box: drawn and, unless told otherwise, colliding, both sized by the scale."""
    comps = [mesh_renderer(color, emission=emission, transparent=transparent)]
    if collider:
        comps.append(box_collider())
    return node(name, center, rot, size, tag=tag, layer=layer, components=comps)


def box_between(name: str, lo, hi, color, **kw) -> dict:
    """A box given by two opposite corners."""
    center = [(a + b) / 2 for a, b in zip(lo, hi)]
    size = [abs(b - a) for a, b in zip(lo, hi)]
    return box(name, center, size, color, **kw)


def cylinder(name: str, center, diameter: float, height: float, color, *, collider: bool = True,
             rot=None, emission=None) -> dict:
    """An upright cylinder (the unit cylinder is 2 high, hence the half height in the scale)."""
    comps = [mesh_renderer(color, "cylinder", emission=emission)]
    if collider:
        comps.append(box_collider(size=[0.8, 2, 0.8]))  # a box inside the round, in local units
    return node(name, center, rot, [diameter, height / 2, diameter], components=comps)


def sphere(name: str, center, diameter: float, color, *, collider: bool = False, emission=None) -> dict:
    comps = [mesh_renderer(color, "sphere", emission=emission)]
    if collider:
        comps.append(box_collider(size=[0.7, 0.7, 0.7]))
    return node(name, center, None, [diameter] * 3, components=comps)


LIGHT_KINDS = {"spot": 0, "directional": 1, "point": 2}


def light(name: str, pos, *, color: str = "#FFFFFF", intensity: float = 1.0, range_: float = 10,
          kind: str = "point", rot=None) -> dict:
    """A light: point lights shine from `pos` up to `range_`; directional and spot lights
    along the object's forward (+Z), turned by `rot`."""
    comp = {"type": "Light"}
    if kind != "point":
        comp["lightType"] = LIGHT_KINDS[kind]
    comp.update({"color": color, "intensity": num(intensity)})
    if kind != "directional":
        comp["range"] = num(range_)
    return node(name, pos, rot, components=[comp])


def sun(name: str, towards, *, color: str = "#FFF4E0", intensity: float = 1.0) -> dict:
    """Daylight for a whole level: a directional light coming from the direction
    `towards` (a vector pointing at the sun), placed up there for anyone reading the tree."""
    x, y, z = towards
    length = math.sqrt(x * x + y * y + z * z)
    pitch = math.degrees(math.asin(y / length))        # looking down at the ground
    yaw = math.degrees(math.atan2(-x, -z))             # shining away from the sun
    return light(name, towards, color=color, intensity=intensity, kind="directional", rot=[pitch, yaw, 0])


# --- walls --------------------------------------------------------------------------

@dataclass
class Opening:
    """A hole in a wall: centre along the wall (an x or z coordinate), width, and the
    bottom and top edges above the wall's foot."""
    name: str | None
    centre: float
    width: float
    bottom: float
    top: float
    kind: str  # "window" | "door" | "hidden"


def window_opening(name: str, centre: float, width: float = WINDOW_WIDTH, sill: float = WINDOW_SILL,
                   top: float = WINDOW_TOP) -> Opening:
    return Opening(name, centre, width, sill, top, "window")


def door_opening(name: str | None, centre: float, width: float = DOOR_WIDTH, top: float = DOOR_TOP) -> Opening:
    return Opening(name, centre, width, 0, top, "door")


def hidden_opening(centre: float, width: float = 1.2, top: float = 2.2) -> Opening:
    """A doorway filled by a box that looks like the wall (a secret door goes here)."""
    return Opening(None, centre, width, 0, top, "hidden")


def barrier(o: Opening) -> dict:
    """The barrier of a named opening, a child of its marker (which faces outward): a solid
    box as wide and high as the hole, across the wall, without a renderer."""
    size = [o.width, o.top - o.bottom, BARRIER_THICKNESS]
    return node(f"Barrier_{o.name}", tag=BARRIER_TAG, layer=BARRIER_LAYER,
                components=[box_collider(size=size)])


def wall_with_openings(name: str, axis: str, fixed: float, a0: float, a1: float, y0: float, height: float,
                       color, openings: list[Opening] = (), thickness: float = WALL_THICKNESS) -> dict:
    """A straight wall along `axis` ("x" or "z") on the line `fixed`, from a0 to a1, cut into
    boxes around its openings: full-height pieces between them, a sill under and a lintel
    over each one."""
    pieces: list = []

    def piece(lo: float, hi: float, b: float, t: float) -> None:
        if hi - lo < 1e-6 or t - b < 1e-6:
            return
        n = f"{name}_{len(pieces) + 1}"
        if axis == "x":
            pieces.append(box_between(n, [lo, y0 + b, fixed - thickness / 2], [hi, y0 + t, fixed + thickness / 2], color))
        else:
            pieces.append(box_between(n, [fixed - thickness / 2, y0 + b, lo], [fixed + thickness / 2, y0 + t, hi], color))

    cursor = a0
    for o in sorted(openings, key=lambda o: o.centre):
        s, e = o.centre - o.width / 2, o.centre + o.width / 2
        if s < cursor + 0.1 - 1e-6 or e > a1 - 0.1 + 1e-6:
            raise ValueError(f"{name}: opening {o.name or o.kind} at {o.centre} does not fit")
        if o.top > height:
            raise ValueError(f"{name}: opening {o.name or o.kind} is higher than the wall")
        piece(cursor, s, 0, height)
        piece(s, e, 0, o.bottom)
        piece(s, e, o.top, height)
        cursor = e
    piece(cursor, a1, 0, height)
    return group(name, pieces)


SIDE_YAW = {"south": 180, "north": 0, "west": 270, "east": 90}


def opening_centre(axis: str, fixed: float, o: Opening, y0: float) -> list:
    y = y0 + (o.bottom + o.top) / 2
    return [o.centre, y, fixed] if axis == "x" else [fixed, y, o.centre]


@dataclass
class Room:
    """What room() makes: the object, the opening markers (facing outward), and the
    boxes that fill hidden doorways."""
    node: dict
    markers: list
    fillers: list


def room(name: str, x0: float, z0: float, x1: float, z1: float, *, height: float, wall_color, floor_color,
         roof_color=None, ceiling_color=None, openings: dict | None = None, thickness: float = WALL_THICKNESS,
         floor: bool = True, roof: bool = True, y_base: float = 0, flush_side: str | None = None,
         barriers: bool = False) -> Room:
    """A rectangular building: a floor slab over the footprint, four outer walls standing on
    it (north and south run the full width, east and west fit between them, so corners never
    overlap), an optional roof with a ceiling under it. `openings` maps a side ("south",
    "north", "west", "east") to its openings; their centres are x (north, south) or z
    (west, east) coordinates. The roof overhangs every wall by 0.3 m except on `flush_side`
    (an annex's roof stops where it meets a bigger building). With `barriers` every named
    window and door marker gets its barrier as a child."""
    openings = openings or {}
    t = thickness
    y0 = y_base + (FLOOR_HEIGHT if floor else 0)
    parts: list = []
    if floor:
        parts.append(box_between("Floor", [x0, y_base, z0], [x1, y0, z1], floor_color))
    lines = {
        "south": ("x", z0 + t / 2, x0, x1),
        "north": ("x", z1 - t / 2, x0, x1),
        "west": ("z", x0 + t / 2, z0 + t, z1 - t),
        "east": ("z", x1 - t / 2, z0 + t, z1 - t),
    }
    markers, fillers = [], []
    for side in ("south", "north", "west", "east"):
        axis, fixed, a0, a1 = lines[side]
        ops = openings.get(side, [])
        parts.append(wall_with_openings(f"Wall_{side.capitalize()}", axis, fixed, a0, a1, y0, height, wall_color,
                                        ops, t))
        for o in ops:
            if o.kind == "hidden":
                lo = o.centre - o.width / 2
                hi = o.centre + o.width / 2
                if axis == "x":
                    fillers.append(([lo, y0, fixed - t / 2], [hi, y0 + o.top, fixed + t / 2]))
                else:
                    fillers.append(([fixed - t / 2, y0, lo], [fixed + t / 2, y0 + o.top, hi]))
            elif o.name:
                m = marker(o.name, opening_centre(axis, fixed, o, y0), SIDE_YAW[side])
                if barriers:
                    m["children"] = [barrier(o)]
                markers.append(m)
    if roof:
        top = y0 + height
        o = {s: 0.0 if s == flush_side else 0.3 for s in ("south", "north", "west", "east")}
        parts.append(box_between("Roof", [x0 - o["west"], top, z0 - o["south"]], [x1 + o["east"], top + 0.3,
                                                                                  z1 + o["north"]],
                                 roof_color or wall_color))
        if ceiling_color:
            parts.append(box_between("Ceiling", [x0 + t, top - 0.05, z0 + t], [x1 - t, top, z1 - t], ceiling_color,
                                     collider=False))
    return Room(group(name, parts), markers, fillers)


def partition(name: str, axis: str, fixed: float, a0: float, a1: float, y0: float, height: float, color,
              openings: list[Opening] = (), thickness: float = WALL_THICKNESS) -> dict:
    """An interior wall (same cutting as an outer one)."""
    return wall_with_openings(name, axis, fixed, a0, a1, y0, height, color, openings, thickness)
