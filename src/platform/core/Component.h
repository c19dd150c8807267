#pragma once
// A component belongs to exactly one object, which owns it. Components that
// take part in the frame loop derive from Behaviour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The registered type of this component (null for an unregistered type).
    const TypeInfo* typeInfo() const { return typeInfo_; }
    std::string_view TypeName() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    bool IsPendingDestroy() const { return pendingDestroy_; }
    // A Behaviour (known without a cast), and the slot of its dynamic type in
    // the scenes' component index.
    bool isBehaviour() const { return isBehaviour_; }
    uint32_t typeSlot() const { return typeSlot_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class FrameLoop;
    friend class ComponentIndex;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint64_t attachOrder_ = 0;  // joins its object after every component with a lower number
    uint32_t typeSlot_ = 0;     // its dynamic type's slot in the scenes' component index
    bool isBehaviour_ = false;
    bool pendingDestroy_ = false;
    static inline uint64_t nextAttachOrder_ = 0;
};

}  // namespace platform
