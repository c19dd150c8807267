#pragma once
// Base of everything a scene holds (objects and components). Each one owns a
// slot in a process-wide handle table: index plus generation. `Ref<T>` keeps
// that pair and asks the table, so a reference to a destroyed thing reads as
// null instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a zeroed id is null
    uint32_t generation = 0;
    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // The live object behind an id, or nullptr once it was destroyed.
    static Object* Resolve(ObjectId id);
    // Objects alive in the whole process (tests use it to see leaks).
    static size_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace platform
