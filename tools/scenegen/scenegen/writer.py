"""Writes scene JSON the same way every time: keys in the order the blocks put them, two
spaces of indent, and short values (vectors, components, transforms) on one line."""

from __future__ import annotations

import json

INLINE_WIDTH = 120


def _scalar(v) -> bool:
    return v is None or isinstance(v, (bool, int, float, str))


def _flat(v) -> bool:
    """A value that may go on one line: anything but a list of objects or records (the
    object lists and component lists keep one entry per line)."""
    if _scalar(v):
        return True
    if isinstance(v, list):
        return all(_scalar(x) for x in v)
    if isinstance(v, dict):
        return "children" not in v and "components" not in v and all(_flat(x) for x in v.values())
    return False


def _one_line(v) -> str:
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def dumps(v, indent: int = 0) -> str:
    pad, inner = "  " * indent, "  " * (indent + 1)
    if _flat(v):
        line = _one_line(v)
        if isinstance(v, list) and all(_scalar(x) for x in v) or len(line) + len(pad) <= INLINE_WIDTH:
            return line
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {dumps(x, indent + 1)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        return "[\n" + ",\n".join(inner + dumps(x, indent + 1) for x in v) + "\n" + pad + "]"
    return _one_line(v)


def write(path, doc) -> None:
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(doc) + "\n")
