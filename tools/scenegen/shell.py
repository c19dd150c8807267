"""The shell of both scenes: the run-long components, the loading bar, the main and
settings panels of the menu, and in the game scene the windows (animated panels), the
touch controls, the HUD additions, the loot feed with its two line templates, the
flashbang's white-out with the player's flash effect, the pickup sound and the money and
medic-bag pickups in the levels.

    shell.add_to_menu(scene) / shell.add_to_game(scene) change the scene dicts in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import (MIDDLE_LEFT, UPPER_CENTER, button, image, on_click, rect, stretch, text,  # noqa: E402
                         widget_group)

PANEL = "#14141A"


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _run_long() -> list:
    """Each scene brings them; the copies of a later load remove themselves."""
    return [
        node("LoadingScene", components=[{"type": "LoadingScene"}]),
        node("AdvertismentManager", components=[{"type": "AdvertismentManager", "APIKeyAndroid": ""}]),
        node("Translate", components=[{"type": "Translate"}]),
    ]


def _loading_bar() -> dict:
    # Shown and animated by the scene loader; nothing hides it again, it leaves with its scene.
    return _disable_image(image("LoadingBar", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(900, 28)),
                                rgba("#FF8A3A", 1),
                                extra=[{"type": "Animator", "controller": "ui_pulse", "enabled": False}]))


def _disable_image(n: dict) -> dict:
    for c in n["components"]:
        if c["type"] == "Image":
            c["enabled"] = False
    return n


def _window(name: str, children: list, size=(1100, 620)) -> dict:
    """An animated panel: switched off until EnablePanel, its machine has "Open"."""
    n = image(name, rect((0.5, 0.5), size=size), rgba(PANEL, 0.96),
              extra=[{"type": "Animator", "controller": "window", "unscaledTime": True}, widget_group()],
              children=children)
    n["active"] = False
    return n


def _title(name: str, label: str) -> dict:
    return text(name, label, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -30), size=(-80, 100)), font_size=64,
                alignment=UPPER_CENTER)


def _labelled(name: str, label_name: str, label: str, rect_: dict, clicks: list, font_size: int = 44) -> dict:
    b = button(name, label, rect_, clicks=clicks, font_size=font_size)
    b["children"][0]["name"] = label_name
    return b


def _gui(method: str, argument=None) -> dict:
    return on_click("@GUIManager", "GUIManager", method, argument)


# --- menu -------------------------------------------------------------------------------

def add_to_menu(scene: dict) -> None:
    objs = scene["objects"]
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]
    start = _find(kids, "ButtonStart")
    kids.remove(start)
    start["children"][0]["name"] = "StartText"
    start["components"][-1]["onClick"] = [on_click("@Menu", "MenuScript", "StartGame")]
    start["components"][0] = rect((0.5, 0.5), pos=(0, 250), size=(560, 120))

    def menu_button(name, label_name, label, y, method):
        return _labelled(name, label_name, label, rect((0.5, 0.5), pos=(0, y), size=(560, 100)),
                         [on_click("@Menu", "MenuScript", method)])

    # Shown at x = half their width (pivot on the right edge), the panels sit centred;
    # at x = -1000 they are wholly off the left of the screen.
    main = node("MainMenu", components=[rect((0.5, 0.5), pivot=(1, 0.5), pos=(400, -120), size=(800, 700))], children=[
        image("MainBackground", stretch(), rgba("#000000", 0.0)),
        node("MainButtons", components=[stretch(), widget_group()], children=[
            start,
            menu_button("ButtonSettings", "SettingsText", "Settings", 100, "ShowSettings"),
            menu_button("ButtonScore", "ScoreText", "Leaderboard", -20, "OpenScoreTable"),
            menu_button("ButtonMoreGame", "MoreGameText", "More games", -140, "MoreGame"),
            menu_button("ButtonExit", "ExitText", "Quit", -260, "ExitGame"),
            text("SupportText", "", rect((0.5, 0), pivot=(0.5, 0), pos=(0, -80), size=(800, 50)), font_size=28),
        ]),
    ])
    dropdown = lambda name, y: image(name, rect((0.5, 0.5), pos=(140, y), size=(420, 80)), rgba("#2A2A30", 1),
                                     extra=[{"type": "Dropdown", "captionText": f"@/Canvas/SettingsMenu/SettingsItems/{name}/Label"}],
                                     children=[text("Label", "", stretch(10), font_size=36)])
    settings = node("SettingsMenu", components=[rect((0.5, 0.5), pivot=(1, 0.5), pos=(500, -40), size=(1000, 760)),
                                                {"type": "SettingsManager",
                                                 "kefuTxt": "@/Canvas/SettingsMenu/SettingsItems/SettingsSupportText"}],
                    children=[
        image("SettingsBackground", stretch(), rgba(PANEL, 0.9)),
        node("SettingsItems", components=[stretch(), widget_group()], children=[
            text("SettingsTitle", "Settings", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 90)),
                 font_size=60),
            text("QualityText", "Quality", rect((0.5, 0.5), pos=(-260, 160), size=(360, 80)), font_size=40,
                 alignment=MIDDLE_LEFT),
            dropdown("QualityDropdown", 160),
            text("LanguageText", "Language", rect((0.5, 0.5), pos=(-260, 40), size=(360, 80)), font_size=40,
                 alignment=MIDDLE_LEFT),
            dropdown("LanguageDropdown", 40),
            _labelled("ButtonPrivacy", "PrivacyText", "Privacy", rect((0.5, 0.5), pos=(0, -100), size=(420, 90)),
                      [on_click("@/Canvas/SettingsMenu", "SettingsManager", "showPrivacy")]),
            _labelled("ButtonBack", "BackText", "Back", rect((0.5, 0.5), pos=(0, -220), size=(420, 90)),
                      [on_click("@Menu", "MenuScript", "HideSettings")]),
            text("SettingsSupportText", "", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(900, 50)),
                 font_size=28),
        ]),
    ])
    # Panels first, then the window and the bar on top of them.
    kids[0:0] = [main, settings]
    kids.append(_loading_bar())
    for o in objs:
        for c in o.get("components", []):
            if c["type"] == "GameplaySettings":
                c["startButton"] = "@/Canvas/MainMenu/MainButtons/ButtonStart"
    objs.extend(_run_long() + [
        node("Menu", components=[{"type": "MenuScript", "kefuTxt": "@/Canvas/MainMenu/MainButtons/SupportText"}]),
        node("Music", components=[{"type": "AudioSource", "clip": "music_menu", "loop": True, "playOnAwake": True,
                                   "spatialBlend": 0}, {"type": "MusicScript"}]),
    ])


# --- game -------------------------------------------------------------------------------

# On-screen controls whose object name is also the input component that drives them.
TOUCH_WIDGETS = {"Joystick", "LookPad", "FireButton", "ZoomButton", "ReloadButton", "JumpButton"}


def _control(name: str, r: dict, color="#FFFFFF") -> dict:
    extra = [widget_group()] + ([{"type": name}] if name in TOUCH_WIDGETS else [])
    children = None
    if name == "Joystick":
        children = [image("Knob", rect((0.5, 0.5), pivot=(0.5, 0.5), size=(150, 150)), rgba(color, 0.5))]
    return image(name, r, rgba(color, 0.25), extra=extra, children=children)


def _feed_templates() -> list:
    loot_line = node("LootMessageTemplate", active=False, components=[
        rect((0, 1), pivot=(0, 1), size=(420, 64)), widget_group(),
        {"type": "GUILootMessageCollector", "lootIcon": "@/Canvas/LootMessageTemplate/Icon",
         "lootText": "@/Canvas/LootMessageTemplate/Count"}], children=[
        image("Icon", rect((0, 0.5), pivot=(0, 0.5), size=(56, 56)), rgba("#FFD34D", 1)),
        text("Count", "", rect((0, 0.5), pivot=(0, 0.5), pos=(70, 0), size=(340, 60)), font_size=44,
             color="#FFD34D", alignment=MIDDLE_LEFT, wrap=False),
    ])
    text_line = node("TextMessageTemplate", active=False, components=[
        rect((0, 1), pivot=(0, 1), size=(700, 56)), widget_group(),
        {"type": "GUIMessageCollector", "messageText": "@/Canvas/TextMessageTemplate/Message"}], children=[
        text("Message", "", stretch(), font_size=38, alignment=MIDDLE_LEFT),
    ])
    return [loot_line, text_line]


def _flash_screen() -> dict:
    """The flashbang's white-out: full screen, clear until a bang, never in the way of a tap."""
    n = image("FlashScreen", stretch(), rgba("#FFFFFF", 0))
    for c in n["components"]:
        if c["type"] == "Image":
            c["raycastTarget"] = False
    return n


def _flash_effect(player: dict) -> None:
    """The player's blind after a flashbang, with the ringing in the ears as a flat sound."""
    player.setdefault("children", []).append(node("FlashRing", components=[
        {"type": "AudioSource", "clip": "flash_ring", "playOnAwake": False, "spatialBlend": 0, "volume": 0.6}]))
    player.setdefault("components", []).append({
        "type": "FlashEffect", "flashScreen": "@/Canvas/FlashScreen:Image",
        "ringSound": "@/Player/FlashRing:AudioSource", "holdTime": 1.5, "fadeTime": 3})


def add_to_game(scene: dict) -> None:
    objs = scene["objects"]
    _flash_effect(_find(objs, "Player"))
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]
    money = _find(kids, "MoneyText")
    money["components"].append({"type": "UIAnimation", "duration": 0.4})   # the money pulse
    c = "@/Canvas/"
    hud = node("PlayerHUD", components=[stretch(), widget_group()], children=[
        image("HealthBarBack", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(480, 36)), rgba("#000000", 0.5)),
        # As wide as its back at full health: the player's DamageManager sizes it from the back.
        image("HealthBar", rect((0, 1), pivot=(0, 1), pos=(40, -44), size=(480, 28)), rgba("#C0392B", 1)),
        text("TotalAmmoText", "", rect((1, 0), pivot=(1, 0), pos=(-60, 200), size=(200, 70)), font_size=48,
             wrap=False),
        text("AmmoLeftText", "", rect((1, 0), pivot=(1, 0), pos=(-260, 200), size=(200, 70)), font_size=64,
             wrap=False),
        image("MedicIcon", rect((0, 1), pivot=(0, 1), pos=(540, -36), size=(44, 44)), rgba("#2ECC71", 1),
              extra=[{"type": "UIAnimation", "duration": 0.4}]),
    ])
    shortcuts = node("ItemsShortcuts", components=[rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(900, 120)),
                                                   widget_group()])
    controls = [
        _control("Joystick", rect((0, 0), pivot=(0, 0), pos=(60, 60), size=(360, 360))),
        # The look pad covers the right half of the screen and draws nothing.
        image("LookPad", rect((0.5, 0), (1, 1), size=(0, 0)), rgba("#FFFFFF", 0),
              extra=[widget_group(), {"type": "LookPad"}]),
        _control("FireButton", rect((1, 0), pivot=(1, 0), pos=(-80, 300), size=(220, 220)), "#C0392B"),
        _control("ZoomButton", rect((1, 0), pivot=(1, 0), pos=(-330, 120), size=(150, 150))),
        _control("ReloadButton", rect((1, 0), pivot=(1, 0), pos=(-80, 80), size=(150, 150))),
        _control("JumpButton", rect((1, 0), pivot=(1, 0), pos=(-330, 300), size=(130, 130))),
        _control("ShopButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(240, 110)), "#FFD34D"),
    ]
    pause = button("PauseButton", "II", rect((1, 1), pivot=(1, 1), pos=(-40, -140), size=(100, 100)),
                   clicks=[_gui("OpenMenu")], font_size=48)
    offer = image("LevelOfferButton", rect((0, 1), pivot=(0, 1), pos=(40, -100), size=(420, 90)),
                  rgba("#8C1E1E", 1), extra=[{"type": "Button"}, widget_group(0, False, False),
                                             {"type": "GUIOfferButton", "isSale": True,
                                              "timerText": c + "LevelOfferButton/OfferTimerText",
                                              "offerButtonCanvas": c + "LevelOfferButton"}],
                  children=[text("OfferTimerText", "", stretch(8), font_size=36)])
    feed = node("LootMessages", components=[
        rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(700, 64)),
        {"type": "VerticalLayoutGroup", "spacing": 6, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2},
        {"type": "LootMessages", "lootMessageTemplate": c + "LootMessageTemplate",
         "textMessageTemplate": c + "TextMessageTemplate"}])

    def close(name, label_name, method, y=40):
        return _labelled(name, label_name, "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(360, 96)),
                         [_gui(method)])

    game_menu = _window("GameMenu", [
        _title("PauseText", "Pause"),
        _labelled("ResumeButton", "ResumeText", "Resume", rect((0.5, 0.5), pos=(0, 40), size=(520, 110)),
                  [_gui("CloseMenu")]),
        _labelled("MainMenuButton", "MainMenuText", "Main menu", rect((0.5, 0.5), pos=(0, -110), size=(520, 110)),
                  [_gui("ExitToMainMenu")]),
    ])
    dead = _window("DeadWindow", [
        text("ModalWindowText", "", rect((0, 0.55), (1, 1), pos=(0, -20), size=(-80, -60)), font_size=64),
        _labelled("RestartButton", "RestartText", "Revival (for all money)",
                  rect((0.5, 0.5), pos=(0, -40), size=(760, 110)), [_gui("RestartGame", True)]),
        _labelled("RecoveryButton", "RecoveryText", "Revival for advertising",
                  rect((0.5, 0.5), pos=(0, -180), size=(760, 110)), [_gui("RestartGame", False)]),
    ])
    message = _window("MessageWindow", [
        text("MessageWindowText", "", rect((0, 0.3), (1, 1), pos=(0, -20), size=(-100, -60)), font_size=44),
        _labelled("MessageOkButton", "MessageOkText", "OK", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40),
                                                                 size=(360, 96)), [_gui("CloseMessageWindow")]),
    ], size=(1100, 560))
    level_map = _window("LevelMapWindow", [_title("LevelMapText", "Level map"),
                                           close("LevelMapClose", "CloseText", "CloseLevelMapWindow")],
                        size=(1500, 900))
    car = _window("CarDetailsWindow", [_title("CarDetailsText", "Car parts"),
                                       close("CarDetailsClose", "CarCloseText", "CloseCarDetailWindow")])
    level_shop = _window("LevelShopWindow", [_title("LevelShopText", "Level offer"),
                                             close("LevelShopClose", "LevelShopCloseText", "CloseLevelOfferWindow")])
    task = _window("TaskPanel", [text("TaskText", "", stretch(16), font_size=36)], size=(900, 90))
    task["components"][0] = rect((0.5, 1), pivot=(0.5, 1), pos=(0, -220), size=(900, 90))
    tutorial = image("TutorialWindow", rect((0.5, 0.5), size=(1200, 520)), rgba(PANEL, 0.96),
                     children=[text("TutorialMessage", "", rect((0, 0.3), (1, 1), pos=(0, -20), size=(-80, -40)),
                                    font_size=44),
                               _labelled("TutorialOk", "TutorialOkText", "OK",
                                         rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(360, 96)), [])])
    tutorial["active"] = False
    hud["children"].append(pause)   # gone with the HUD when the player dies
    # The controls first: the HUD buttons (pause) lie on top of the look pad. The flash
    # whites out the HUD but not the windows, so a paused or dead player can still read them.
    kids.extend(controls + [hud, shortcuts, offer, feed] + _feed_templates() + [_flash_screen()] +
                [level_map, car, level_shop, task, game_menu, dead, message, tutorial, _loading_bar()])

    windows = ["GameMenu", "DeadWindow", "MessageWindow", "LevelMapWindow", "CarDetailsWindow", "LevelShopWindow"]
    gui = {
        "type": "GUIManager",
        "panels": [c + w for w in windows],
        "playerControls": [c + ctl["name"] for ctl in controls],
        "controlJoystick": c + "Joystick", "controlLookpad": c + "LookPad",
        "itemsShortcuts": c + "ItemsShortcuts", "playerHUD": c + "PlayerHUD",
        "totalAmmoText": c + "PlayerHUD/TotalAmmoText", "ammoLeftText": c + "PlayerHUD/AmmoLeftText",
        "moneyAnimation": c + "MoneyText", "medicAnimation": c + "PlayerHUD/MedicIcon",
        "taskPanel": c + "TaskPanel", "taskText": c + "TaskPanel/TaskText",
        "tutorialWindow": c + "TutorialWindow", "tutorialText": c + "TutorialWindow/TutorialMessage",
        "gameMenu": c + "GameMenu", "messageWindow": c + "MessageWindow",
        "messageWindowText": c + "MessageWindow/MessageWindowText", "deadWindow": c + "DeadWindow",
        "modalWindowText": c + "DeadWindow/ModalWindowText", "levelShopWindow": c + "LevelShopWindow",
        "levelMapWindow": c + "LevelMapWindow", "carDetailsWindow": c + "CarDetailsWindow",
        "levelOfferButton": c + "LevelOfferButton", "guiLevelOfferButton": c + "LevelOfferButton",
    }
    objs.extend(_run_long() + [
        node("GUIManager", components=[gui]),
        node("PickUpItem", components=[{"type": "AudioSource", "clip": "pickup_money", "playOnAwake": False,
                                        "spatialBlend": 0}]),
    ])
    _place_pickups(objs)


def _pickup(name: str, pos, prefab: str) -> dict:
    return {"name": name, "prefab": prefab, "transform": {"position": [float(v) for v in pos]}}


def _place_pickups(objs: list) -> None:
    spots = {1: [(-6, 0, -2), (7, 0, 3)], 2: [(-5, 0, 2)], 3: [(4, 0, -3)]}
    for k, places in spots.items():
        level = _find(objs, f"Level_{k}")
        for n, (x, y, z) in enumerate(places):
            level.setdefault("children", []).append(_pickup(f"MoneyLoot_{k}_{n}", [x, y, z], "money_loot"))
        x, y, z = places[0]
        level["children"].append(_pickup(f"MedicBagLoot_{k}", [x + 2, y, z + 2], "medic_bag_loot"))
