#pragma once
// The UI system's pass over every enabled canvas, once per frame (and before
// every routed tap): it walks each canvas's objects in drawing order,
// computes every rectangle, combines the widget groups, places the children
// of layout groups, fits content sizes, scrolls scroll views, shapes texts,
// and remembers the result as a flat list of nodes. Hit testing and the draw
// list read that list. Node pointers are only good until objects change
// (destroys happen at the end of the frame): use them within one pass.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class Canvas;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class Image;
class LayoutGroup;
class RectTransform;
class ScrollView;
class Selectable;
class Text;
class Transform;
class UiDrawList;
class WidgetGroup;
struct TypeInfo;

class UiTree {
public:
    // 2-D affine map from a node's local canvas units to UI world pixels (y up).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };

    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        Text* text = nullptr;    // the graphic, when it is a Text
        Image* image = nullptr;  // the graphic, when it is an Image
        Selectable* selectable = nullptr;
        Component* pointerHandler = nullptr;  // a component that is an IPointerHandler
        LayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
        ScrollView* scroll = nullptr;
        WidgetGroup* group = nullptr;
        int parent = -1;
        int scrollOwner = -1;                    // nearest node (itself included) with an enabled scroll view
        RectTransform* scrollContent = nullptr;  // on scroll view nodes
        RectTransform* scrollViewport = nullptr;
        float alpha = 1;  // widget groups combined
        bool interactable = true;
        bool blocks = true;
        UiRect clip, childClip;  // screen pixels
        Vec2 corners[4];         // screen: top-left, top-right, bottom-right, bottom-left
        UiRect screen;
        Affine world;
        Vec2 size, pivot{0.5f, 0.5f};
        float canvasScale = 1;
        Vec2 relativeScale{1, 1};  // the node's own scaling relative to its canvas
    };

    void Layout();
    const std::vector<Node>& nodes() const { return nodes_; }
    int64_t passCount() const { return passes_; }

    // The topmost node a tap at `screen` hits, or -1: a drawn, raycast-target
    // graphic, visible (alpha above 0), whose groups block input, inside its clip.
    int HitTest(Vec2 screen) const;
    // Back-to-front quads and text runs of every visible graphic.
    void BuildDrawList(UiDrawList& out) const;

private:
    enum Kind : uint16_t {
        kRect = 1 << 0,
        kGraphic = 1 << 1,
        kText = 1 << 2,
        kSelectable = 1 << 3,
        kPointer = 1 << 4,
        kLayout = 1 << 5,
        kFitter = 1 << 6,
        kScroll = 1 << 7,
        kGroup = 1 << 8,
        kCanvas = 1 << 9,
        kImage = 1 << 10,
    };
    uint16_t Classify(Component* c);
    void Collect(GameObject& go, Node& n);
    RectTransform* RectOf(GameObject& go);
    void GatherLayoutChildren(Transform& t);
    void VisitCanvas(Canvas& canvas);
    int Visit(Transform& t, int parent, Canvas* rootCanvas);
    void SizeFromFitter(Node& n, Vec2 span, Vec2 parentSize, Vec2& size);
    void Finish(Node& n);

    std::vector<Node> nodes_;
    std::vector<std::pair<Transform*, int>> stack_;
    std::vector<Canvas*> canvases_;
    std::vector<RectTransform*> children_;
    struct KindSlot {
        const TypeInfo* type = nullptr;
        uint16_t kind = 0;
    };
    static constexpr size_t kKindSlots = 256;
    KindSlot kindSlots_[kKindSlots];
    std::unordered_map<const TypeInfo*, uint16_t> kinds_;  // the rest
    float screenW_ = 0, screenH_ = 0;
    int64_t passes_ = 0;
};

}  // namespace platform
