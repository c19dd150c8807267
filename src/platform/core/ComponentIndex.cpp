#include "platform/core/ComponentIndex.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {
namespace {

struct Slots {
    // By address first (one look-up per component added); by type index when
    // one type has two type_info objects (a type seen from two libraries).
    std::unordered_map<const std::type_info*, uint32_t> byAddress;
    std::unordered_map<std::type_index, uint32_t> byType;
};
// Never destroyed: components may come and go while statics go away at exit.
Slots& TheSlots() {
    static Slots* slots = new Slots();
    return *slots;
}

}  // namespace

uint32_t ComponentTypeSlot(const std::type_info& type) {
    Slots& s = TheSlots();
    if (auto it = s.byAddress.find(&type); it != s.byAddress.end()) return it->second;
    auto [it, added] = s.byType.emplace(std::type_index(type), static_cast<uint32_t>(s.byType.size()));
    s.byAddress.emplace(&type, it->second);
    return it->second;
}

uint32_t ComponentTypeSlotCount() { return static_cast<uint32_t>(TheSlots().byType.size()); }

const std::vector<Component*>& ComponentIndex::Empty() {
    static const std::vector<Component*> empty;
    return empty;
}

bool ComponentIndex::Before(const Component* a, const Component* b) {
    const size_t oa = a->gameObject_->order_, ob = b->gameObject_->order_;
    return oa != ob ? oa < ob : a->attachOrder_ < b->attachOrder_;
}

void ComponentIndex::Add(Component* c) {
    const uint32_t slot = c->typeSlot_;
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1);
    std::vector<Component*>& list = bySlot_[slot];
    // Objects are mostly added in creation order: the new one goes last.
    if (list.empty() || Before(list.back(), c))
        list.push_back(c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), c, Before), c);
}

void ComponentIndex::Remove(Component* c) {
    if (c->typeSlot_ >= bySlot_.size()) return;
    std::vector<Component*>& list = bySlot_[c->typeSlot_];
    auto it = std::lower_bound(list.begin(), list.end(), c, Before);
    if (it != list.end() && *it == c) list.erase(it);
}

void ComponentIndex::Clear() {
    for (auto& list : bySlot_) list.clear();
}

namespace detail {

void LearnSlot(SlotMatches& m, uint32_t slot, bool casts) {
    if (slot >= m.state.size()) m.state.resize(slot + 1, 0);
    if (m.state[slot] != 0) return;
    m.state[slot] = casts ? 1 : -1;
    if (casts) m.slots.insert(std::upper_bound(m.slots.begin(), m.slots.end(), slot), slot);
}

namespace {
// A component of the slot that a find could meet, to cast: components in a
// scene's index are whole (added once built, removed before they go).
Component* FindableSample(uint32_t slot) {
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s && !s->Index().OfSlot(slot).empty()) return s->Index().OfSlot(slot).front();
    return nullptr;
}

// true when the slot's answer is known now.
bool Decide(SlotMatches& m, uint32_t slot, bool (*casts)(Component*)) {
    if (slot < m.state.size() && m.state[slot] != 0) return true;
    Component* sample = FindableSample(slot);
    if (!sample) return false;
    LearnSlot(m, slot, casts(sample));
    return true;
}
}  // namespace

void UpdateSlotMatches(SlotMatches& m, bool (*casts)(Component*)) {
    const uint32_t count = ComponentTypeSlotCount();
    if (m.state.size() < count) m.state.resize(count, 0);
    if (!m.pending.empty()) std::erase_if(m.pending, [&](uint32_t slot) { return Decide(m, slot, casts); });
    for (uint32_t slot = m.seen; slot < count; ++slot)
        if (!Decide(m, slot, casts)) m.pending.push_back(slot);
    m.seen = count;
}

}  // namespace detail

}  // namespace platform
