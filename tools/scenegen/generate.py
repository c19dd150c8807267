#!/usr/bin/env python3
"""Writes assets/scenes/GameScene.json and assets/scenes/MenuScene.json.

    python3 tools/scenegen/generate.py [--out DIR] [--check]

--check writes nothing and fails when the files on disk differ from what would be written.
"""

from __future__ import annotations

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from scenegen.game import game_scene  # noqa: E402
from scenegen.menu import menu_scene  # noqa: E402
from scenegen.writer import dumps  # noqa: E402
import shell  # noqa: E402
import shops  # noqa: E402
import travel  # noqa: E402
import notices  # noqa: E402
import weapons  # noqa: E402
import surfaces  # noqa: E402
import zombies  # noqa: E402
import barricades  # noqa: E402
import secret_rooms  # noqa: E402
import car  # noqa: E402
import skins  # noqa: E402
import drops  # noqa: E402
import desktop_hud  # noqa: E402
import menu_services  # noqa: E402
import menu_backdrop  # noqa: E402
import polish  # noqa: E402
import tutorial  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=REPO / "assets" / "scenes")
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = ap.parse_args()
    stale = []
    for name, build, add in (("GameScene", game_scene, shell.add_to_game), ("MenuScene", menu_scene, shell.add_to_menu)):
        scene = build()
        add(scene)
        if name == "GameScene":
            weapons.add_to_game(scene)
            zombies.add_to_game(scene)
            surfaces.add_to_game(scene)
            barricades.add_to_game(scene)
            secret_rooms.add_to_game(scene)
            car.add_to_game(scene)
            skins.add_to_game(scene)
            drops.add_to_game(scene)
            desktop_hud.add_to_game(scene)
            shops.add_to_game(scene)
            travel.add_to_game(scene)
            notices.add_to_game(scene)
            polish.add_to_game(scene)
            tutorial.add_to_game(scene)
        else:
            menu_services.add_to_menu(scene)
            menu_backdrop.add_to_menu(scene)
            notices.add_to_menu(scene)
            polish.add_to_menu(scene)
        text = dumps(scene) + "\n"
        path = args.out / f"{name}.json"
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path))
            continue
        args.out.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8", newline="\n")
        print(f"wrote {path} ({text.count(chr(10))} lines)")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
