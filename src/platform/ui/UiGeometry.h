#pragma once
// Small value types shared by the UI: screen rectangles and the nine anchor
// points that texts and layout groups align to.
//
// Two spaces are in play. Screen pixels (taps, the draw list, GetWorldCenter,
// overlay labels) have their origin at the top-left, x right, y down, like the
// window and screenshots. Canvas units and the Transform positions of UI
// objects have y up, like anchors: anchorMin (0, 0) is the bottom-left.
#include <string>

#include "platform/core/JsonCodec.h"
#include "platform/core/Math.h"

namespace platform {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Overlaps(const UiRect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    UiRect Intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

// Where text sits in its rectangle and where a layout group packs its children.
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0, 0.5 or 1 along each axis (x from the left, y from the top).
float AnchorX(TextAnchor a);
float AnchorYFromTop(TextAnchor a);
const char* TextAnchorName(TextAnchor a);
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

// Scene files may write anchors by name ("MiddleCenter") or by number.
template <>
struct JsonCodec<TextAnchor, void> {
    static constexpr bool kHasRefs = false;
    static Json Encode(TextAnchor v, const RefCodec&) { return TextAnchorName(v); }
    static bool Decode(const Json& j, TextAnchor& v, const RefCodec&, std::string& err);
};

}  // namespace platform
