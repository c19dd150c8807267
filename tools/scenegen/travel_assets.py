#!/usr/bin/env python3
"""Writes the pictures of the level map: assets/ui/level_1.png … level_6.png (each combat hall
seen from above, drawn from the same level data as the scene, roofs left off), the lock, the
completion mark and the three difficulty badges.

    python3 tools/scenegen/travel_assets.py

Standard library only; the output is the same on every run.
"""

from __future__ import annotations

import math
import pathlib
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from scenegen.levels import COMBAT_LEVELS  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
UI = REPO / "assets" / "ui"
HIDDEN = ("Roof", "Ceiling", "Sun", "Lamp", "Light")


def write_png(path: pathlib.Path, w: int, h: int, pixels) -> None:
    """pixels[y][x] = (r, g, b, a), top row first."""
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    print(f"wrote {path.relative_to(REPO)}")


def _color(c) -> tuple:
    if isinstance(c, str):
        c = c.lstrip("#")
        return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in c[:3])


def _boxes(n: dict, px=0.0, py=0.0, pz=0.0, yaw=0.0, sx=1.0, sy=1.0, sz=1.0, out=None):
    """Every box mesh of a level as (top, centre x, centre z, half x, half z, yaw, colour), in level space."""
    out = [] if out is None else out
    if any(h in n["name"] for h in HIDDEN) or n.get("active") is False:
        return out
    t = n.get("transform", {})
    lx, ly, lz = t.get("position", [0, 0, 0])
    ry = math.radians(t.get("rotation", [0, 0, 0])[1])
    s = t.get("scale", [1, 1, 1])
    c, si = math.cos(yaw), math.sin(yaw)
    wx = px + c * lx * sx + si * lz * sz
    wz = pz - si * lx * sx + c * lz * sz
    wy = py + ly * sy
    nyaw, nsx, nsy, nsz = yaw + ry, sx * s[0], sy * s[1], sz * s[2]
    for comp in n.get("components", []):
        if comp.get("type") == "MeshRenderer" and comp.get("mesh") in ("box", "cylinder"):
            col = comp.get("material", {}).get("color", "#808080")
            out.append((wy + nsy / 2, wx, wz, nsx / 2, nsz / 2, nyaw, _color(col)))
    for child in n.get("children", []):
        _boxes(child, wx, wy, wz, nyaw, nsx, nsy, nsz, out)
    return out


def level_picture(level: dict, w=424, h=196) -> list:
    root = dict(level, transform={})
    boxes = sorted(_boxes(root), key=lambda b: b[0])
    building = next(n for n in root["children"] if n["name"].startswith("Building_"))
    walls = _boxes(building)
    x0 = min(b[1] - b[3] for b in walls) - 4
    x1 = max(b[1] + b[3] for b in walls) + 4
    z0 = min(b[2] - b[4] for b in walls) - 4
    z1 = max(b[2] + b[4] for b in walls) + 4
    scale = min(w / (x1 - x0), h / (z1 - z0))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    pixels = [[(40, 44, 40, 255)] * w for _ in range(h)]
    for top, bx, bz, hx, hz, yaw, col in boxes:
        # Higher things a little lighter, so walls stand out of the floors.
        lift = min(1.0, max(0.0, top / 4.0)) * 0.25
        shade = tuple(int(v + (255 - v) * lift) for v in col) + (255,)
        c, s = math.cos(yaw), math.sin(yaw)
        ext_x = abs(c) * hx + abs(s) * hz
        ext_z = abs(s) * hx + abs(c) * hz
        u0 = int((bx - ext_x - cx) * scale + w / 2)
        u1 = int(math.ceil((bx + ext_x - cx) * scale + w / 2))
        v0 = int((cz - (bz + ext_z)) * scale + h / 2)   # north up
        v1 = int(math.ceil((cz - (bz - ext_z)) * scale + h / 2))
        for v in range(max(0, v0), min(h, v1)):
            row = pixels[v]
            for u in range(max(0, u0), min(w, u1)):
                row[u] = shade
    return pixels


def shape(size: int, inside, fg, bg=(0, 0, 0, 0)) -> list:
    return [[fg if inside(x + 0.5, y + 0.5) else bg for x in range(size)] for y in range(size)]


def main() -> None:
    UI.mkdir(exist_ok=True)
    for k, make in enumerate(COMBAT_LEVELS, start=1):
        write_png(UI / f"level_{k}.png", 424, 196, level_picture(make()))
    # A padlock: a shackle over a body, white on clear.
    def lock(x, y):
        body = 18 <= x < 46 and 30 <= y < 54
        r = math.hypot(x - 32, y - 30)
        shackle = 8 <= r < 13 and y < 31
        keyhole = math.hypot(x - 32, y - 40) < 3 or (31 <= x < 33 and 40 <= y < 47)
        return (body or shackle) and not keyhole
    write_png(UI / "icon_lock.png", 64, 64, shape(64, lock, (255, 255, 255, 255)))
    # A tick for a complete car part.
    def tick(x, y):
        d1 = abs((y - 34) - (x - 14)) < 4 and 14 <= x <= 28
        d2 = abs((y - 48) + (x - 28) * 1.3) < 4 and 28 <= x <= 54
        return d1 or d2
    write_png(UI / "icon_done.png", 64, 64, shape(64, tick, (255, 255, 255, 255)))
    # Difficulty badges: one, two and three pips on a coloured plate.
    for n, plate in ((1, (46, 125, 50)), (2, (201, 162, 39)), (3, (192, 57, 43))):
        rows = []
        for y in range(40):
            row = []
            for x in range(72):
                pip = any(math.hypot(x - (36 + (i - (n - 1) / 2) * 20), y - 20) < 7 for i in range(n))
                row.append((255, 255, 255, 255) if pip else plate + (255,))
            rows.append(row)
        write_png(UI / f"badge_{n}.png", 72, 40, rows)


if __name__ == "__main__":
    main()
