/*
 * Flattens the active UI hierarchy into a list of nodes, parents before children and earlier
 * siblings before later ones, which is also the back-to-front drawing order. Layout finds the
 * outermost canvases and walks each one; Visit works out a node's size, matrix, clip and group
 * state from its parent's node, and Finish publishes the result to the RectTransform. HitTest
 * reads the list backwards to find the topmost widget and BuildDrawList reads it forwards. Both
 * see the state of the last Layout, so that has to run first.
 */
#include "platform/ui/UiTree.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/WidgetGroup.h"

namespace platform {
namespace {

// Applies `l` first, then `p`. An affine maps (x, y) to (a x + c y + tx, b x + d y + ty), so a
// child at x 10 under a parent with scale 2 and tx 100 lands at 120.
UiTree::Affine Compose(const UiTree::Affine& p, const UiTree::Affine& l) {
    return {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b,          p.a * l.c + p.c * l.d,
            p.b * l.c + p.d * l.d, p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
}

// The Transform's local position, rotation and scale seen in the canvas plane.
UiTree::Affine LocalOf(const Transform& t) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    const Quat q = t.localRotation();
    // No rotation: the scale alone forms the matrix, without the quaternion products.
    if (q.x == 0 && q.y == 0 && q.z == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    // The columns are the rotated, scaled axes with z dropped, so turning a widget 60 degrees
    // about y draws it at half width.
    const Vec3 ax = q * Vec3{s.x, 0, 0};
    const Vec3 ay = q * Vec3{0, s.y, 0};
    return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
}

// True when the point lies on the same side of all four edges of a convex quad. Either winding
// works, which keeps mirrored widgets hittable.
bool InQuad(const Vec2 (&c)[4], Vec2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line favours neither side, so borders count as inside.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

Vec2 Mix(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

UiRect Bounds(const Vec2 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = p.x < x0 ? p.x : x0;
        x1 = p.x > x1 ? p.x : x1;
        y0 = p.y < y0 ? p.y : y0;
        y1 = p.y > y1 ? p.y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Returns a bit mask of the UI roles a component plays. The dynamic casts are costly, so the
// answer is cached by type; a component without type info is classified anew on each call.
uint16_t UiTree::Classify(Component* c) {
    const TypeInfo* type = c->typeInfo();
    // Most frames only meet a few dozen types: a small probe table answers them.
    size_t slot = 0;
    if (type) {
        // The low bits of an address vary little because of alignment, so they are shifted out.
        // The mask works as a modulo only while kKindSlots is a power of two.
        slot = (reinterpret_cast<uintptr_t>(type) >> 4) & (kKindSlots - 1);
        for (size_t probe = 0; probe < 8; ++probe) {
            const KindSlot& s = kindSlots_[(slot + probe) & (kKindSlots - 1)];
            if (s.type == type) return s.kind;
            // Slots are filled in probe order and not emptied here, so a gap means the type isn't
            // further along.
            if (!s.type) break;
        }
        // Holds the types that found no free slot among their eight.
        if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
    }
    uint16_t k = 0;
    // Roles add up: a component can be a graphic and a text at once.
    if (dynamic_cast<RectTransform*>(c)) k |= kRect;
    if (dynamic_cast<Graphic*>(c)) k |= kGraphic;
    if (dynamic_cast<Text*>(c)) k |= kText;
    if (dynamic_cast<Image*>(c)) k |= kImage;
    if (dynamic_cast<Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<IPointerHandler*>(c)) k |= kPointer;
    if (dynamic_cast<LayoutGroup*>(c)) k |= kLayout;
    if (dynamic_cast<ContentSizeFitter*>(c)) k |= kFitter;
    if (dynamic_cast<ScrollView*>(c)) k |= kScroll;
    if (dynamic_cast<WidgetGroup*>(c)) k |= kGroup;
    if (dynamic_cast<Canvas*>(c)) k |= kCanvas;
    if (type) {
        kinds_.emplace(type, k);
        // Starts from the slot computed above, so the next lookup follows the same path. With all
        // eight taken, the map alone remembers the type.
        for (size_t probe = 0; probe < 8; ++probe) {
            KindSlot& s = kindSlots_[(slot + probe) & (kKindSlots - 1)];
            if (!s.type) {
                s = {type, k};
                break;
            }
        }
    }
    return k;
}

// Fills the node with the first live component of each role; later duplicates are ignored.
void UiTree::Collect(GameObject& go, Node& n) {
    const auto& comps = go.components();
    for (size_t i = 1; i < comps.size(); ++i) {  // 0 is the Transform
        Component* c = comps[i].get();
        if (c->IsPendingDestroy()) continue;
        const uint16_t k = Classify(c);
        if (!k) continue;
        if ((k & kRect) && !n.rect) n.rect = static_cast<RectTransform*>(c);
        if ((k & kGraphic) && !n.graphic) {
            n.graphic = static_cast<Graphic*>(c);
            // Set only from the component that became the node's graphic, so text and image can't
            // refer to a different component than `graphic` does.
            if (k & kText) n.text = static_cast<Text*>(c);
            if (k & kImage) n.image = static_cast<Image*>(c);
        }
        if ((k & kSelectable) && !n.selectable) n.selectable = static_cast<Selectable*>(c);
        if ((k & kPointer) && !n.pointerHandler) n.pointerHandler = c;
        if ((k & kLayout) && !n.layout) n.layout = static_cast<LayoutGroup*>(c);
        if ((k & kFitter) && !n.fitter) n.fitter = static_cast<ContentSizeFitter*>(c);
        if ((k & kScroll) && !n.scroll) n.scroll = static_cast<ScrollView*>(c);
        if ((k & kGroup) && !n.group) n.group = static_cast<WidgetGroup*>(c);
    }
}

RectTransform* UiTree::RectOf(GameObject& go) {
    const auto& comps = go.components();
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->IsPendingDestroy() && (Classify(c) & kRect)) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

// Refills the shared children_ buffer, so a caller must finish with it before the next gather.
// Testing activeSelf is enough because Visit has already turned away inactive parents.
void UiTree::GatherLayoutChildren(Transform& t) {
    children_.clear();
    for (Transform* child : t.children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->IsPendingDestroy()) continue;
        if (RectTransform* r = RectOf(*go)) children_.push_back(r);
    }
}

void UiTree::Layout() {
    ++passes_;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    if (atlas.IsFull()) atlas.Clear();  // every text shapes again below
    screenW_ = static_cast<float>(Canvas::ScreenWidth());
    screenH_ = static_cast<float>(Canvas::ScreenHeight());
    nodes_.clear();
    Canvas::CollectEnabled(canvases_);
    for (Canvas* canvas : canvases_) {
        // A canvas inside another UI draws as part of it.
        bool nested = false;
        // Climbs until an ancestor carries a RectTransform or a Canvas. Such a canvas is left to
        // the walk that covers that ancestor; starting here too would list its widgets twice.
        for (Transform* p = canvas->transform()->parent(); p && !nested; p = p->parent()) {
            GameObject& go = *p->gameObject();
            for (size_t i = 1; i < go.components().size() && !nested; ++i)
                nested = (Classify(go.components()[i].get()) & (kRect | kCanvas)) != 0;
        }
        if (!nested) VisitCanvas(*canvas);
    }
    // Selectables tint their target graphic by their state.
    for (const Node& n : nodes_) {
        // A separate pass, because the target graphic may sit in a node visited after the
        // selectable, and Visit resets each graphic's tint to white.
        if (!n.selectable) continue;
        Graphic* g = n.selectable->targetGraphic.Get();
        if (!g) g = n.graphic;
        if (g) g->tint_ = n.selectable->StateColor(n.interactable);
    }
}

void UiTree::VisitCanvas(Canvas& canvas) {
    stack_.clear();
    stack_.push_back({canvas.transform(), -1});
    while (!stack_.empty()) {
        // Copied out before the pop, as the pushes below reuse that storage.
        const auto [t, parent] = stack_.back();
        stack_.pop_back();
        const int index = Visit(*t, parent, parent < 0 ? &canvas : nullptr);
        // An inactive or dying object drops its whole subtree, since its children are never
        // pushed.
        if (index < 0) continue;
        const auto& kids = t->children();
        // Pushed in reverse so that the first child is popped first and later siblings end up on
        // top.
        for (size_t i = kids.size(); i-- > 0;) stack_.push_back({kids[i], index});
    }
}

// Replaces the fitted axes of `size` with the preferred size of the layout group or, failing an
// enabled one, of the text. Width is settled before height because the height may depend on it.
void UiTree::SizeFromFitter(Node& n, Vec2 span, Vec2 parentSize, Vec2& size) {
    const bool fitW = n.fitter->horizontalFit != FitMode::Unconstrained;
    const bool fitH = n.fitter->verticalFit != FitMode::Unconstrained;
    if (!fitW && !fitH) return;
    if (n.layout && n.layout->IsEnabled()) {
        GatherLayoutChildren(*n.object->transform());
        Vec2 preferred = n.layout->PreferredSize(children_, size);
        if (fitW) {
            size.x = preferred.x;
            preferred = n.layout->PreferredSize(children_, size);  // a grid's rows follow its width
        }
        if (fitH) size.y = preferred.y;
    } else if (n.text) {
        const float s = n.canvasScale;
        if (fitW) {
            // Text is shaped in pixels, so canvas units are multiplied by the scale going in and
            // divided coming out.
            n.text->Refresh(s, {size.x * s, size.y * s});
            size.x = n.text->shaper().preferredWidthPx() / s;
        }
        if (fitH) {
            // Shapes again with the width just fitted, as wrapping decides the number of lines.
            n.text->Refresh(s, {size.x * s, size.y * s});
            size.y = n.text->shaper().preferredHeightPx() / s;
        }
    } else {
        return;
    }
    RectTransform& rt = *n.rect;
    // Stored so that the anchor formula in Visit gives the same size again: span 0.5 of a parent
    // 400 wide and a fitted 260 leave 260 - 200 = 60.
    if (fitW) rt.sizeDelta_.x = size.x - span.x * parentSize.x;
    if (fitH) rt.sizeDelta_.y = size.y - span.y * parentSize.y;
}

// Computes one node, appends it to nodes_ and returns its index, or -1 when the object is not
// shown. A non-root object needs its parent's node in the list already.
int UiTree::Visit(Transform& t, int parentIndex, Canvas* rootCanvas) {
    GameObject& go = *t.gameObject();
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return -1;
    Node n;
    n.object = &go;
    n.parent = parentIndex;
    Collect(go, n);
    RectTransform* rt = n.rect;
    // Stays right because nothing else is appended before this node is.
    const int index = static_cast<int>(nodes_.size());

    if (rootCanvas) {
        // The canvas covers the screen; its transform says so for code that reads it.
        const float s = rootCanvas->scaleFactor();
        n.canvasScale = s;
        n.size = rootCanvas->size();
        n.pivot = rt ? rt->pivot_ : Vec2{0.5f, 0.5f};
        // World space here is pixels with y up: a centred pivot on a 1920 by 1080 screen puts the
        // canvas origin at (960, 540).
        n.world = {s, 0, 0, s, n.pivot.x * screenW_, n.pivot.y * screenH_};
        if (!t.parent()) {
            t.SetLocalPosition({n.world.tx, n.world.ty, 0});
            t.SetLocalRotation(Quat::Identity());
            t.SetLocalScale({s, s, 1});
        } else {
            t.SetPosition({n.world.tx, n.world.ty, 0});
            t.SetRotation(Quat::Identity());
            // Cancels the parent's scale: canvas scale 2 under a parent scaled by 4 needs a local
            // 0.5. A parent scale near zero is not divided by.
            const Vec3 ps = t.parent()->lossyScale();
            auto over = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
            t.SetLocalScale({over(s, ps.x), over(s, ps.y), over(1, ps.z)});
        }
        n.clip = {0, 0, screenW_, screenH_};
    } else {
        // This reference points into nodes_, so nothing may be appended while it is in use.
        const Node& p = nodes_[static_cast<size_t>(parentIndex)];
        n.canvasScale = p.canvasScale;
        if (rt) {
            const Vec2 span{rt->anchorMax_.x - rt->anchorMin_.x, rt->anchorMax_.y - rt->anchorMin_.y};
            // Anchors 0.25 to 0.75 of a parent 400 wide with sizeDelta 20 give 200 + 20 = 220.
            Vec2 size{span.x * p.size.x + rt->sizeDelta_.x, span.y * p.size.y + rt->sizeDelta_.y};
            if (n.fitter && n.fitter->IsEnabled()) SizeFromFitter(n, span, p.size, size);
            // A parent that changed size carries its anchored children along.
            const Vec2 o = rt->AnchorOffset({p.size, p.pivot});
            // Only the change of the anchor offset is applied, so positions set by game code or
            // animations are kept. The first layout just records the offset, having nothing to
            // compare it with.
            if (rt->hasOffset_ && !(o == rt->lastOffset_)) rt->MoveLocal(o - rt->lastOffset_);
            rt->lastOffset_ = o;
            rt->hasOffset_ = true;
            n.size = size;
            n.pivot = rt->pivot_;
            // The content of a scroll view sits where the scroll position says.
            if (p.scrollOwner >= 0) {
                const Node& owner = nodes_[static_cast<size_t>(p.scrollOwner)];
                if (owner.scrollContent == rt) {
                    ScrollView& sv = *owner.scroll;
                    // How far the content overflows its direct parent on each axis: 1000 high in
                    // 400 leaves 600, and content that fits leaves 0.
                    const Vec2 range{std::fmax(0.0f, size.x - p.size.x), std::fmax(0.0f, size.y - p.size.y)};
                    sv.range_ = range;
                    sv.canvasScale_ = n.canvasScale;
                    Vec3 lp = t.localPosition();
                    if (sv.vertical) {
                        // Scroll position 1 aligns the top edges and 0 the bottom ones. With a
                        // centred parent pivot, height 400 and range 600, the content's top goes
                        // from 200 to 800; at 800 its bottom is at -200, the parent's own bottom.
                        const float top = (1 - p.pivot.y) * p.size.y + (1 - sv.vertical_) * range.y;
                        lp.y = top - (1 - n.pivot.y) * size.y;
                    }
                    if (sv.horizontal) {
                        // Horizontally 0 aligns the left edges, and 1 shifts the content left by
                        // the whole range.
                        const float left = -p.pivot.x * p.size.x - sv.horizontal_ * range.x;
                        lp.x = left + n.pivot.x * size.x;
                    }
                    t.SetLocalPosition(lp);
                }
            }
        } else {
            n.size = p.size;  // a plain object passes its parent's rectangle on
            n.pivot = p.pivot;
        }
        // Comes after the anchor shift and the scroll placement, since both change the local
        // position read here.
        n.world = Compose(p.world, LocalOf(t));
        n.alpha = p.alpha;
        n.interactable = p.interactable;
        n.blocks = p.blocks;
        n.clip = p.childClip;
        n.scrollOwner = p.scrollOwner;
    }

    if (n.group && n.group->IsEnabled()) {
        const WidgetGroup& g = *n.group;
        // Starts afresh instead of combining: a group at 0.5 inside another at 0.5 shows at 0.25,
        // but at 0.5 when it ignores its parents.
        if (g.ignoreParentGroups) {
            n.alpha = g.alpha();
            n.interactable = g.interactable;
            n.blocks = g.blocksRaycasts;
        } else {
            n.alpha *= g.alpha();
            n.interactable = n.interactable && g.interactable;
            n.blocks = n.blocks && g.blocksRaycasts;
        }
    }
    if (n.scroll && n.scroll->IsEnabled()) {
        // An inner scroll view takes over from an outer one for everything below it.
        n.scrollOwner = index;
        n.scrollContent = n.scroll->content.Get();
        n.scrollViewport = n.scroll->viewport.Get();
    }

    // Sets n.screen, which the viewport clip below needs.
    Finish(n);
    n.childClip = n.clip;
    if (n.scrollOwner >= 0 && rt) {
        // This node isn't in nodes_ yet, so a scroll view must use its own local copy.
        const Node& owner = n.scrollOwner == index ? n : nodes_[static_cast<size_t>(n.scrollOwner)];
        // Without a viewport assigned, the scroll view itself does the clipping.
        const bool isViewport = owner.scrollViewport ? owner.scrollViewport == rt : n.scrollOwner == index;
        // Only descendants get the narrower clip; the viewport's own graphic keeps the inherited
        // one. The clip is the axis-aligned bounds, even for a rotated viewport.
        if (isViewport) n.childClip = n.clip.Intersect(n.screen);
    }
    // Clears last frame's tint, so a graphic no longer targeted by a selectable returns to its
    // plain colour.
    if (n.graphic) n.graphic->tint_ = Color::White();
    if (n.text && n.text->IsEnabled())
        n.text->Refresh(n.canvasScale, {n.size.x * n.canvasScale, n.size.y * n.canvasScale});

    nodes_.push_back(n);
    if (n.layout && n.layout->IsEnabled()) {
        // Runs before the children are visited, so they pick up their new places in this same
        // pass.
        GatherLayoutChildren(t);
        n.layout->PlaceChildren(children_, n.size, n.pivot);
    }
    return index;
}

// Derives the screen corners and bounds from the node's size, pivot and matrix, then copies them
// to the RectTransform for code outside the tree.
void UiTree::Finish(Node& n) {
    const float x0 = -n.pivot.x * n.size.x, y0 = -n.pivot.y * n.size.y;
    const float x1 = x0 + n.size.x, y1 = y0 + n.size.y;
    // Top-left first and clockwise, in local units with y up and the pivot at the origin.
    const Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    Vec2 world[4];
    for (int i = 0; i < 4; ++i) {
        world[i] = n.world.Apply(local[i]);
        // Flips y for the screen: at height 1080, world y 1000 becomes 80.
        n.corners[i] = {world[i].x, screenH_ - world[i].y};
    }
    n.screen = Bounds(n.corners);
    const float s = n.canvasScale > 0 ? n.canvasScale : 1;
    // The lengths of the matrix columns without the canvas scale. Text is already shaped at canvas
    // scale, so this is the scaling its glyphs still lack.
    n.relativeScale = {std::sqrt(n.world.a * n.world.a + n.world.b * n.world.b) / s,
                       std::sqrt(n.world.c * n.world.c + n.world.d * n.world.d) / s};
    RectTransform* rt = n.rect;
    if (!rt) return;
    rt->laidOut_ = true;
    rt->screenRect_ = n.screen;
    for (int i = 0; i < 4; ++i) rt->corners_[i] = n.corners[i];
    // Taken from the unflipped corners, so canvasRect_ keeps y up.
    const UiRect w = Bounds(world);
    rt->canvasRect_ = {w.x / s, w.y / s, w.width / s, w.height / s};
    rt->canvasScale_ = n.canvasScale;
    rt->screenPivot_ = {n.world.tx, screenH_ - n.world.ty};
    const Affine& m = n.world;
    // The inverse turns screen movement into local movement. With a = d = 2 and no rotation the
    // axes are (0.5, 0) and (0, -0.5), so 10 pixels down is -5 in local y.
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) > 1e-12f) {
        // Screen y runs down, world y up: the second column changes sign.
        rt->inverseAxisX_ = {m.d / det, -m.b / det};
        rt->inverseAxisY_ = {m.c / det, -m.a / det};
    } else {
        // A widget scaled flat has no inverse; with zero axes, screen movement maps to no local
        // movement.
        rt->inverseAxisX_ = rt->inverseAxisY_ = {0, 0};
    }
}

// Returns the index of the topmost graphic under a screen point, or -1. A graphic that isn't
// interactable still stops the search here, so the caller has to look at that itself.
int UiTree::HitTest(Vec2 p) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.graphic || !n.graphic->raycastTarget || !n.graphic->IsEnabled()) continue;
        // This is the groups' alpha: a graphic with a transparent colour of its own can still be
        // hit, while one in a faded group lets the point through to what lies beneath.
        if (n.alpha <= 0 || !n.blocks) continue;
        // The exact quad is tested, not its bounds, so the empty corners around a rotated widget
        // don't count.
        if (!n.clip.Contains(p) || !InQuad(n.corners, p)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

void UiTree::BuildDrawList(UiDrawList& out) const {
    for (const Node& n : nodes_) {
        if (!n.graphic || !n.graphic->IsEnabled() || n.alpha <= 0) continue;
        // Skips widgets wholly outside their clip, such as rows scrolled out of view.
        if (n.clip.IsEmpty() || !n.screen.Overlaps(n.clip)) continue;
        const Color tint = n.graphic->tint_;
        if (n.text) {
            const TextShaper& shaper = n.text->shaper();
            if (shaper.glyphs().empty()) continue;
            Color base = n.text->color * tint;
            base.a *= n.alpha;
            const Vec2 origin = n.corners[0];
            const Vec2 rs = n.relativeScale;
            out.BeginText(origin, base, n.clip);
            const auto& styles = shaper.styles();
            for (const ShapedGlyph& g : shaper.glyphs()) {
                UiGlyph q;
                // Glyph offsets are scaled but not rotated; a rotation only moves the origin they
                // start from.
                q.rect = {origin.x + g.rect.x * rs.x, origin.y + g.rect.y * rs.y, g.rect.width * rs.x,
                          g.rect.height * rs.y};
                if (!q.rect.Overlaps(n.clip)) continue;
                const TextStyle& style = styles[g.style < styles.size() ? g.style : 0];
                // A rich-text colour replaces the text's own, yet the selectable's tint and the
                // group alpha still apply.
                if (style.hasColor) {
                    q.color = style.color * tint;
                    q.color.a *= n.alpha;
                } else {
                    q.color = base;
                }
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.AddGlyph(q);
            }
            continue;
        }
        UiQuad q;
        q.color = n.graphic->color * tint;
        q.color.a *= n.alpha;
        if (q.color.a <= 0) continue;
        for (int i = 0; i < 4; ++i) q.corners[i] = n.corners[i];
        if (const Image* image = n.image) {
            q.sprite = image->sprite;
            if (image->type == ImageType::Filled) {
                const float f = Clamp01(image->fillAmount);
                if (f <= 0) continue;
                q.fillAmount = f;
                // Points at the uncut corners, so each Mix starts from the full rectangle.
                const Vec2* c = n.corners;  // top-left, top-right, bottom-right, bottom-left
                if (image->fillMethod == FillMethod::Horizontal) {
                    // Corners and UVs are cut by the same fraction, so the image is cropped rather
                    // than squeezed. A fill of 0.25 on a widget from x 100 to 300 moves the right
                    // corners to 150 and uvMax.x to 0.25.
                    if (image->fillOrigin == 0) {
                        q.corners[1] = Mix(c[0], c[1], f);
                        q.corners[2] = Mix(c[3], c[2], f);
                        q.uvMax.x = f;
                    } else {
                        q.corners[0] = Mix(c[1], c[0], f);
                        q.corners[3] = Mix(c[2], c[3], f);
                        // Filling from the right keeps the image's right part: at 0.25, u runs
                        // from 0.75 to 1.
                        q.uvMin.x = 1 - f;
                    }
                } else {
                    // Origin 0 fills from the bottom by lowering the top corners. As v grows
                    // downward, uvMin.y rises to 1 - f.
                    if (image->fillOrigin == 0) {
                        q.corners[0] = Mix(c[3], c[0], f);
                        q.corners[1] = Mix(c[2], c[1], f);
                        q.uvMin.y = 1 - f;
                    } else {
                        q.corners[3] = Mix(c[0], c[3], f);
                        q.corners[2] = Mix(c[1], c[2], f);
                        q.uvMax.y = f;
                    }
                }
            }
        }
        // Computed after the cut, so the bounds cover just the part that is drawn.
        q.rect = Bounds(q.corners);
        q.clip = n.clip;
        out.AddQuad(q);
    }
}

}  // namespace platform
