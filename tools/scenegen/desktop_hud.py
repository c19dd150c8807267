"""How the game's HUD looks and plays on a desktop as well as on a phone: the on-screen
controls drawn as round controls with icons, gathered under "TouchLayout" (hidden while the
mouse, keyboard or a gamepad is in use), the ammunition numbers beside them, the crosshair
and the sight pictures of the aiming view, the medic-bag icon, and a death screen that
leaves the world in sight.

    desktop_hud.add_to_game(scene) changes the game scene dict in place; it runs after
    shell.add_to_game and zombies.add_to_game. Sprites come from hud_sprites.py.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import image, rect, stretch, widget_group  # noqa: E402

# The controls that a finger works; the shop button stays a plain button for the mouse.
TOUCH_CONTROLS = ["Joystick", "LookPad", "FireButton", "ZoomButton", "ReloadButton", "JumpButton"]
ICONS = {"FireButton": "ctl_fire", "ZoomButton": "ctl_zoom", "ReloadButton": "ctl_reload", "JumpButton": "ctl_jump"}
TINTS = {"FireButton": "#E74C3C", "ZoomButton": "#FFFFFF", "ReloadButton": "#FFFFFF", "JumpButton": "#FFFFFF"}

# Item ids by the sight picture they look through when zoomed (see weapon_assets.WEAPONS).
SIGHTS = [("SightNotch", "sight_notch", [2]),          # pistol: notch and post
          ("SightAperture", "sight_aperture", [4, 7]),  # assault rifle, minigun: aperture
          ("SightBead", "sight_bead", [5]),             # shotgun: bead on the rib
          ("SightLadder", "sight_ladder", [9, 10])]     # rocket and grenade launchers: ladder
NO_CROSSHAIR = [1, 11]                                  # machete, hand grenade


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _component(n: dict, kind: str) -> dict:
    for c in n["components"]:
        if c["type"] == kind:
            return c
    raise KeyError(f"{n['name']} has no {kind}")


def _no_taps(n: dict) -> dict:
    """Pictures on the HUD never take a tap meant for what lies under them."""
    _component(n, "Image")["raycastTarget"] = False
    return n


def _retarget(value, old: str, new: str):
    """Every reference into the moved controls follows them."""
    if isinstance(value, str):
        if value == old or value.startswith(old + "/") or value.startswith(old + ":"):
            return new + value[len(old):]
        return value
    if isinstance(value, list):
        return [_retarget(v, old, new) for v in value]
    if isinstance(value, dict):
        return {k: _retarget(v, old, new) for k, v in value.items()}
    return value


def _style_controls(controls: list) -> None:
    for ctl in controls:
        name = ctl["name"]
        img = _component(ctl, "Image")
        if name == "Joystick":
            img["sprite"] = "ctl_stick"
            img["color"] = rgba("#FFFFFF", 0.9)
            knob = _find(ctl["children"], "Knob")
            knob_img = _component(knob, "Image")
            knob_img["sprite"] = "ctl_knob"
            knob_img["color"] = rgba("#FFFFFF", 0.85)
        elif name in ICONS:
            img["sprite"] = "ctl_button"
            img["color"] = rgba(TINTS[name], 0.9)
            # Half the button's size, whatever the button's size is.
            icon = _no_taps(image("Icon", rect((0.25, 0.25), (0.75, 0.75), size=(0, 0)), rgba("#FFFFFF", 1),
                                  sprite=ICONS[name]))
            ctl.setdefault("children", []).append(icon)


def _aim_marks() -> dict:
    bars = []
    # Four bars around a dot, each with a dark edge so it reads on a bright sky too.
    for name, (x, y, w, h) in {"Up": (0, 26, 6, 24), "Down": (0, -26, 6, 24), "Left": (-26, 0, 24, 6),
                               "Right": (26, 0, 24, 6), "Dot": (0, 0, 6, 6)}.items():
        edge = _no_taps(image(name, rect((0.5, 0.5), pos=(x, y), size=(w + 4, h + 4)), rgba("#000000", 0.45)))
        edge["children"] = [_no_taps(image("Bar", rect((0.5, 0.5), size=(w, h)), rgba("#FFFFFF", 0.95)))]
        bars.append(edge)
    marks = node("CrosshairMarks", components=[rect((0.5, 0.5), size=(80, 80))], children=bars)
    pictures = []
    for name, sprite, _ in SIGHTS:
        pic = _no_taps(image(name, rect((0.5, 0.5), size=(720, 720)), rgba("#FFFFFF", 1), sprite=sprite))
        pic["active"] = False
        pictures.append(pic)
    sights = node("Sights", components=[stretch()], children=pictures)
    c = "@/Canvas/Crosshair/"
    return node("Crosshair", components=[stretch(), {
        "type": "HudCrosshair",
        "crosshair": c + "CrosshairMarks",
        "sights": [{"itemIds": ids, "picture": c + "Sights/" + name} for name, _, ids in SIGHTS],
        "noCrosshairItems": NO_CROSSHAIR,
        "controlsShown": "@/Canvas/TouchLayout/FireButton",
    }], children=[marks, sights])


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]

    # The touch controls under one group that the desktop can hide.
    controls = [_find(kids, n) for n in TOUCH_CONTROLS]
    first = min(kids.index(c) for c in controls)
    for c in controls:
        kids.remove(c)
    _style_controls(controls)
    layout = node("TouchLayout", components=[stretch(), widget_group(), {"type": "TouchLayout"}], children=controls)
    kids.insert(first, layout)
    for name in TOUCH_CONTROLS:
        scene["objects"] = objs = _retarget(objs, f"@/Canvas/{name}", f"@/Canvas/TouchLayout/{name}")
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]

    # The aim marks above the HUD, under the windows.
    hud_index = kids.index(_find(kids, "PlayerHUD"))
    kids.insert(hud_index + 1, _aim_marks())

    hud = _find(kids, "PlayerHUD")
    # Magazine and reserve side by side left of the zoom and jump buttons, above the weapon
    # bar's end: clear of every control and of the nail button over the fire button.
    _find(hud["children"], "AmmoLeftText")["components"][0] = rect((1, 0), pivot=(1, 0), pos=(-640, 170),
                                                                   size=(160, 80))
    _find(hud["children"], "TotalAmmoText")["components"][0] = rect((1, 0), pivot=(1, 0), pos=(-510, 176),
                                                                    size=(120, 70))
    medic = _component(_find(hud["children"], "MedicIcon"), "Image")
    medic["sprite"] = "icon_medicbag"
    medic["color"] = rgba("#FFFFFF", 1)

    # At full strength the red screen tints the world; it never paints over it.
    red = _component(_find(kids, "RedScreen"), "Image")
    red["color"] = rgba("#B00000", 0.55)
