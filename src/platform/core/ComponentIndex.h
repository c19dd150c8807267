#pragma once
// The components of a scene grouped by their dynamic type, each group in the
// order a walk over the scene's objects (creation order, then component
// order) would meet them. Finding a component by type reads the groups of
// the types that cast to it instead of casting every component of the scene.
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

// A small number per dynamic component type, handed out the first time a
// component of that type joins an object.
uint32_t ComponentTypeSlot(const std::type_info& type);
uint32_t ComponentTypeSlotCount();

class ComponentIndex {
public:
    void Add(Component* c);
    void Remove(Component* c);
    void Clear();
    // The components of one type slot (empty for a slot this scene has none of).
    const std::vector<Component*>& OfSlot(uint32_t slot) const {
        return slot < bySlot_.size() ? bySlot_[slot] : Empty();
    }
    // Walk order of two components of one scene: creation order of their
    // objects, then the order they joined their object.
    static bool Before(const Component* a, const Component* b);

private:
    static const std::vector<Component*>& Empty();
    std::vector<std::vector<Component*>> bySlot_;
};

namespace detail {

// Which type slots hold components that cast to one type T, worked out once
// per slot by casting one component of it.
struct SlotMatches {
    std::vector<int8_t> state;      // per slot: 0 not known yet, 1 casts, -1 does not
    std::vector<uint32_t> slots;    // the slots that cast, ascending
    std::vector<uint32_t> pending;  // slots of which neither scene held a component when looked at
    uint32_t seen = 0;              // slots looked at so far
};
// Brings `m` up to date with the slots handed out since (a find's view: a
// slot of which the active and the kept scene hold no component waits);
// `casts` is T's test.
void UpdateSlotMatches(SlotMatches& m, bool (*casts)(Component*));
// Records what a cast of one component of `slot` answered.
void LearnSlot(SlotMatches& m, uint32_t slot, bool casts);

}  // namespace detail

}  // namespace platform
