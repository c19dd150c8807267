#pragma once
// Copies of template objects: the object with its children and components,
// field values copied through the registry, references that point inside the
// template remapped to the copy (references outside stay as they are).
// The copy is active when the template is, and runs Awake/OnEnable at once.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// The building blocks, for loaders: a copy without hooks (call
// SceneManager::ActivateBuilt on the returned list when ready).
GameObject* InstantiateBuilding(const GameObject& original, Transform* parent, std::vector<GameObject*>& built);

}  // namespace platform
