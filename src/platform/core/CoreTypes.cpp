// Registry entries of the engine's own core components.
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// localEulerAngles, eulerAngles and childCount are registered with a getter alone; the other
// properties also name the setter that a write goes through.
EMBERLINE_REGISTER(Transform, Component) {
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("localEulerAngles", &Transform::localEulerAngles)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::eulerAngles)
        .Property("childCount", &Transform::childCount);
}

EMBERLINE_REGISTER(Component) {}

// A write goes through SetEnabled, the same path as a call from code, instead of touching the flag
// directly.
EMBERLINE_REGISTER(Behaviour, Component) { t.Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled); }

// Bound as a data member, with no getter or setter in between.
EMBERLINE_REGISTER(ObjectPool, Behaviour) { t.Field("pools", &ObjectPool::pools); }

}  // namespace platform
