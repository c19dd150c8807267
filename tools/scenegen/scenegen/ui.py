"""UI building blocks on a 1920×1080 canvas: rectangles, texts, images, buttons. Anchors
and pivots are fractions of the parent, (0, 0) at the bottom left; positions and sizes are
canvas units, y up."""

from __future__ import annotations

from .blocks import node, num, vec

# Text alignment as the Text component numbers it.
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = 0, 1, 2
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = 6, 7, 8


def rect(anchor_min=(0.5, 0.5), anchor_max=None, *, pivot=None, pos=(0, 0), size=(100, 100)) -> dict:
    anchor_max = anchor_max or anchor_min
    r = {"type": "RectTransform", "anchorMin": vec(anchor_min), "anchorMax": vec(anchor_max)}
    if pivot is not None:
        r["pivot"] = vec(pivot)
    r["anchoredPosition"] = vec(pos)
    r["sizeDelta"] = vec(size)
    return r


def stretch(inset: float = 0) -> dict:
    """Fills the parent, `inset` in from every side."""
    return rect((0, 0), (1, 1), pos=(0, 0), size=(-2 * inset, -2 * inset))


def canvas(name: str, children: list, *, sorting_order: int = 0) -> dict:
    comp = {"type": "Canvas", "referenceResolution": [1920, 1080]}
    if sorting_order:
        comp["sortingOrder"] = sorting_order
    return node(name, components=[comp], children=children)


def text_component(content: str, *, font_size: int, color="#FFFFFF", alignment: int = MIDDLE_CENTER,
                   wrap: bool = True, best_fit: bool = False) -> dict:
    t = {"type": "Text", "text": content, "fontSize": font_size, "alignment": alignment, "color": color,
         "raycastTarget": False}
    if not wrap:
        t["wrap"] = False
    if best_fit:
        t["bestFit"] = True
    return t


def text(name: str, content: str, rect_: dict, *, font_size: int, color="#FFFFFF", alignment: int = MIDDLE_CENTER,
         wrap: bool = True, best_fit: bool = False, children: list | None = None) -> dict:
    """A label. Labels never catch taps: the widget under them gets the tap."""
    return node(name, components=[rect_, text_component(content, font_size=font_size, color=color,
                                                        alignment=alignment, wrap=wrap, best_fit=best_fit)],
                children=children)


def image(name: str, rect_: dict, color, *, sprite: str | None = None, extra: list | None = None,
          children: list | None = None) -> dict:
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
    return node(name, components=[rect_, img] + (extra or []), children=children)


def on_click(target: str, component: str, method: str, argument=None) -> dict:
    """A data-bound click target: a registered method of a component on a named object."""
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name: str, label: str, rect_: dict, *, color="#8C1E1E", font_size: int = 52, label_color="#FFFFFF",
           clicks: list | None = None, extra: list | None = None) -> dict:
    """A flat-coloured button with its label as a child "Text"."""
    btn = {"type": "Button"}
    if clicks:
        btn["onClick"] = clicks
    return image(name, rect_, color, extra=[btn] + (extra or []),
                 children=[text("Text", label, stretch(12), font_size=font_size, color=label_color)])


def widget_group(alpha: float = 1, interactable: bool = True, blocks: bool = True) -> dict:
    return {"type": "WidgetGroup", "alpha": num(alpha), "interactable": interactable, "blocksRaycasts": blocks}
