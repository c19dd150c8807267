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
    std::vector<ObjectId> sample;  // the last component added of each slot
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
    if (added) s.sample.emplace_back();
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
    TheSlots().sample[slot] = c->Id();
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

namespace {
Component* LiveSample(uint32_t slot) {
    if (auto* c = static_cast<Component*>(Object::Resolve(TheSlots().sample[slot]))) return c;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s && !s->Index().OfSlot(slot).empty()) return s->Index().OfSlot(slot).front();
    return nullptr;
}

// true when the slot's answer is known now.
bool Decide(SlotMatches& m, uint32_t slot, bool (*casts)(Component*)) {
    Component* sample = LiveSample(slot);
    if (!sample) return false;
    const bool yes = casts(sample);
    m.state[slot] = yes ? 1 : -1;
    if (yes) m.slots.insert(std::upper_bound(m.slots.begin(), m.slots.end(), slot), slot);
    return true;
}
}  // namespace

void UpdateSlotMatches(SlotMatches& m, bool (*casts)(Component*)) {
    const uint32_t count = ComponentTypeSlotCount();
    if (!m.pending.empty()) std::erase_if(m.pending, [&](uint32_t slot) { return Decide(m, slot, casts); });
    if (m.seen == count) return;
    m.state.resize(count, 0);
    for (uint32_t slot = m.seen; slot < count; ++slot)
        if (!Decide(m, slot, casts)) m.pending.push_back(slot);
    m.seen = count;
}

}  // namespace detail

}  // namespace platform
