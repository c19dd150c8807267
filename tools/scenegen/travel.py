"""Travel between the levels of the game scene: the portal at the base that opens the level
map, the map's tiles, the level-offer window, the ways between levels (the base's map way
"/LoadLevels/LoadLevelShop" and one exit trigger in the gun shop of every combat hall) and
the full-screen black panel the ways fade through.

    travel.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import box, node, rgba  # noqa: E402
from scenegen.combat import level_origin  # noqa: E402
from scenegen.table import LEVEL_TABLE  # noqa: E402
from scenegen.ui import MIDDLE_LEFT, button, image, rect, stretch, text, widget_group  # noqa: E402

MAP = "/Canvas/LevelMapWindow"
OFFER = "/Canvas/LevelShopWindow"
TILE = "#24242C"
WAY_SOUNDS = ["door_open", "footstep"]
BADGES = ["badge_1", "badge_2", "badge_3"]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _walk(n: dict):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _no_taps(n: dict) -> dict:
    for c in n["components"]:
        if c["type"] in ("Image", "Text"):
            c["raycastTarget"] = False
    return n


def _way(name: str, index: int, pos=None, trigger: bool = False) -> dict:
    comps = [{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0},
             {"type": "LoadLevel", "levelIndex": index, "sounds": WAY_SOUNDS}]
    if trigger:
        comps.insert(0, {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 2.4, 1.6], "center": [0, 1.2, 0]})
    return node(name, pos, layer=0, components=comps)


def _ways(objects: list) -> dict:
    """Outside the level roots, so a fade goes on after the level it began in is switched off."""
    ways = [_way("LoadLevelShop", 1)]
    for lv in objects:
        if not lv["name"].startswith("Level_") or lv["name"] == "Level_0":
            continue
        k = int(lv["name"].split("_")[1])
        exit_marker = next(n for n in _walk(lv) if n["name"] == f"LevelExit_{k}")
        ox, oy, oz = level_origin(k)
        x, y, z = exit_marker["transform"]["position"]
        ways.append(_way(f"LoadLevel_{k}", 0, [ox + x, oy + y, oz + z], trigger=True))
    return node("LoadLevels", components=[], children=ways)


def _portal(objects: list) -> None:
    """A glowing gate before the level map board: walking in opens the map."""
    base = _find(objects, "Level_0")
    glow, frame = "#3AA8FF", "#2E2E36"
    base["children"].append(node("LevelPortal", [0, 0, 22.6], children=[
        box("Post_L", [-1.6, 1.4, 0], [0.3, 2.8, 0.3], frame),
        box("Post_R", [1.6, 1.4, 0], [0.3, 2.8, 0.3], frame),
        box("Lintel", [0, 2.95, 0], [3.5, 0.3, 0.3], frame),
        box("Field", [0, 1.4, 0], [2.9, 2.8, 0.04], rgba(glow, 0.35), collider=False, transparent=True,
            emission="#0E3A66"),
        node("PortalZone", [0, 1.3, 0], layer=0, components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2.9, 2.6, 1.2]}, {"type": "LevelShop"}]),
    ]))


def _tile() -> dict:
    p = f"@{MAP}/LevelItem"
    t = p
    tile = image("LevelItem", rect((0, 1), pivot=(0, 1), size=(440, 340)), rgba(TILE, 1), extra=[{
        "type": "GUILevelItemCollector", "levelImage": t + "/Picture:Image", "lockImage": t + "/Picture/Lock:Image",
        "complexityImage": t + "/Picture/Badge:Image", "complexity": BADGES,
        "levelNameText": t + "/Name:Text", "levelNumberText": t + "/Picture/Number:Text",
        "priceText": t + "/BuyButton/PriceText:Text", "enterText": t + "/EnterButton/EnterText:Text",
        "enterButton": t + "/EnterButton:Button", "buyButton": t + "/BuyButton:Button",
        "iconImage": t + "/CarPart/Icon:Image", "countText": t + "/CarPart/Count:Text",
        "doneImage": t + "/CarPart/Done:Image", "noDetails": t + "/CarPart/NoDetails:Text"}], children=[
        _no_taps(image("Picture", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(424, 196)), rgba("#FFFFFF", 1),
                       children=[
            _no_taps(image("Lock", rect((0.5, 0.5), size=(96, 96)), rgba("#FFFFFF", 1), sprite="icon_lock")),
            _no_taps(image("Badge", rect((0, 1), pivot=(0, 1), pos=(8, -8), size=(72, 40)), rgba("#FFFFFF", 1),
                           sprite=BADGES[0])),
            _no_taps(image("NumberBack", rect((1, 1), pivot=(1, 1), pos=(-8, -8), size=(56, 48)),
                           rgba("#000000", 0.55))),
            text("Number", "1", rect((1, 1), pivot=(1, 1), pos=(-8, -8), size=(56, 48)), font_size=34),
        ])),
        text("Name", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -208), size=(420, 40)), font_size=32, best_fit=True),
        node("CarPart", components=[rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(420, 30))], children=[
            _no_taps(image("Icon", rect((0.5, 0.5), pos=(-40, 0), size=(30, 30)), rgba("#FFFFFF", 1))),
            text("Count", "", rect((0.5, 0.5), pos=(30, 0), size=(100, 30)), font_size=24, alignment=MIDDLE_LEFT,
                 wrap=False),
            _no_taps(image("Done", rect((0.5, 0.5), pos=(30, 0), size=(30, 30)), rgba("#2ECC71", 1),
                           sprite="icon_done")),
            text("NoDetails", "", stretch(), font_size=22, color="#9A9AA4"),
        ]),
        _labelled(button("EnterButton", "Enter", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(260, 50)),
                         color="#2E7D32", font_size=30), "EnterText"),
        _labelled(button("BuyButton", "$0", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(260, 50)),
                         color="#8C6A1E", font_size=30), "PriceText"),
    ])
    tile["active"] = False
    return tile


def _labelled(b: dict, label: str) -> dict:
    b["children"][0]["name"] = label
    return b


def _map_content(canvas: dict) -> None:
    window = _find(canvas["children"], "LevelMapWindow")
    window["children"] += [
        node("LevelMapContent", components=[
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(1344, 692)),
            {"type": "GridLayoutGroup", "cellSize": [440, 340], "spacing": [12, 12], "constraint": 1,
             "constraintCount": 3},
            {"type": "GUILevelMap", "content": f"@{MAP}/LevelMapContent", "levelItem": f"@{MAP}/LevelItem"}]),
        _tile(),
    ]
    window["components"][0]["sizeDelta"] = [1500, 960]


def _offer_content(canvas: dict) -> None:
    window = _find(canvas["children"], "LevelShopWindow")
    window["children"] = [c for c in window["children"] if c["name"] not in ("LevelShopText", "LevelShopClose")]
    w = f"@{OFFER}"
    banner = node("Action", components=[rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -10), size=(-40, 150)),
                                        widget_group()], children=[
        text("ActionLevelNameText", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(1000, 56)), font_size=48),
        text("ActionShopText", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -58), size=(1000, 44)), font_size=32),
        text("ActionText", "", rect((0, 0), pivot=(0, 0), pos=(20, 4), size=(300, 44)), font_size=34,
             color="#FFD34D", alignment=MIDDLE_LEFT),
        text("ActionPriceText", "", rect((0.5, 0), pivot=(0.5, 0), pos=(-60, 4), size=(260, 44)), font_size=34,
             color="#9A9AA4"),
        text("SaleText", "", rect((0.5, 0), pivot=(0.5, 0), pos=(180, 4), size=(240, 44)), font_size=34,
             color="#FF3B39"),
        text("TimerText", "", rect((1, 0), pivot=(1, 0), pos=(-20, 4), size=(220, 44)), font_size=34),
    ])
    window["children"] += [
        banner,
        _no_taps(image("LevelImage", rect((0.5, 0.5), pos=(0, 10), size=(520, 240)), rgba("#FFFFFF", 1))),
        text("AdvertisingText", "", rect((0.5, 0.5), pos=(0, 170), size=(1000, 60)), font_size=40),
        _labelled(button("LevelShopBuy", "$0", rect((0.5, 0), pivot=(0.5, 0), pos=(200, 40), size=(360, 96)),
                         color="#2E7D32", font_size=44), "LevelShopPriceText"),
        _labelled(button("LevelShopCancel", "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(-200, 40), size=(360, 96)),
                         font_size=44), "LevelShopCloseText"),
    ]
    window["components"].append({
        "type": "GUILevelShopCollector", "actionObject": f"{w}/Action:WidgetGroup",
        "actionLevelNameText": f"{w}/Action/ActionLevelNameText:Text", "actionShopText": f"{w}/Action/ActionShopText:Text",
        "actionText": f"{w}/Action/ActionText:Text", "actionPriceText": f"{w}/Action/ActionPriceText:Text",
        "saleText": f"{w}/Action/SaleText:Text", "timerText": f"{w}/Action/TimerText:Text",
        "levelImage": f"{w}/LevelImage:Image", "priceText": f"{w}/LevelShopBuy/LevelShopPriceText:Text",
        "closeText": f"{w}/LevelShopCancel/LevelShopCloseText:Text", "advertisingText": f"{w}/AdvertisingText:Text",
        "cancelButton": f"{w}/LevelShopCancel:Button", "buyButton": f"{w}/LevelShopBuy:Button"})


def _black_screen(canvas: dict) -> None:
    screen = _no_taps(image("BlackScreen", stretch(), rgba("#000000", 1), extra=[widget_group(0, False, False)]))
    kids = canvas["children"]
    # Over everything but the loading bar.
    at = next((i for i, c in enumerate(kids) if c["name"] == "LoadingBar"), len(kids))
    kids.insert(at, screen)


def add_to_game(scene: dict) -> None:
    objects = scene["objects"]
    _portal(objects)
    objects.append(_ways(objects))
    canvas = _find(objects, "Canvas")
    _map_content(canvas)
    _offer_content(canvas)
    _black_screen(canvas)
    gui = next(c for c in _find(objects, "GUIManager")["components"] if c["type"] == "GUIManager")
    gui["levelShopCollector"] = f"@{OFFER}:GUILevelShopCollector"
    # The map shows each hall from above (travel_assets.py draws the pictures).
    gm = next(c for c in _find(objects, "GameplayManager")["components"] if c["type"] == "GameplayManager")
    for i, row in enumerate(gm["levels"]):
        if i > 0:
            row["levelImage"] = f"level_{i}"
    assert len(LEVEL_TABLE) == 1 + sum(1 for o in objects if o["name"].startswith("Level_") and o["name"] != "Level_0")
