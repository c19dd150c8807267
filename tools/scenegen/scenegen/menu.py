"""The menu scene: a camera on a small dusk backdrop (a broken-down car at a barricade),
the title, the start button, the message window, and the first-run settings object."""

from __future__ import annotations

from .blocks import box, box_between, group, light, node, rgba, sun
from .combat import Lighting
from .props import barrel, car, crate_stack, fence_line, lamp_post, sandbag_wall, tree
from .ui import MIDDLE_CENTER, UPPER_CENTER, button, canvas, image, on_click, rect, stretch, text, widget_group

DUSK = Lighting(ambient="#4A4850", sky="#3A4A6A", horizon="#C87A4A", ground="#2A2620", fog="#6A5A58",
                fog_start=12, fog_end=60, sun_color="#FFB070", sun_intensity=0.7, sun_pos=(-40, 25, 60))


def backdrop() -> dict:
    return group("Backdrop", [
        box_between("Ground", [-40, -0.5, -20], [40, 0, 60], "#4A5A34"),
        box_between("Road", [-40, 0, 4], [40, 0.012, 10], "#3E3E40", collider=False),
        car("WreckedCar", [2.5, 0, 9], body="#6E3A2A", yaw=70),
        crate_stack("Crates", [-3.5, 0, 6], "#7A5A3A", 1.0, 3, 15),
        barrel("Barrel_1", [-1.6, 0, 5], "#8A2F2F", 1.0),
        barrel("Barrel_2", [-1.0, 0, 5.6], "#2F4A6A", 1.0),
        sandbag_wall("Sandbags", [5.5, 0, 4.5], 3.0, 1.0, "#A8905E", yaw=-20),
        fence_line("Fence", (-14, 14), (14, 14), height=1.8, post="#5A4A3A", spacing=2.0),
        box_between("House", [-16, 0, 20], [-6, 6, 28], "#5A4A44"),
        box("HouseWindow", [-11, 3, 19.99], [1.4, 1.2, 0.02], "#FFB84A", collider=False, emission="#8A5A1A"),
        tree("Tree_1", [9, 0, 18], trunk="#3A2A1E", leaves="#2E3E24", h=7),
        tree("Tree_2", [-20, 0, 12], trunk="#3A2A1E", leaves="#2E3E24", h=6),
        lamp_post("StreetLamp", [-8, 0, 9], glow="#FFC080", intensity=1.3, range_=14),
        light("Fire", [-2.5, 0.6, 7.5], color="#FF7A30", intensity=1.0, range_=6),
        sun("Sun", list(DUSK.sun_pos), color=DUSK.sun_color, intensity=DUSK.sun_intensity),
    ])


def menu_ui() -> dict:
    # The window dims the whole screen behind its panel, so while it is open nothing
    # behind it can be tapped.
    window = image("MessageWindow", stretch(), rgba("#000000", 0.55), extra=[widget_group(0, False, False)], children=[
        image("Panel", rect((0.5, 0.5), size=(1100, 560)), rgba("#14141A", 0.96), children=[
            text("MessageWindowText", "", rect((0, 0.3), (1, 1), pos=(0, -20), size=(-100, -60)),
                 font_size=44, alignment=MIDDLE_CENTER),
            button("ButtonClose", "OK", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(360, 100)),
                   clicks=[on_click("@GameplaySettings", "GameplaySettings", "CloseMessageWindow")]),
        ]),
    ])
    return canvas("Canvas", [
        text("Title", "Emberline", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -90), size=(1400, 200)), font_size=150,
             color="#FF8A3A", alignment=UPPER_CENTER, wrap=False),
        # The menu binds what the start button does.
        button("ButtonStart", "Start game", rect((0.5, 0.28), size=(560, 130)), font_size=58),
        window,
    ])


def menu_scene() -> dict:
    camera = node("MenuCamera", [0, 1.7, -4], [6, 0, 0], tag="MainCamera", components=[
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 200},
        {"type": "AudioListener"},
    ])
    settings = node("GameplaySettings", components=[
        {"type": "GameplaySettings", "messageWindow": "@/Canvas/MessageWindow",
         "messageWindowText": "@/Canvas/MessageWindow/Panel/MessageWindowText", "startButton": "@/Canvas/ButtonStart"},
    ])
    return {"scene": "MenuScene", "objects": [
        node("Lighting", components=[DUSK.component()]),
        camera, backdrop(), menu_ui(), settings,
    ]}
