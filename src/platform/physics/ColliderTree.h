#pragma once
// The query side of a physics world: a dynamic bounding-box tree over the
// solid (non-trigger) colliders, walked nearest-first by rays and sphere
// casts. Every node knows the layers below it, so a query's layer mask
// prunes whole subtrees (the barriers under bullets) without reading their
// leaves. Nodes live in pooled arrays; queries allocate nothing once the
// tree has grown.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeQueries.h"

namespace platform {

class Collider;
class ColliderTree;
class Rigidbody;

// What the tree knows about one collider: its world shape and its body.
struct ColliderProxy {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    WorldShape shape;
    int layer = 0;                 // the collider object's layer, refreshed every fixed step
    ColliderTree* tree = nullptr;  // the tree it is in, if any
    int node = -1;                 // its leaf there
};

class ColliderTree {
public:
    ColliderTree();

    // Adds or refreshes a proxy's leaf (call after its shape moved), taking it
    // out of any other tree first; `margin` fattens the leaf so small moves do
    // not touch the tree.
    void Update(ColliderProxy& proxy, float margin);
    void Remove(ColliderProxy& proxy);
    // The proxy's shape or layer changed in place (its pose goes through Update).
    void Refresh(const ColliderProxy& proxy);
    int LeafCount() const { return leafCount_; }
    // Rebuilds the whole tree tightly (after many insertions, e.g. a level load).
    void Rebuild();
    int InsertsSinceRebuild() const { return insertsSinceRebuild_; }

    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit) const;
    // Appends every hit (unsorted).
    void RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, std::vector<RaycastHit>& out) const;
    bool SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit) const;
    // Appends every collider the sphere touches.
    void OverlapSphere(Vec3 centre, float radius, int layerMask, std::vector<Collider*>& out) const;

private:
    // The walk reads only boxes and child links: two nodes per cache line.
    struct Node {
        Vec3 lo;
        int child1 = -1;  // -1: a leaf
        Vec3 hi;
        int child2 = -1;
        bool IsLeaf() const { return child1 < 0; }
    };
    // Everything else about a node, kept apart from the hot data.
    struct Meta {
        ColliderProxy* proxy = nullptr;  // leaves only
        int parent = -1;                 // or the next free node
        int height = -1;                 // -1: free
    };
    // A leaf's copy of its proxy's shape and layer: walks read these beside
    // the nodes instead of chasing every proxy into its collider's record.
    struct Leaf {
        WorldShape shape;
        int layer = 0;
    };
    struct Pending {
        int node;
        float entry;
    };
    // Walks keep their stack on the call stack; a taller tree is rebuilt first.
    static constexpr int kMaxHeight = 100;
    static constexpr int kMaxStack = 2 * kMaxHeight + 8;

    int AllocateNode();
    void FreeNode(int node);
    // The layers below `node` again, from its children (or its leaf), and so on up while they change.
    void RefreshLayers(int node);
    uint32_t LayersOf(int node) const { return layers_[static_cast<size_t>(node)]; }
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    int Rotate(int a, int up, int stay, bool upIsSecond);
    void Refit(int node);
    struct BuildLeaf {
        ColliderProxy* proxy;
        Vec3 lo, hi, centre;
    };
    int BuildRange(std::vector<BuildLeaf>& leaves, size_t begin, size_t end, int parent, int depth);
    // Visits leaves whose box the ray (grown by `inflate`) crosses before `maxT`,
    // nearest first; `visit(node, maxT)` returns the new limit.
    // Subtrees holding no layer of `layerMask` are skipped.
    template <typename F>
    void Walk(Vec3 origin, Vec3 dir, float maxT, float inflate, int layerMask, F&& visit) const;
    template <bool kPrune, typename F>
    void WalkLayers(Vec3 origin, Vec3 dir, float maxT, float inflate, uint32_t layerMask, F& visit) const;
    static void FillHit(const ColliderProxy& p, Vec3 point, Vec3 normal, float distance, RaycastHit& hit);
    static bool LayerMatches(const Leaf& leaf, int layerMask);

    std::vector<Node> nodes_;
    std::vector<Meta> meta_;
    std::vector<Leaf> leaves_;      // by node; meaningful for leaves only
    std::vector<uint32_t> layers_;  // by node: one bit per layer of the leaves below (a leaf: its own)
    int root_ = -1;
    int freeList_ = -1;
    int leafCount_ = 0;
    int insertsSinceRebuild_ = 0;
    std::vector<BuildLeaf> buildLeaves_;
};

}  // namespace platform
