/*
 * Hands out and retires the ids that weak references are checked against. The constructor takes a
 * freed slot or appends one, the destructor empties it and raises its generation, and Resolve
 * compares generations.
 */
#include "platform/core/Object.h"

namespace platform {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // An id {5, 1} stops matching once slot 5 moves to generation 2, even after a new object
    // reuses the slot. On wraparound 0 is skipped, since it is the generation of a default
    // ObjectId.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id_.index);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    HandleTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace platform
