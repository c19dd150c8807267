"""The weapon shop of the game scene: the shop window (offers on the left, the inventory on
the right, each a list rebuilt from templates), the trigger zone in front of the base's gun
shop counter that shows the shop button, and the button's click component.

    shops.add_to_game(scene) changes the scene dict in place.
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True

from scenegen.blocks import node, rgba  # noqa: E402
from scenegen.ui import MIDDLE_LEFT, button, image, on_click, rect, stretch, text, widget_group  # noqa: E402

PANEL = "#14141A"
TILE = "#24242C"
WIN = "/Canvas/ShopWindow"
ZONE = "WeaponShopZone"
# The three money tiles: name, amount, whether the amount grows with the wave.
MONEY_TILES = [("ShopMoneyItem", 500, True), ("BigMoneyItem", 1000, False), ("HugeMoneyItem", 2000, False)]


def _find(children: list, name: str) -> dict:
    for c in children:
        if c["name"] == name:
            return c
    raise KeyError(name)


def _no_taps(n: dict) -> dict:
    for c in n["components"]:
        if c["type"] == "Image":
            c["raycastTarget"] = False
    return n


def _close() -> list:
    return [on_click("@" + ZONE, "WeaponShop", "CloseShop")]


def _weapon_tile() -> dict:
    p = f"@{WIN}/Templates/ShopWeaponItem"
    return image("ShopWeaponItem", rect((0, 1), pivot=(0, 1), size=(200, 220)), rgba(TILE, 1), extra=[
        {"type": "GUIShopWeaponCollector", "weaponImage": p + "/Icon:Image", "weaponName": p + "/Name:Text",
         "button": p + "/BuyButton"}], children=[
        _no_taps(image("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(110, 110)), rgba("#FFFFFF", 1),
                       sprite="icon_pistol")),
        text("Name", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -124), size=(190, 36)), font_size=26, best_fit=True),
        button("BuyButton", "$0", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(170, 50)), color="#2E7D32",
               font_size=30),
    ]) | {"active": False}


def _money_tile(name: str, amount: int, ads: bool) -> dict:
    p = f"@{WIN}/Templates/{name}"
    return image(name, rect((0, 1), pivot=(0, 1), size=(200, 220)), rgba("#3A3220", 1), extra=[
        {"type": "GUIInAppCollector", "money": amount, "ads": ads, "textMoney": p + "/Amount:Text",
         "buyButton": p + "/VideoButton:Button"}], children=[
        _no_taps(image("Coin", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(96, 96)), rgba("#FFD34D", 1))),
        text("Amount", f"${amount}", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -118), size=(190, 40)), font_size=34,
             color="#FFD34D"),
        # A rewarded video pays the tile: the play sign says so in every language.
        button("VideoButton", "\u25B6", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(170, 50)), color="#8C6A1E",
               font_size=32),
    ]) | {"active": False}


def _weapon_row() -> dict:
    p = f"@{WIN}/Templates/InventoryWeaponItem"
    return image("InventoryWeaponItem", rect((0, 1), pivot=(0, 1), size=(420, 116)), rgba(TILE, 1), extra=[
        {"type": "GUIInventoryWeaponCollector", "weaponImage": p + "/Icon:Image", "weaponName": p + "/Info/Name:Text",
         "weaponAmmo": p + "/Info/Ammo:Text", "useButton": p + "/UseButton:Button", "buyAmmoButton": p + "/AmmoButton"}],
        children=[
        _no_taps(image("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(80, 80)), rgba("#FFFFFF", 1),
                       sprite="icon_pistol")),
        # The name and the ammunition share a box so the name can drop to its middle.
        node("Info", components=[rect((0, 0.5), pivot=(0, 0.5), pos=(92, 0), size=(140, 100))], children=[
            text("Name", "", rect((0.5, 0.5), pos=(0, 22), size=(140, 40)), font_size=26, alignment=MIDDLE_LEFT,
                 best_fit=True),
            text("Ammo", "", rect((0.5, 0.5), pos=(0, -22), size=(140, 40)), font_size=26, color="#C8C8C8",
                 alignment=MIDDLE_LEFT, wrap=False),
        ]),
        button("UseButton", "Use", rect((1, 0.5), pivot=(1, 0.5), pos=(-94, 0), size=(90, 84)), color="#35506B",
               font_size=26),
        button("AmmoButton", "$0", rect((1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(84, 84)), color="#2E7D32",
               font_size=26),
    ]) | {"active": False}


def _item_row() -> dict:
    p = f"@{WIN}/Templates/InventoryUsableItem"
    return image("InventoryUsableItem", rect((0, 1), pivot=(0, 1), size=(420, 116)), rgba(TILE, 1), extra=[
        {"type": "GUIInventoryItemCollector", "itemImage": p + "/Icon:Image", "itemName": p + "/Name:Text",
         "itemCount": p + "/Count:Text", "button": p + "/BuyButton"}], children=[
        _no_taps(image("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(96, 96)), rgba("#FFFFFF", 1),
                       sprite="icon_medicbag")),
        text("Name", "", rect((0, 0.5), pivot=(0, 0.5), pos=(112, 22), size=(160, 40)), font_size=26,
             alignment=MIDDLE_LEFT, best_fit=True),
        text("Count", "", rect((0, 0.5), pivot=(0, 0.5), pos=(112, -22), size=(160, 40)), font_size=30,
             color="#2ECC71", alignment=MIDDLE_LEFT, wrap=False),
        button("BuyButton", "$0", rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(132, 84)), color="#2E7D32",
               font_size=28),
    ]) | {"active": False}


def _grid(name: str, pos, size, cell, columns: int) -> dict:
    return node(name, components=[rect((0.5, 1), pivot=(0.5, 1), pos=pos, size=size),
                                  {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": [12, 12],
                                   "constraint": 1, "constraintCount": columns}])


def _window() -> dict:
    templates = node("Templates", components=[rect((0.5, 0.5), size=(10, 10))],
                     children=[_weapon_tile()] + [_money_tile(*t) for t in MONEY_TILES] + [_weapon_row(), _item_row()])
    offers = node("Offers", components=[rect((0, 0), (0.5, 1), pivot=(0, 0.5), pos=(0, 0), size=(0, 0)),
                                        {"type": "GUIWeaponShop", "headerText": f"@{WIN}/Offers/ShopText:Text",
                                         "content": f"@{WIN}/Offers/OfferList",
                                         "shopWeaponItem": f"@{WIN}/Templates/ShopWeaponItem",
                                         **{f[0].lower() + f[1:-4] + "Item": f"@{WIN}/Templates/{f}" for f, _, _ in
                                            MONEY_TILES}}], children=[
        text("ShopText", "Shop", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(860, 80)), font_size=54),
        _grid("OfferList", (0, -110), (848, 700), (200, 220), 4),
    ])
    inventory = node("Inventory", components=[rect((0.5, 0), (1, 1), pivot=(0, 0.5), pos=(0, 0), size=(0, 0)),
                                              {"type": "GUIInventoryShop",
                                               "headerText": f"@{WIN}/Inventory/InventoryText:Text",
                                               "content": f"@{WIN}/Inventory/InventoryList",
                                               "inventoryWeaponItem": f"@{WIN}/Templates/InventoryWeaponItem",
                                               "inventoryUsableItem": f"@{WIN}/Templates/InventoryUsableItem",
                                               "closeButton_1": f"@{WIN}/ShopClose:Button",
                                               "closeButton_2": f"@{WIN}/ShopCloseCorner:Button"}], children=[
        text("InventoryText", "Inventory", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(860, 80)), font_size=54),
        _grid("InventoryList", (0, -110), (852, 700), (420, 116), 2),
    ])
    close = button("ShopClose", "Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(360, 90)),
                   clicks=_close(), font_size=44)
    close["children"][0]["name"] = "CloseText"
    corner = button("ShopCloseCorner", "X", rect((1, 1), pivot=(1, 1), pos=(-16, -16), size=(80, 80)),
                    clicks=_close(), font_size=44)
    window = image("ShopWindow", rect((0.5, 0.5), size=(1800, 980)), rgba(PANEL, 0.97),
                   extra=[{"type": "Animator", "controller": "window", "unscaledTime": True}, widget_group()],
                   children=[offers, inventory, image("Divider", rect((0.5, 0.5), pos=(0, 40), size=(4, 800)),
                                                      rgba("#3A3A44", 1)), close, corner, templates])
    window["active"] = False
    return window


def _zone(objects: list) -> None:
    """Before the counter of the base's gun shop, between the door and the counter."""
    base = _find(objects, "Level_0")
    shop = _find(base["children"], "GunShop")
    shop["children"].append(node(ZONE, [-19, 1.2, 18.4], layer=0, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [7, 2.4, 4.2]},
        {"type": "WeaponShop", "shopButton": "@/Canvas/ShopButton:Button", "shopObject": "@" + WIN}]))


def add_to_game(scene: dict) -> None:
    objects = scene["objects"]
    _zone(objects)
    canvas = _find(objects, "Canvas")
    kids = canvas["children"]
    shop_button = _find(kids, "ShopButton")
    if not any(c.get("type") == "Button" for c in shop_button["components"]):
        shop_button["components"].append({"type": "Button"})
    if not shop_button.get("children"):
        shop_button["children"] = [text("ShopButtonText", "Shop", stretch(8), font_size=44)]
    kids.insert(kids.index(_find(kids, "LevelShopWindow")) + 1, _window())
    gui = next(c for c in _find(objects, "GUIManager")["components"] if c["type"] == "GUIManager")
    gui["panels"].append("@" + WIN)
