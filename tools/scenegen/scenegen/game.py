"""The game scene: every level under its own root (all active in the file; the gameplay
controller keeps only the current one on), the player, the gameplay controller with the
level table, the HUD and the list of keys the store guards."""

from __future__ import annotations

from .base import base_level
from .blocks import BARRIER_LAYER, node, vec
from .combat import level_origin
from .levels import COMBAT_LEVELS, DAYLIGHT
from .table import LEVEL_TABLE
from .ui import UPPER_CENTER, UPPER_RIGHT, canvas, rect, text

# Progress the store keeps check entries for.
GUARDED_KEYS = ["PlayerMoney", "KillCount", "PlayerScore", "CurrentWave", "CurrentLevel", "WavesOnLevels",
                "MedicBagCount"]

BASE_SPAWN = [0, 0, -6]   # Player_Spawn_Level_0 in Level_0 (at the origin)


def physics_settings() -> dict:
    """The scene's collision matrix: barriers collide with nothing (queries still see them
    when their mask asks for the layer). First in the scene, so it is in place before
    anything moves."""
    pairs = [[BARRIER_LAYER, layer] for layer in range(32)]
    return node("PhysicsSettings", components=[{"type": "PhysicsSettings", "ignoredLayerPairs": pairs}])


def player() -> dict:
    """The player's body: a capsule standing on the object's position (the feet), with the
    eyes 1.6 m up, moved by the first-person controller and turned by the camera look."""
    camera = node("MainCamera", [0, 1.6, 0], tag="MainCamera", components=[
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 400},
        {"type": "AudioListener"},
        {"type": "CameraLook"},
    ])
    return node("Player", BASE_SPAWN, tag="Player", layer=0, components=[
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FirstPersonController"},
    ], children=[camera])


def touch_controls() -> dict:
    """What the player means to do this frame (keyboard, mouse, console and, once the HUD
    has them, the on-screen sticks and buttons); the game finds it by type."""
    return node("TouchControls", components=[{"type": "TouchControls"}])


def gameplay_manager() -> dict:
    levels = []
    for i, row in enumerate(LEVEL_TABLE):
        levels.append({"level": f"@/Level_{i}", "isOpen": row["isOpen"], "levelCost": row["levelCost"],
                       "serialNumber": row["serialNumber"], "levelName": row["levelName"],
                       "levelImage": row["levelImage"]})
    return node("GameplayManager", components=[
        {"type": "GameplayManager", "levels": levels, "moneyText": "@/Canvas/MoneyText",
         "timerForPlayer": "@/Canvas/TimerForPlayer", "scoreForPlayer": "@/Canvas/ScoreForPlayer"},
        # Plays with the wave's start and end messages: the groan of the horde coming.
        {"type": "AudioSource", "clip": "zombie_moan", "playOnAwake": False, "spatialBlend": 0},
    ])


def hud() -> dict:
    return canvas("Canvas", [
        text("MoneyText", "$0", rect((1, 1), pivot=(1, 1), pos=(-48, -32), size=(560, 96)), font_size=64,
             color="#FFD34D", alignment=UPPER_RIGHT, wrap=False),
        text("TimerForPlayer", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(1000, 110)), font_size=84,
             alignment=UPPER_CENTER, wrap=False),
        text("ScoreForPlayer", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(1000, 70)), font_size=48,
             color="#E6E6E6", alignment=UPPER_CENTER, wrap=False),
    ])


def game_scene() -> dict:
    levels = [base_level()] + [make() for make in COMBAT_LEVELS]
    for i, lv in enumerate(levels):
        assert lv["name"] == f"Level_{i}"
        assert lv.get("transform", {}).get("position", [0, 0, 0]) == vec(level_origin(i))
    objects = [physics_settings()] + levels + [
        # Every level root carries its own SceneLighting, applied when the level is switched
        # on. All roots are on while the scene loads, so this one comes after them: the
        # scene starts in the base's (and the farmhouse's) daylight.
        node("StartLighting", components=[DAYLIGHT.component()]),
        player(),
        touch_controls(),
        gameplay_manager(),
        node("SecureKeys", components=[{"type": "SecureKeysManager", "keys": GUARDED_KEYS}]),
        hud(),
    ]
    return {"scene": "GameScene", "objects": objects}
