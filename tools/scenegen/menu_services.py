"""The menu's platform-service pieces: the cross-promotion component with its in-app
browser (kept for the whole run), and the leaderboard window that shows the local best
scores on the desktop.

    menu_services.add_to_menu(scene) changes the menu scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import (MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT, button, image, on_click, rect,  # noqa: E402
                         stretch, text, widget_group)

W = "/Canvas/LeaderboardWindow"


def _find(children: list, name: str) -> dict:
    for c in children:
        if c.get("name") == name:
            return c
    raise KeyError(name)


def _leaderboard_window() -> dict:
    # A full-screen dim like the message window: while it is open nothing behind it takes a tap.
    row = node("RowTemplate", components=[rect((0.5, 1), pivot=(0.5, 1), size=(640, 56))], children=[
        text("Rank", "1.", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(140, 56)), font_size=40,
             color="#FF8A3A", alignment=MIDDLE_LEFT, wrap=False),
        text("Score", "0", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(400, 56)), font_size=40,
             alignment=MIDDLE_RIGHT, wrap=False),
    ])
    row["active"] = False
    close = button("ButtonLeaderboardClose", "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(360, 96)),
                   font_size=44, clicks=[on_click(f"@{W}", "LeaderboardWindow", "Close")])
    close["children"][0]["name"] = "LeaderboardCloseText"
    window = image("LeaderboardWindow", stretch(), rgba("#000000", 0.55),
                   extra=[widget_group(0, False, False)], children=[
        image("LeaderboardPanel", rect((0.5, 0.5), size=(760, 900)), rgba("#14141A", 1), children=[
            text("LeaderboardTitle", "Best scores", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(700, 90)),
                 font_size=60, color="#FF8A3A", wrap=False),
            node("LeaderboardRows", components=[
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(640, 600)),
                {"type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandHeight": False}]),
            text("LeaderboardEmpty", "", rect((0.5, 0.5), pos=(0, 40), size=(640, 200)), font_size=38,
                 alignment=MIDDLE_CENTER),
            row,
            close,
        ]),
    ])
    window["components"].append({
        "type": "LeaderboardWindow", "window": f"@{W}:WidgetGroup",
        "titleText": f"@{W}/LeaderboardPanel/LeaderboardTitle",
        "emptyText": f"@{W}/LeaderboardPanel/LeaderboardEmpty",
        "closeText": f"@{W}/LeaderboardPanel/ButtonLeaderboardClose/LeaderboardCloseText",
        "rowContainer": f"@{W}/LeaderboardPanel/LeaderboardRows:Transform",
        "rowTemplate": f"@{W}/LeaderboardPanel/RowTemplate"})
    return window


def add_to_menu(scene: dict) -> None:
    objs = scene["objects"]
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]
    # Above the panels, below the message window and the loading bar.
    kids.insert(kids.index(_find(kids, "MessageWindow")), _leaderboard_window())
    objs.append(node("PromoSDK", components=[{"type": "InAppBrowser"}, {"type": "PromoSDK"}]))
