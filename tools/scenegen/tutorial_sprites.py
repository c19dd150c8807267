#!/usr/bin/env python3
"""Writes the tutorial's pointing arrow into assets/ui (white on clear, tinted in the scene):
a thick arrow pointing right, towards the button it stands beside.

    python3 tools/scenegen/tutorial_sprites.py
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from hud_sprites import UI, box, render, tri, write_png  # noqa: E402


def tutorial_arrow(x, y):
    shaft = box(x, y, -0.8, -0.2, 0.1, 0.2)
    head = tri(x, y, (0.05, 0.6), (0.85, 0.0), (0.05, -0.6))
    return (255, 255, 255, 1.0 if shaft or head else 0.0)


def main() -> None:
    write_png(UI / "tutorial_arrow.png", 128, render(128, tutorial_arrow))


if __name__ == "__main__":
    main()
