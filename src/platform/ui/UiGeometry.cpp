/*
 * Rectangle intersection and the conversions of the nine text anchors to fractions, names and
 * JSON. All of them rest on the anchors being numbered row by row from the top left.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>

namespace platform {
namespace {
// Indexed by the enum's value, so the order must match TextAnchor.
const char* const kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

UiRect UiRect::Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Disjoint rectangles give zero size rather than a negative one: x 0 to 10 against 20 to 30
    // gives x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// MiddleRight is 5: column 5 % 3 = 2 gives 1, row 5 / 3 = 1 gives 0.5.
float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AnchorYFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

const char* TextAnchorName(TextAnchor a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < 9 ? kAnchorNames[i] : "UpperLeft";
}

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

bool JsonCodec<TextAnchor, void>::Decode(const Json& j, TextAnchor& v, const RefCodec&, std::string& err) {
    if (j.is_number_integer()) {
        const long long i = j.get<long long>();
        // Checked before the cast, so a large number cannot wrap into range.
        if (i >= 0 && i < 9) {
            v = static_cast<TextAnchor>(i);
            return true;
        }
    } else if (j.is_string() && ParseTextAnchor(j.get<std::string>(), v)) {
        return true;
    }
    err = "expected an alignment 0 … 8 or a name like \"MiddleCenter\"";
    return false;
}

}  // namespace platform
