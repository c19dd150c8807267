#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (as
// fractions of the parent, (0, 0) bottom-left), a pivot, the pivot's offset
// from the anchors and the size beyond the anchors' span. The object's
// Transform holds where it is (localPosition relative to the parent's pivot,
// in canvas units, y up), so moving, scaling and rotating UI objects through
// the Transform works as for any object; anchoredPosition is that position
// seen from the anchors. Setting anchors or the pivot keeps anchoredPosition,
// and a parent that changes size carries its anchored children along.
//
// The screen-side values (screenRect, GetWorldCenter, corners) come from the
// UI system's last layout pass, which runs every frame (UI::ForceLayout runs
// one at once).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vec2 v);
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    // Size in canvas units from the current values of this rectangle and its parents.
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    void SetWidth(float w);  // keeps the anchors, changes sizeDelta
    void SetHeight(float h);
    // The rectangle around the pivot in local canvas units (x, y is the bottom-left corner).
    UiRect rect() const;

    // From the last layout pass.
    UiRect screenRect() const { return screenRect_; }       // screen pixels, bounds of the corners
    UiRect canvasRect() const { return canvasRect_; }       // canvas units from the canvas's bottom-left
    Vec2 GetWorldCenter() const;                            // screen pixels: where arrows and markers point
    const Vec2* screenCorners() const { return corners_; }  // top-left, top-right, bottom-right, bottom-left
    float canvasScale() const;                              // screen pixels per canvas unit
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this rectangle's local canvas units (pivot at 0, y up).
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool HasLayout() const { return laidOut_; }

private:
    friend class UiTree;
    friend class LayoutGroup;
    struct ParentInfo {
        Vec2 size;
        Vec2 pivot{0.5f, 0.5f};
    };
    ParentInfo Parent() const;
    Vec2 AnchorOffset(const ParentInfo& parent) const;  // pivot position at anchoredPosition 0
    void MoveLocal(Vec2 delta);
    // Layout groups put a child at a slot (top-left from the parent's top-left, y down).
    void PlaceAt(Vec2 topLeft, Vec2 slotSize, Vec2 parentSize, Vec2 parentPivot);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};

    // Layout pass state.
    Vec2 lastOffset_;
    bool hasOffset_ = false;
    bool laidOut_ = false;
    UiRect screenRect_;
    UiRect canvasRect_;
    Vec2 corners_[4];
    float canvasScale_ = 0;
    Vec2 inverseAxisX_, inverseAxisY_, screenPivot_;  // screen -> local mapping
};

}  // namespace platform
