"""Local notifications in both scenes: the run-long PushNotifications (the copy of a later
scene removes itself) and, in the game scene, the NotificationManager that schedules the
game's notifications and hears of opened ones.

    notices.add_to_menu(scene) / notices.add_to_game(scene) change the scene dicts in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node  # noqa: E402


def add_to_menu(scene: dict) -> None:
    scene["objects"].append(node("PushNotifications", components=[{"type": "PushNotifications"}]))


def add_to_game(scene: dict) -> None:
    scene["objects"].append(node("PushNotifications", components=[{"type": "PushNotifications"}]))
    scene["objects"].append(node("NotificationManager", components=[{"type": "NotificationManager"}]))
