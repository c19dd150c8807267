/*
 * Keeps a binary tree of bounding boxes in step with moving shapes and finds the leaves that a
 * ray, a swept sphere or a still sphere may touch. Update puts a proxy's fattened box in through
 * InsertLeaf; Refit then climbs to the root, rotating where child heights drift apart and
 * recomputing boxes, layers and heights. Queries descend by box and run the exact ShapeQueries
 * test on the leaf's own copy of the shape. nodes_, meta_, leaves_ and layers_ share one index, so
 * they grow and clear together. Rebuild renumbers the nodes and writes the new index into each
 * proxy, which must therefore keep its address while it is in the tree.
 */
#include "platform/physics/ColliderTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// Surface area of the box, used as the cost measure for insertion and rebuilds: 1 x 2 x 3 gives 2
// * (2 + 6 + 3) = 22. A flat box still has a cost, which a volume would not give.
float Perimeter(Vec3 lo, Vec3 hi) {
    Vec3 d = hi - lo;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
}
bool Contains(Vec3 lo, Vec3 hi, Vec3 innerLo, Vec3 innerHi) {
    return lo.x <= innerLo.x && lo.y <= innerLo.y && lo.z <= innerLo.z && innerHi.x <= hi.x && innerHi.y <= hi.y &&
           innerHi.z <= hi.z;
}
// Closed intervals: boxes that only share a face count as overlapping.
bool Overlaps(Vec3 aLo, Vec3 aHi, Vec3 bLo, Vec3 bHi) {
    return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z && bLo.z <= aHi.z;
}
// The & 31 keeps the shift inside 32 bits, so layer 33 shares the bit of layer 1. LayerMatches
// wraps the same way, and the two must agree or pruning would drop leaves the leaf test accepts.
uint32_t LayerBit(int layer) { return 1u << (layer & 31); }
// Stands in a huge finite number for 1/0. With an infinity, an origin lying exactly on a slab
// plane would give 0 * inf = NaN and spoil the comparisons in SlabEntry; here it gives 0.
float SafeInverse(float d) {
    if (std::fabs(d) < 1e-20f) return d < 0 ? -1e30f : 1e30f;
    return 1.0f / d;
}

}  // namespace

// 64 nodes hold a tree of 32 leaves (63 nodes with the inner ones) before the arrays have to grow.
ColliderTree::ColliderTree() {
    nodes_.reserve(64);
    meta_.reserve(64);
    leaves_.reserve(64);
    layers_.reserve(64);
}

// Takes the head of the free list, growing all four arrays by one node when the list is empty.
// Growth may move the arrays, so callers must fetch references again afterwards.
int ColliderTree::AllocateNode() {
    if (freeList_ < 0) {
        nodes_.push_back(Node{});
        meta_.push_back(Meta{});
        leaves_.push_back(Leaf{});
        layers_.push_back(0);
        // The new node's parent is -1, so it forms a free list of one and the code below empties
        // the list again.
        freeList_ = static_cast<int>(nodes_.size()) - 1;
    }
    const int id = freeList_;
    freeList_ = meta_[static_cast<size_t>(id)].parent;
    nodes_[static_cast<size_t>(id)] = Node{};
    meta_[static_cast<size_t>(id)] = Meta{};
    // A height of 0 or more marks the node as in use; Rebuild skips negative ones.
    meta_[static_cast<size_t>(id)].height = 0;
    layers_[static_cast<size_t>(id)] = 0;
    return id;
}

void ColliderTree::FreeNode(int id) {
    nodes_[static_cast<size_t>(id)] = Node{};
    Meta& m = meta_[static_cast<size_t>(id)];
    m = Meta{};
    m.parent = freeList_;  // the free list runs through the parent links
    // A freed node has no children and so looks like a leaf; only this height tells Rebuild to
    // leave it out.
    m.height = -1;
    freeList_ = id;
}

void ColliderTree::RefreshLayers(int node) {
    while (node >= 0) {
        const Node& n = nodes_[static_cast<size_t>(node)];
        const uint32_t layers =
            n.IsLeaf() ? LayerBit(leaves_[static_cast<size_t>(node)].layer) : LayersOf(n.child1) | LayersOf(n.child2);
        // A parent's bits depend only on its children's, so once a node comes out unchanged
        // everything above it is already right.
        if (layers == layers_[static_cast<size_t>(node)]) return;
        layers_[static_cast<size_t>(node)] = layers;
        node = meta_[static_cast<size_t>(node)].parent;
    }
}

// Does the least work that keeps queries right: a shape still inside its fat box only gets its
// leaf copy renewed, otherwise the leaf is taken out and inserted again with a new box. With a
// margin of 0.1, a box stored around 0..1 spans -0.1..1.1, so a move of 0.05 changes no links.
void ColliderTree::Update(ColliderProxy& proxy, float margin) {
    // Remove resets proxy.node to -1, which sends a proxy coming from another tree into the
    // allocation branch below.
    if (proxy.tree && proxy.tree != this) proxy.tree->Remove(proxy);
    const Bounds b = ShapeQueries::ComputeBounds(proxy.shape);
    const Vec3 lo = b.min(), hi = b.max();
    if (proxy.node >= 0) {
        Leaf& leaf = leaves_[static_cast<size_t>(proxy.node)];
        const bool layerChanged = leaf.layer != proxy.layer;
        // Needed even when the box still holds, because the exact tests read this copy and not the
        // proxy.
        leaf = {proxy.shape, proxy.layer};
        const Node& n = nodes_[static_cast<size_t>(proxy.node)];
        if (Contains(n.lo, n.hi, lo, hi)) {  // still inside its fat box
            if (layerChanged) RefreshLayers(proxy.node);
            return;
        }
        // Unlinks the leaf but keeps its node, so the proxy's index stays valid for the insertion
        // below.
        RemoveLeaf(proxy.node);
    } else {
        proxy.node = AllocateNode();
        proxy.tree = this;
        ++leafCount_;
    }
    Node& n = nodes_[static_cast<size_t>(proxy.node)];
    n.lo = lo - Vec3::One() * margin;
    n.hi = hi + Vec3::One() * margin;
    Meta& m = meta_[static_cast<size_t>(proxy.node)];
    m.proxy = &proxy;
    m.height = 0;
    leaves_[static_cast<size_t>(proxy.node)] = {proxy.shape, proxy.layer};
    layers_[static_cast<size_t>(proxy.node)] = LayerBit(proxy.layer);
    InsertLeaf(proxy.node);
    // Counts leaves that outgrew their box as well as newly added ones.
    ++insertsSinceRebuild_;
    // The query stacks are sized from kMaxHeight, so the tree must not stay taller than that.
    // Rebuild changes proxy.node, so no index taken earlier may be used after it.
    if (meta_[static_cast<size_t>(root_)].height > kMaxHeight) Rebuild();
}

void ColliderTree::Remove(ColliderProxy& proxy) {
    if (proxy.tree != this || proxy.node < 0) return;
    // RemoveLeaf reads the leaf's parent link, which FreeNode overwrites with the free list, so
    // the order matters.
    RemoveLeaf(proxy.node);
    FreeNode(proxy.node);
    proxy.node = -1;
    proxy.tree = nullptr;
    --leafCount_;
}

// Leaves the stored box alone: a new shape must still fit inside it, or walks that miss the box
// would never test the shape.
void ColliderTree::Refresh(const ColliderProxy& proxy) {
    if (proxy.tree != this || proxy.node < 0) return;
    leaves_[static_cast<size_t>(proxy.node)] = {proxy.shape, proxy.layer};
    RefreshLayers(proxy.node);
}

void ColliderTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        meta_[static_cast<size_t>(leaf)].parent = -1;
        return;
    }
    const Vec3 leafLo = nodes_[static_cast<size_t>(leaf)].lo, leafHi = nodes_[static_cast<size_t>(leaf)].hi;
    // Walk down to the sibling that grows the tree's surface least.
    int index = root_;
    while (!nodes_[static_cast<size_t>(index)].IsLeaf()) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        const float area = Perimeter(n.lo, n.hi);
        const float combined = Perimeter(Min(n.lo, leafLo), Max(n.hi, leafHi));
        // Price of stopping here and pairing the leaf with this whole subtree. Going further down
        // costs `inheritance`, the growth of this node's box, plus the growth of the chosen child,
        // or the full joint box if that child is a leaf.
        const float cost = 2.0f * combined;
        const float inheritance = 2.0f * (combined - area);
        auto childCost = [&](int c) {
            const Node& cn = nodes_[static_cast<size_t>(c)];
            const float grown = Perimeter(Min(cn.lo, leafLo), Max(cn.hi, leafHi));
            return (cn.IsLeaf() ? grown : grown - Perimeter(cn.lo, cn.hi)) + inheritance;
        };
        const float cost1 = childCost(n.child1), cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2) break;
        // Say unit cubes at x 0..1 and 9..10 are the children and the leaf is a unit cube at 1..2.
        // This node does not grow, so the children cost 10 (box 0..2) and 38 (box 1..10) against
        // 84 for stopping, and the walk takes the first.
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = index;
    const int oldParent = meta_[static_cast<size_t>(sibling)].parent;
    const int newParent = AllocateNode();  // may move the arrays: no references held across this
    {
        Node& p = nodes_[static_cast<size_t>(newParent)];
        const Node& s = nodes_[static_cast<size_t>(sibling)];
        p.lo = Min(leafLo, s.lo);
        p.hi = Max(leafHi, s.hi);
        p.child1 = sibling;
        p.child2 = leaf;
        layers_[static_cast<size_t>(newParent)] = LayersOf(sibling) | LayersOf(leaf);
        meta_[static_cast<size_t>(newParent)].parent = oldParent;
        // The inserted leaf has height 0, so the sibling is at least as tall and alone decides the
        // height.
        meta_[static_cast<size_t>(newParent)].height = meta_[static_cast<size_t>(sibling)].height + 1;
    }
    if (oldParent >= 0) {
        Node& op = nodes_[static_cast<size_t>(oldParent)];
        if (op.child1 == sibling)
            op.child1 = newParent;
        else
            op.child2 = newParent;
    } else {
        root_ = newParent;
    }
    meta_[static_cast<size_t>(sibling)].parent = newParent;
    meta_[static_cast<size_t>(leaf)].parent = newParent;
    Refit(newParent);
}

// The leaf's parent has no use with one child left, so the sibling takes its place and the parent
// is freed. The leaf's own node stays allocated: Update inserts it again, Remove frees it.
void ColliderTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = meta_[static_cast<size_t>(leaf)].parent;
    const int grandParent = meta_[static_cast<size_t>(parent)].parent;
    const Node& p = nodes_[static_cast<size_t>(parent)];
    // Read before FreeNode(parent), which resets the child links.
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grandParent >= 0) {
        Node& g = nodes_[static_cast<size_t>(grandParent)];
        if (g.child1 == parent)
            g.child1 = sibling;
        else
            g.child2 = sibling;
        meta_[static_cast<size_t>(sibling)].parent = grandParent;
        FreeNode(parent);
        Refit(grandParent);
    } else {
        root_ = sibling;
        meta_[static_cast<size_t>(sibling)].parent = -1;
        FreeNode(parent);
    }
    meta_[static_cast<size_t>(leaf)].parent = -1;
}

// Walks up from `index`, rebalancing and refitting boxes and heights.
void ColliderTree::Refit(int index) {
    while (index >= 0) {
        // Balance may lift a child into this place, so the climb goes on from the node it returns;
        // going on from the old index would refit the lowered node and then repeat the lifted one.
        index = Balance(index);
        Node& n = nodes_[static_cast<size_t>(index)];
        const Node& a = nodes_[static_cast<size_t>(n.child1)];
        const Node& b = nodes_[static_cast<size_t>(n.child2)];
        n.lo = Min(a.lo, b.lo);
        n.hi = Max(a.hi, b.hi);
        layers_[static_cast<size_t>(index)] = LayersOf(n.child1) | LayersOf(n.child2);
        Meta& m = meta_[static_cast<size_t>(index)];
        const int h1 = meta_[static_cast<size_t>(n.child1)].height, h2 = meta_[static_cast<size_t>(n.child2)].height;
        m.height = 1 + std::max(h1, h2);
        index = m.parent;
    }
}

// One tree rotation when a node's children differ in height by more than one:
// the taller child (C) moves up into the node's (A's) place.
int ColliderTree::Balance(int iA) {
    if (nodes_[static_cast<size_t>(iA)].IsLeaf() || meta_[static_cast<size_t>(iA)].height < 2) return iA;
    const int iB = nodes_[static_cast<size_t>(iA)].child1, iC = nodes_[static_cast<size_t>(iA)].child2;
    // Positive when the second child is taller. A child that is two levels taller than its sibling
    // has a height of at least 2, so Rotate can rely on it having children of its own.
    const int balance = meta_[static_cast<size_t>(iC)].height - meta_[static_cast<size_t>(iB)].height;
    if (balance > 1) return Rotate(iA, iC, iB, true);
    if (balance < -1) return Rotate(iA, iB, iC, false);
    return iA;
}

// Lifts `iUp` (a child of `iA`) above `iA`; `iStay` is `iA`'s other child.
// `upIsSecond` tells which of `iA`'s child slots `iUp` held.
int ColliderTree::Rotate(int iA, int iUp, int iStay, bool upIsSecond) {
    Node& A = nodes_[static_cast<size_t>(iA)];
    Node& U = nodes_[static_cast<size_t>(iUp)];
    Meta& mA = meta_[static_cast<size_t>(iA)];
    Meta& mU = meta_[static_cast<size_t>(iUp)];
    // Read before the links change: U's first slot is about to take A.
    const int iF = U.child1, iG = U.child2;
    U.child1 = iA;
    mU.parent = mA.parent;
    mA.parent = iUp;
    if (mU.parent >= 0) {
        Node& p = nodes_[static_cast<size_t>(mU.parent)];
        if (p.child1 == iA)
            p.child1 = iUp;
        else
            p.child2 = iUp;
    } else {
        root_ = iUp;
    }
    // The taller grandchild stays under U; the other one takes U's old slot under A.
    const bool fTaller = meta_[static_cast<size_t>(iF)].height > meta_[static_cast<size_t>(iG)].height;
    // Keeping the taller grandchild high is what shortens the tree. With a stay height of 0 and
    // grandchildren of 1 and 0, A had height 3; afterwards A is 1 + max(0, 0) = 1 and U is 1 +
    // max(1, 1) = 2.
    const int keep = fTaller ? iF : iG, give = fTaller ? iG : iF;
    U.child2 = keep;
    if (upIsSecond)
        A.child2 = give;
    else
        A.child1 = give;
    meta_[static_cast<size_t>(give)].parent = iA;
    const Node& S = nodes_[static_cast<size_t>(iStay)];
    const Node& Gv = nodes_[static_cast<size_t>(give)];
    const Node& K = nodes_[static_cast<size_t>(keep)];
    // A is now below U, so its box, layers and height must be worked out before U's, which are
    // built from them.
    A.lo = Min(S.lo, Gv.lo);
    A.hi = Max(S.hi, Gv.hi);
    U.lo = Min(A.lo, K.lo);
    U.hi = Max(A.hi, K.hi);
    layers_[static_cast<size_t>(iA)] = LayersOf(iStay) | LayersOf(give);
    layers_[static_cast<size_t>(iUp)] = LayersOf(iA) | LayersOf(keep);
    mA.height = 1 + std::max(meta_[static_cast<size_t>(iStay)].height, meta_[static_cast<size_t>(give)].height);
    mU.height = 1 + std::max(mA.height, meta_[static_cast<size_t>(keep)].height);
    return iUp;
}

namespace {

// A ray prepared for slab tests against many boxes.
struct SlabRay {
    // Origin and inverse direction, worked out once so that each box costs multiplications and no
    // divisions.
    float ox, oy, oz, ix, iy, iz;
};

// Where the ray enters a box grown by `g`, if it does before `limit`.
inline bool SlabEntry(const Vec3& lo, const Vec3& hi, float g, const SlabRay& r, float limit, float& tEnter) {
    const float x1 = (lo.x - g - r.ox) * r.ix, x2 = (hi.x + g - r.ox) * r.ix;
    const float y1 = (lo.y - g - r.oy) * r.iy, y2 = (hi.y + g - r.oy) * r.iy;
    const float z1 = (lo.z - g - r.oz) * r.iz, z2 = (hi.z + g - r.oz) * r.iz;
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // axes. Entry is clamped to 0, so a box around the origin starts at 0 and one behind it fails.
    // From x = 0 along +x, a box at 2..4 is entered at 2, or at 1.5 when grown by 0.5.
    const float t0 = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    const float t1 = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
    tEnter = t0;
    return t0 <= t1;
}

}  // namespace

template <typename F>
void ColliderTree::Walk(Vec3 o, Vec3 d, float maxT, float inflate, int layerMask, F&& visit) const {
    // A mask of -1 becomes all 32 bits and so takes the walk without layer tests.
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    if (root_ < 0 || !(LayersOf(root_) & mask)) return;
    // A mask taking every layer the tree holds prunes nothing: that walk skips the layer tests.
    if (!(LayersOf(root_) & ~mask))
        WalkLayers<false>(o, d, maxT, inflate, mask, visit);
    else
        WalkLayers<true>(o, d, maxT, inflate, mask, visit);
}

// kPrune is a compile-time constant, so the choice costs nothing per node. The root's layers are
// not tested here, since Walk has done that.
template <bool kPrune, typename F>
void ColliderTree::WalkLayers(Vec3 o, Vec3 d, float maxT, float inflate, uint32_t mask, F& visit) const {
    const SlabRay ray{o.x, o.y, o.z, SafeInverse(d.x), SafeInverse(d.y), SafeInverse(d.z)};
    const Node* nodes = nodes_.data();
    const uint32_t* layers = layers_.data();
    // The walk follows the nearer child at once and keeps the farther one on a
    // local stack (in registers, not in a member); the tree's height stays far below its size.
    Pending stack[kMaxStack];
    int depth = 0;
    float t;
    if (!SlabEntry(nodes[root_].lo, nodes[root_].hi, inflate, ray, maxT, t)) return;
    int node = root_;
    for (;;) {
        const Node& n = nodes[node];
        if (!n.IsLeaf()) {
            const Node& c1 = nodes[n.child1];
            const Node& c2 = nodes[n.child2];
            float t1, t2;
            // t1 and t2 are set only when the box test runs, so they are read only behind hit1 and
            // hit2.
            const bool hit1 = (!kPrune || (layers[n.child1] & mask)) && SlabEntry(c1.lo, c1.hi, inflate, ray, maxT, t1);
            const bool hit2 = (!kPrune || (layers[n.child2] & mask)) && SlabEntry(c2.lo, c2.hi, inflate, ray, maxT, t2);
            if (hit1 && hit2) {
                if (t1 <= t2) {
                    // At most one entry is added per level, so the depth stays within the tree's
                    // height. The entry distance is kept so the subtree can be dropped later
                    // without reading its box again.
                    stack[depth++] = {n.child2, t2};
                    node = n.child1;
                } else {
                    stack[depth++] = {n.child1, t1};
                    node = n.child2;
                }
                continue;
            }
            if (hit1 || hit2) {
                node = hit1 ? n.child1 : n.child2;
                continue;
            }
        } else {
            // The visitor shortens the ray by returning a smaller limit; returning the old one
            // keeps every later box in play.
            maxT = visit(node, maxT);
        }
        // Next: the nearest waiting subtree that still starts before the best hit.
        for (;;) {
            if (depth == 0) return;
            const Pending& top = stack[--depth];
            // An equal distance still counts, so a subtree starting exactly at the current limit
            // is visited.
            if (top.entry <= maxT) {
                node = top.node;
                break;
            }
        }
    }
}

// Rebuilds the tree top-down over all leaves, splitting by the surface-area
// heuristic on binned centroids, and lays the nodes out depth-first (a node's
// first child right after it): a much tighter, cache-friendlier tree than one
// grown leaf by leaf.
void ColliderTree::Rebuild() {
    std::vector<BuildLeaf>& leaves = buildLeaves_;  // kept between rebuilds: a rebuild in play allocates nothing
    leaves.clear();
    leaves.reserve(static_cast<size_t>(leafCount_));
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // Takes the stored fat boxes over unchanged, so the margins given to Update survive a
        // rebuild.
        if (meta_[i].height >= 0 && n.IsLeaf()) leaves.push_back({meta_[i].proxy, n.lo, n.hi, (n.lo + n.hi) * 0.5f});
    }
    nodes_.clear();
    meta_.clear();
    leaves_.clear();
    layers_.clear();
    // The free nodes went with the cleared arrays, so the old list head would point at nothing.
    freeList_ = -1;
    root_ = leaves.empty() ? -1 : BuildRange(leaves, 0, leaves.size(), -1, 0);
    insertsSinceRebuild_ = 0;
}

// Builds the subtree over leaves[begin, end), which must hold at least one leaf, and returns its
// node. The node is appended before its children, which puts the first child at node + 1.
int ColliderTree::BuildRange(std::vector<BuildLeaf>& leaves, size_t begin, size_t end, int parent, int depth) {
    const int node = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{});
    meta_.push_back(Meta{});
    leaves_.push_back(Leaf{});
    layers_.push_back(0);
    meta_.back().parent = parent;
    if (end - begin == 1) {
        nodes_.back().lo = leaves[begin].lo;
        nodes_.back().hi = leaves[begin].hi;
        meta_.back().proxy = leaves[begin].proxy;
        leaves_.back() = {leaves[begin].proxy->shape, leaves[begin].proxy->layer};
        layers_.back() = LayerBit(leaves[begin].proxy->layer);
        meta_.back().height = 0;
        // The old index died with the cleared arrays; later Update and Remove calls find the leaf
        // through this one.
        leaves[begin].proxy->node = node;
        return node;
    }
    auto axisOf = [](Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    Vec3 cLo = leaves[begin].centre, cHi = cLo;
    for (size_t i = begin; i < end; ++i) {
        cLo = Min(cLo, leaves[i].centre);
        cHi = Max(cHi, leaves[i].centre);
    }
    constexpr int kBins = 16;
    float bestCost = std::numeric_limits<float>::infinity();
    int bestAxis = -1, bestSplit = 0;
    // Deep down (degenerate inputs) plain halving keeps the height bounded.
    for (int axis = 0; axis < 3 && depth < 48; ++axis) {
        const float lo = axisOf(cLo, axis), hi = axisOf(cHi, axis);
        // Centroids that hardly differ on this axis cannot be told apart, and the division below
        // would blow up.
        if (hi - lo < 1e-6f) continue;
        struct Bin {
            // An inverted box: the first Min and Max replace it with real bounds.
            Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            int count = 0;
        };
        Bin bins[kBins];
        for (size_t i = begin; i < end; ++i) {
            const float at = (axisOf(leaves[i].centre, axis) - lo) / (hi - lo);
            // Centroids from 0 to 8 put one at 3 into bin 0.375 * 16 = 6. The one at 8 gives 16,
            // hence the clamp to 15.
            const int bin = std::min(kBins - 1, static_cast<int>(at * kBins));
            bins[bin].lo = Min(bins[bin].lo, leaves[i].lo);
            bins[bin].hi = Max(bins[bin].hi, leaves[i].hi);
            ++bins[bin].count;
        }
        float rightArea[kBins] = {};
        int rightCount[kBins] = {};
        Vec3 rLo{1e30f, 1e30f, 1e30f}, rHi{-1e30f, -1e30f, -1e30f};
        int count = 0;
        // Sweeps from the right first, so rightArea[b] and rightCount[b] cover bins b to 15 and
        // the left sweep can price each split in one pass.
        for (int b = kBins - 1; b > 0; --b) {
            rLo = Min(rLo, bins[b].lo);
            rHi = Max(rHi, bins[b].hi);
            count += bins[b].count;
            // An empty right side still has the inverted box, whose area would be enormous.
            rightArea[b] = count ? Perimeter(rLo, rHi) : 0;
            rightCount[b] = count;
        }
        Vec3 lLo{1e30f, 1e30f, 1e30f}, lHi{-1e30f, -1e30f, -1e30f};
        int left = 0;
        for (int b = 0; b + 1 < kBins; ++b) {
            lLo = Min(lLo, bins[b].lo);
            lHi = Max(lHi, bins[b].hi);
            left += bins[b].count;
            // A split with nothing on one side would not divide the range.
            if (left == 0 || rightCount[b + 1] == 0) continue;
            // Area times leaf count on each side: roughly how often a ray enters a half, times the
            // work waiting there.
            const float cost = Perimeter(lLo, lHi) * static_cast<float>(left) +
                               rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = b;
            }
        }
    }
    // A leaf far bigger than the rest (a floor, a terrain slab) goes alone: in a
    // centroid bin it would swell every node on its way down to the level's size.
    size_t biggest = begin;
    for (size_t i = begin + 1; i < end; ++i)
        if (Perimeter(leaves[i].lo, leaves[i].hi) > Perimeter(leaves[biggest].lo, leaves[biggest].hi)) biggest = i;
    Vec3 restLo{1e30f, 1e30f, 1e30f}, restHi{-1e30f, -1e30f, -1e30f};
    for (size_t i = begin; i < end; ++i) {
        if (i == biggest) continue;
        restLo = Min(restLo, leaves[i].lo);
        restHi = Max(restHi, leaves[i].hi);
    }
    // Priced like a bin split, with one leaf on the left. A flat 100 x 100 floor has area 20000;
    // ten crates within 10 x 10 x 1 have 240, so going alone costs 20000 + 2400 = 22400, while
    // sharing a side with just one crate already costs over 40000.
    const float aloneCost = Perimeter(leaves[biggest].lo, leaves[biggest].hi) +
                            Perimeter(restLo, restHi) * static_cast<float>(end - begin - 1);
    size_t mid = begin + (end - begin) / 2;
    // When all centroids coincide no axis gave a split and bestCost is still infinite, so leaves
    // are peeled off one at a time until depth 48, where halving takes over.
    if (aloneCost < bestCost && depth < 48) {
        std::swap(leaves[begin], leaves[biggest]);
        mid = begin + 1;
    } else if (bestAxis >= 0) {
        const float lo = axisOf(cLo, bestAxis), hi = axisOf(cHi, bestAxis);
        auto first = leaves.begin() + static_cast<std::ptrdiff_t>(begin);
        auto last = leaves.begin() + static_cast<std::ptrdiff_t>(end);
        // Must use the same bin formula as above, or leaves would land on the other side from the
        // one they were priced on. Only this range is reordered.
        auto it = std::partition(first, last, [&](const BuildLeaf& l) {
            return std::min(kBins - 1, static_cast<int>((axisOf(l.centre, bestAxis) - lo) / (hi - lo) * kBins)) <=
                   bestSplit;
        });
        mid = static_cast<size_t>(it - leaves.begin());
        // Both halves need a leaf, since the recursion ends only at a range of exactly one.
        if (mid == begin || mid == end) mid = begin + (end - begin) / 2;
    }
    const int a = BuildRange(leaves, begin, mid, node, depth + 1);
    const int b = BuildRange(leaves, mid, end, node, depth + 1);
    // Fetched only now: the recursive calls append to nodes_ and may move it.
    Node& n = nodes_[static_cast<size_t>(node)];
    const Node& na = nodes_[static_cast<size_t>(a)];
    const Node& nb = nodes_[static_cast<size_t>(b)];
    n.child1 = a;
    n.child2 = b;
    n.lo = Min(na.lo, nb.lo);
    n.hi = Max(na.hi, nb.hi);
    layers_[static_cast<size_t>(node)] = LayersOf(a) | LayersOf(b);
    meta_[static_cast<size_t>(node)].height =
        1 + std::max(meta_[static_cast<size_t>(a)].height, meta_[static_cast<size_t>(b)].height);
    return node;
}

// Tests the leaf's own layer bit: a mask of 5 (binary 101) takes layers 0 and 2.
bool ColliderTree::LayerMatches(const Leaf& leaf, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> (leaf.layer & 31)) & 1u) != 0;
}

// A null rigidbody is passed on as it is and gives a null rigidbodyObject.
void ColliderTree::FillHit(const ColliderProxy& p, Vec3 point, Vec3 normal, float distance, RaycastHit& hit) {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = p.collider;
    hit.rigidbody = p.rigidbody;
    hit.rigidbodyObject = p.rigidbody ? p.rigidbody->gameObject() : nullptr;
}

// Each hit's t becomes the limit for the rest of the walk, so a later hit overwrites an earlier
// one only within that distance. `hit` is left untouched when the result is false.
bool ColliderTree::Raycast(Vec3 o, Vec3 d, float maxDistance, int layerMask, RaycastHit& hit) const {
    bool found = false;
    Walk(o, d, maxDistance, 0.0f, layerMask, [&](int node, float limit) {
        const Leaf& leaf = leaves_[static_cast<size_t>(node)];
        float t;
        Vec3 n;
        if (!LayerMatches(leaf, layerMask) || !ShapeQueries::Ray(leaf.shape, o, d, limit, t, n)) return limit;
        FillHit(*meta_[static_cast<size_t>(node)].proxy, o + d * t, n, t, hit);
        found = true;
        return t;
    });
    return found;
}

// Returns the limit unchanged, so a hit never hides what lies behind it. `out` is not cleared, and
// each collider adds at most one entry.
void ColliderTree::RaycastAll(Vec3 o, Vec3 d, float maxDistance, int layerMask, std::vector<RaycastHit>& out) const {
    Walk(o, d, maxDistance, 0.0f, layerMask, [&](int node, float limit) {
        const Leaf& leaf = leaves_[static_cast<size_t>(node)];
        float t;
        Vec3 n;
        if (LayerMatches(leaf, layerMask) && ShapeQueries::Ray(leaf.shape, o, d, limit, t, n)) {
            out.emplace_back();
            FillHit(*meta_[static_cast<size_t>(node)].proxy, o + d * t, n, t, out.back());
        }
        return limit;
    });
}

bool ColliderTree::SphereCast(Vec3 o, float radius, Vec3 d, float maxDistance, int layerMask, RaycastHit& hit) const {
    bool found = false;
    // Growing the boxes by the radius turns the sweep into a ray test on the centre. At box
    // corners this lets through a little too much, which the exact test then rejects.
    Walk(o, d, maxDistance, radius, layerMask, [&](int node, float limit) {
        const Leaf& leaf = leaves_[static_cast<size_t>(node)];
        float t;
        Vec3 point, n;
        if (!LayerMatches(leaf, layerMask) || !ShapeQueries::SphereCast(leaf.shape, o, radius, d, limit, t, point, n))
            return limit;
        FillHit(*meta_[static_cast<size_t>(node)].proxy, point, n, t, hit);
        found = true;
        return t;
    });
    return found;
}

// Compares the box around the sphere with the node boxes first and leaves the exact sphere test to
// the leaves. Hits come in tree order, not by distance.
void ColliderTree::OverlapSphere(Vec3 c, float radius, int layerMask, std::vector<Collider*>& out) const {
    if (root_ < 0) return;
    const Vec3 lo = c - Vec3::One() * radius, hi = c + Vec3::One() * radius;
    // Each inner node pops one entry and pushes two, so the stack grows by at most one per level:
    // a tree of height 100 needs 101 places.
    int stack[kMaxStack];
    int depth = 0;
    stack[depth++] = root_;
    while (depth > 0) {
        const int index = stack[--depth];
        const Node& n = nodes_[static_cast<size_t>(index)];
        if (!(LayersOf(index) & static_cast<uint32_t>(layerMask)) || !Overlaps(n.lo, n.hi, lo, hi)) continue;
        if (n.IsLeaf()) {
            const Leaf& leaf = leaves_[static_cast<size_t>(index)];
            if (LayerMatches(leaf, layerMask) && ShapeQueries::OverlapSphere(leaf.shape, c, radius))
                out.push_back(meta_[static_cast<size_t>(index)].proxy->collider);
            continue;
        }
        stack[depth++] = n.child1;
        stack[depth++] = n.child2;
    }
}

}  // namespace platform
