/*
 * Converts between a rectangle's anchored description and its Transform's local position. The
 * local position is the anchor offset plus the anchored position, so changing anchors or the pivot
 * moves the Transform by the change in AnchorOffset. The public setters that do this, and PlaceAt,
 * also store the new offset in lastOffset_. Sizes are worked out on demand by walking up the
 * parents, while screen-side queries read what the last layout pass left behind.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {
// A canvas at the root of a UI hierarchy owns the whole screen.
const Canvas* RootCanvasOn(const GameObject& go) {
    const Transform* parent = go.transform()->parent();
    // Below another rectangle a canvas is nested and gets its size from its anchors like any other
    // child.
    if (parent && parent->gameObject()->GetComponent<RectTransform>()) return nullptr;
    return go.GetComponent<Canvas>();
}
}  // namespace

RectTransform::ParentInfo RectTransform::Parent() const {
    ParentInfo info;
    const Transform* parent = transform()->parent();
    if (!parent) return info;
    // size() asks its own parent in turn, so one query can climb to the root of the hierarchy.
    if (const auto* rt = parent->gameObject()->GetComponent<RectTransform>()) {
        info.size = rt->size();
        info.pivot = rt->pivot_;
    } else if (const Canvas* canvas = parent->gameObject()->GetComponent<Canvas>()) {
        info.size = canvas->size();  // a canvas object without a rectangle of its own
    }
    return info;
}

// Picks the point between the anchors at this rectangle's own pivot fraction and measures it from
// the parent's pivot. In a parent 400 wide with a centred pivot, both anchors at x = 1 give (1 -
// 0.5) * 400 = 200, and anchors at 0 and 1 with a centred pivot give 0.
Vec2 RectTransform::AnchorOffset(const ParentInfo& p) const {
    const Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {(a.x - p.pivot.x) * p.size.x, (a.y - p.pivot.y) * p.size.y};
}

void RectTransform::MoveLocal(Vec2 delta) {
    Vec3 lp = transform()->localPosition();
    transform()->SetLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 lp = transform()->localPosition();
    const Vec2 o = AnchorOffset(Parent());
    return {lp.x - o.x, lp.y - o.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    const Vec2 o = AnchorOffset(Parent());
    const Vec3 lp = transform()->localPosition();
    transform()->SetLocalPosition({o.x + v.x, o.y + v.y, lp.z});
    lastOffset_ = o;
    hasOffset_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

// Moving by the difference of the two offsets keeps anchoredPosition, so the first must be taken
// before the anchors change. sizeDelta stays as it is, so a different anchor span changes the
// size.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const ParentInfo p = Parent();
    const Vec2 before = AnchorOffset(p);
    anchorMin_ = min;
    anchorMax_ = max;
    const Vec2 after = AnchorOffset(p);
    MoveLocal(after - before);
    lastOffset_ = after;
    hasOffset_ = true;
}

// The pivot keeps its anchored position and the rectangle shifts around it: with both anchors at
// one point, going from pivot x 0.5 to 0 moves a rectangle 100 wide 50 units to the right.
void RectTransform::SetPivot(Vec2 v) {
    const ParentInfo p = Parent();
    const Vec2 before = AnchorOffset(p);
    pivot_ = v;
    const Vec2 after = AnchorOffset(p);
    MoveLocal(after - before);
    lastOffset_ = after;
    hasOffset_ = true;
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, sizeDelta is what is added to the parent's size:
    // an inset of 10 in a parent 400 wide gives 400 - 20 = 380.
    sizeDelta_ = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

Vec2 RectTransform::size() const {
    // For a root canvas, anchors and sizeDelta play no part in the size.
    if (const Canvas* canvas = RootCanvasOn(*gameObject())) return canvas->size();
    const ParentInfo p = Parent();
    return {(anchorMax_.x - anchorMin_.x) * p.size.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * p.size.y + sizeDelta_.y};
}

// Adds only the missing amount, so the anchors' share is kept: at width 380 with sizeDelta -20,
// asking for 400 makes sizeDelta 0.
void RectTransform::SetWidth(float w) { sizeDelta_.x += w - width(); }
void RectTransform::SetHeight(float h) { sizeDelta_.y += h - height(); }

UiRect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::GetWorldCenter() const {
    // The mean of the corners is still the centre when the rectangle is rotated.
    Vec2 c;
    for (const Vec2& p : corners_) c += p;
    return c * 0.25f;
}

float RectTransform::canvasScale() const {
    // Before the first layout pass the scale comes from the nearest canvas, starting with this
    // object itself.
    if (laidOut_ && canvasScale_ > 0) return canvasScale_;
    for (const Transform* t = transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) return canvas->scaleFactor();
    return Canvas::DefaultScaleFactor();
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    if (!laidOut_) return false;
    // Inside the (possibly rotated) quad: same side of all four edges.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners_[i], b = corners_[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line takes neither side, so the border counts as inside. Comparing
        // signs with each other, not with a fixed one, makes the test work for either winding of
        // the corners.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Vec2 d = screen - screenPivot_;
    // A 2x2 matrix product in which inverseAxisX_ and inverseAxisY_ are the columns.
    return {inverseAxisX_.x * d.x + inverseAxisY_.x * d.y, inverseAxisX_.y * d.x + inverseAxisY_.y * d.y};
}

void RectTransform::PlaceAt(Vec2 topLeft, Vec2 slotSize, Vec2 parentSize, Vec2 parentPivot) {
    // With both anchors on the parent's top-left corner the anchor span is zero, so sizeDelta is
    // the whole size.
    anchorMin_ = anchorMax_ = {0, 1};
    sizeDelta_ = slotSize;
    const Vec2 parentTopLeft{-parentPivot.x * parentSize.x, (1 - parentPivot.y) * parentSize.y};
    const Vec3 lp = transform()->localPosition();
    // The slot's y runs down and local y runs up, hence the subtractions. For a 400 x 300 parent
    // and a 100 x 50 child, both with centred pivots, topLeft (10, 20) gives x = -200 + 10 + 50 =
    // -140 and y = 150 - 20 - 25 = 105.
    transform()->SetLocalPosition({parentTopLeft.x + topLeft.x + pivot_.x * slotSize.x,
                                   parentTopLeft.y - topLeft.y - (1 - pivot_.y) * slotSize.y, lp.z});
    // This equals what AnchorOffset returns for anchors at (0, 1), so it need not be computed
    // again.
    lastOffset_ = parentTopLeft;
    hasOffset_ = true;
}

EMBERLINE_REGISTER(RectTransform, Component) {
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("width", &RectTransform::width)  // read-only here: copies keep their anchors' stretch
        .Property("height", &RectTransform::height);
}

}  // namespace platform
