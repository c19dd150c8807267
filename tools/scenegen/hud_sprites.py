#!/usr/bin/env python3
"""Writes the HUD's sprites into assets/ui: the round touch controls and their icons, the
sight pictures of the aiming view and the medic-bag icon.

    python3 tools/scenegen/hud_sprites.py

Each sprite is white (tinted by its Image's colour in the scene) on a clear background,
drawn from distance functions with 4x4 samples a pixel, so edges are smooth at any scale.
"""

from __future__ import annotations

import math
import pathlib
import struct
import zlib

REPO = pathlib.Path(__file__).resolve().parents[2]
UI = REPO / "assets" / "ui"


def write_png(path: pathlib.Path, size: int, pixels: list) -> None:
    """pixels: size*size (r, g, b, a) tuples, rows top to bottom."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw += bytes(pixels[y * size + x])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    print(f"wrote {path.relative_to(REPO)}")


def render(size: int, shade) -> list:
    """shade(x, y) -> (r, g, b, coverage) for x, y in -1 … 1 (y up); averaged over 4x4 samples.
    The outermost pixels stay clear, so a sampler that wraps never bleeds one edge into the other."""
    out = []
    n = 4
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = ((px + (sx + 0.5) / n) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / n) / size) * 2
                    cr, cg, cb, ca = shade(x, y)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a > 0 and 0 < px < size - 1 and 0 < py < size - 1:
                out.append((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                out.append((255, 255, 255, 0))
    return out


# --- shapes (true inside) -----------------------------------------------------------------

def disc(x, y, r, cx=0.0, cy=0.0):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(x, y, r_in, r_out, cx=0.0, cy=0.0):
    d = (x - cx) ** 2 + (y - cy) ** 2
    return r_in * r_in <= d <= r_out * r_out


def box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def tri(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


WHITE = (255, 255, 255)
DARK = (20, 20, 20)


def mono(test):
    return lambda x, y: (*WHITE, 1.0) if test(x, y) else (*WHITE, 0.0)


# --- the sprites --------------------------------------------------------------------------

def control_base(x, y):
    """A round button: a soft filled disc inside a bright rim."""
    if ring(x, y, 0.86, 0.98):
        return (*WHITE, 0.95)
    if disc(x, y, 0.86):
        return (*WHITE, 0.35)
    return (*WHITE, 0.0)


def stick_base(x, y):
    """The movement stick's pad: a thin rim, a faint fill and four direction marks."""
    if ring(x, y, 0.9, 0.98):
        return (*WHITE, 0.9)
    for a, b, c in (((0, 0.84), (-0.08, 0.72), (0.08, 0.72)), ((0, -0.84), (-0.08, -0.72), (0.08, -0.72)),
                    ((0.84, 0), (0.72, -0.08), (0.72, 0.08)), ((-0.84, 0), (-0.72, -0.08), (-0.72, 0.08))):
        if tri(x, y, a, b, c):
            return (*WHITE, 0.9)
    if disc(x, y, 0.9):
        return (*WHITE, 0.18)
    return (*WHITE, 0.0)


def stick_knob(x, y):
    if ring(x, y, 0.78, 0.96):
        return (*WHITE, 1.0)
    if disc(x, y, 0.78):
        return (*WHITE, 0.6)
    return (*WHITE, 0.0)


def icon_fire(x, y):
    """A cartridge standing up: the bullet's point over its case."""
    bullet = disc(x, y, 0.22, 0, 0.28) and y >= 0.28 or box(x, y, -0.22, -0.1, 0.22, 0.3)
    case = box(x, y, -0.26, -0.62, 0.26, -0.16) or box(x, y, -0.3, -0.7, 0.3, -0.6)
    return (*WHITE, 1.0 if bullet or case else 0.0)


def icon_reload(x, y):
    """A circular arrow."""
    d = math.hypot(x, y)
    ang = math.degrees(math.atan2(y, x)) % 360
    arc = 0.42 <= d <= 0.6 and not (60 <= ang <= 110)
    head = tri(x, y, (0.14, 0.36), (0.14, 0.74), (-0.12, 0.55))
    return (*WHITE, 1.0 if arc or head else 0.0)


def icon_zoom(x, y):
    """A sight reticle: a ring with four ticks."""
    r = ring(x, y, 0.5, 0.62)
    ticks = (box(x, y, -0.05, 0.32, 0.05, 0.8) or box(x, y, -0.05, -0.8, 0.05, -0.32) or
             box(x, y, 0.32, -0.05, 0.8, 0.05) or box(x, y, -0.8, -0.05, -0.32, 0.05))
    return (*WHITE, 1.0 if r or ticks or disc(x, y, 0.07) else 0.0)


def icon_jump(x, y):
    """Two chevrons pointing up."""
    def chevron(y0):
        return tri(x, y, (0, y0 + 0.36), (-0.5, y0 - 0.06), (0.5, y0 - 0.06)) and not \
            tri(x, y, (0, y0 + 0.12), (-0.5, y0 - 0.3), (0.5, y0 - 0.3))
    return (*WHITE, 1.0 if chevron(0.3) or chevron(-0.2) else 0.0)


def icon_medic(x, y):
    """A white bag with a red cross."""
    cross = box(x, y, -0.14, -0.5, 0.14, 0.3) or box(x, y, -0.5, -0.24, 0.5, 0.04)
    bag = box(x, y, -0.8, -0.72, 0.8, 0.5)
    handle = box(x, y, -0.3, 0.5, 0.3, 0.72) and not box(x, y, -0.18, 0.5, 0.18, 0.62)
    if cross:
        return (210, 40, 40, 1.0)
    if bag or handle:
        return (*WHITE, 1.0)
    return (*WHITE, 0.0)


def sight_notch(x, y):
    """Iron sights seen from behind: the rear notch with the front post in it, aligned at the
    sprite's centre (where the shot goes)."""
    rear = (box(x, y, -0.55, -0.6, -0.12, -0.03) or box(x, y, 0.12, -0.6, 0.55, -0.03))
    post = box(x, y, -0.05, -0.6, 0.05, 0.0)
    dot = disc(x, y, 0.03, 0, -0.02)
    if dot:
        return (255, 240, 120, 1.0)
    if rear or post:
        return (*DARK, 1.0)
    return (*DARK, 0.0)


def sight_aperture(x, y):
    """A rifle's aperture sight: a dark ring around the front post."""
    rim = ring(x, y, 0.3, 0.52)
    post = box(x, y, -0.04, -0.42, 0.04, 0.0) or tri(x, y, (0, 0.04), (-0.06, -0.06), (0.06, -0.06))
    if rim:
        return (*DARK, 0.92)
    if post:
        return (*DARK, 1.0)
    return (*DARK, 0.0)


def sight_bead(x, y):
    """A shotgun's rib with a bright bead at its end."""
    if disc(x, y, 0.07, 0, 0.0):
        return (255, 225, 120, 1.0)
    rib = -0.7 <= y <= -0.02 and abs(x) <= 0.03 + (-y - 0.02) * 0.12
    if rib:
        return (*DARK, 1.0)
    return (*DARK, 0.0)


def sight_ladder(x, y):
    """A launcher's ladder sight: a frame with range bars, the aim point at the top bar."""
    frame = (box(x, y, -0.5, -0.7, -0.42, 0.1) or box(x, y, 0.42, -0.7, 0.5, 0.1))
    bars = any(box(x, y, -0.42, b - 0.025, 0.42, b + 0.025) for b in (0.0, -0.3, -0.6))
    if disc(x, y, 0.045, 0, 0.0):
        return (255, 90, 60, 1.0)
    if frame or bars:
        return (*DARK, 0.95)
    return (*DARK, 0.0)


SPRITES = {
    "ctl_button": (128, control_base),
    "ctl_stick": (192, stick_base),
    "ctl_knob": (96, stick_knob),
    "ctl_fire": (64, icon_fire),
    "ctl_reload": (64, icon_reload),
    "ctl_zoom": (64, icon_zoom),
    "ctl_jump": (64, icon_jump),
    "icon_medicbag": (64, icon_medic),   # the HUD, the weapon bar and the loot feed
    "sight_notch": (160, sight_notch),
    "sight_aperture": (160, sight_aperture),
    "sight_bead": (160, sight_bead),
    "sight_ladder": (160, sight_ladder),
}


def main() -> None:
    UI.mkdir(parents=True, exist_ok=True)
    for name, (size, shade) in SPRITES.items():
        write_png(UI / f"{name}.png", size, render(size, shade))


if __name__ == "__main__":
    main()
