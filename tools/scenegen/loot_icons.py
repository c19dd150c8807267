#!/usr/bin/env python3
"""Writes the loot and car icons under assets/ui: the pickups' message icons (money, medic
bag piece of a car part, skin part), the secret button, the five car parts, the car-parts
window's check mark and row backgrounds, and each weapon skin's pictures (the weapon's
silhouette in the skin's colours).

    python3 tools/scenegen/loot_icons.py
"""

from __future__ import annotations

import pathlib
import struct
import sys
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from weapon_assets import ICONS  # noqa: E402
from skins import SKINS  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]

# Silhouettes from rectangles (x0, y0, x1, y1 in 0 … 64), as the weapon icons are made.
SHAPES = {
    "icon_money": ([(10, 20, 54, 44), (14, 16, 50, 20), (14, 44, 50, 48)], (245, 200, 60)),
    "icon_carpart": ([(12, 26, 52, 38), (26, 12, 38, 52), (20, 20, 44, 44)], (80, 165, 220)),
    "icon_skinpart": ([(10, 10, 30, 30), (34, 10, 54, 30), (10, 34, 30, 54)], (190, 110, 230)),
    "icon_secret": ([(28, 8, 36, 40), (20, 40, 44, 56), (22, 4, 42, 12)], (240, 210, 120)),
    "icon_check": ([(10, 34, 18, 42), (16, 40, 24, 48), (22, 34, 30, 42), (28, 28, 36, 36), (34, 22, 42, 30),
                    (40, 16, 48, 24), (46, 10, 54, 18)], (90, 230, 110)),
    "icon_car_0": ([(6, 26, 58, 42), (16, 16, 46, 26)], (200, 100, 30)),                    # body
    "icon_car_1": ([(8, 20, 28, 40), (36, 20, 56, 40), (14, 26, 22, 34), (42, 26, 50, 34)], (210, 210, 210)),
    "icon_car_2": ([(14, 18, 50, 46), (20, 12, 44, 18), (50, 26, 58, 38)], (150, 150, 150)),  # motor
    "icon_car_3": ([(10, 20, 54, 50), (16, 14, 24, 20), (40, 14, 48, 20)], (60, 210, 110)),  # battery
    "icon_car_4": ([(8, 16, 56, 48), (14, 22, 50, 42)], (60, 200, 225)),                     # digital panel
}


def png(path: pathlib.Path, rects, fg, bg=(40, 44, 40, 0), size=64) -> None:
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            inside = any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in rects)
            row += bytes(fg[:3]) + bytes([255]) if inside else bytes(bg)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    path.write_bytes(data)
    print(f"wrote {path.relative_to(REPO)}")


def main() -> None:
    ui = REPO / "assets" / "ui"
    ui.mkdir(exist_ok=True)
    for name, (rects, fg) in SHAPES.items():
        png(ui / f"{name}.png", rects, fg)
    # Row backgrounds: a frame in the row's colour around a darker fill.
    for name, edge, fill in (("row_normal", (90, 90, 100, 255), (34, 34, 40, 255)),
                             ("row_done", (80, 200, 100, 255), (26, 60, 34, 255))):
        png(ui / f"{name}.png", [(3, 3, 61, 61)], fill, bg=edge)
    for weapon in SKINS:
        shape = ICONS[weapon["icon"]]
        for skin in weapon["skins"]:
            png(ui / f"{skin['sprite']}.png", shape, skin["rgb"], bg=(30, 30, 34, 255))


if __name__ == "__main__":
    main()
