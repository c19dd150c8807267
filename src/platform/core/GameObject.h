#pragma once
// An object of a scene: name, tag, layer, active switch, a transform and its
// components. Scenes own objects; objects own their components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
struct TypeInfo;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0 … 31

    // Creates an active object in the active scene (or under `parent`, in its scene).
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable; deactivating runs
    // OnDisable and stops the routines of every behaviour below.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Components.
    template <typename T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::string_view typeName);  // null when the type is unknown
    // Counts up whenever a component joins any object (they leave only with their object).
    static uint64_t componentsSerial() { return componentsSerial_; }
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;  // by registered name, base types included
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Child lookup by name: this object first, then its descendants depth-first
    // (inactive included).
    GameObject* FindChild(std::string_view childName);

    // Scene-wide lookups over the active scene and the kept scene.
    static GameObject* Find(std::string_view nameOrPath);  // a name: active objects only; "/A/B": by path
    static GameObject* FindWithTag(std::string_view tag);  // active objects only
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool IsPendingDestroy() const { return pendingDestroy_; }
    ~GameObject() override;  // only the scene deletes objects; game code calls Destroy

private:
    static inline uint64_t componentsSerial_ = 0;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject* object);
    friend class SceneManager;
    friend class Transform;
    friend class Behaviour;
    friend class FrameLoop;
    friend class ComponentIndex;
    explicit GameObject(Scene* scene, std::string_view name);

    void AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hookMask);
    void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& becameActive,
                                  std::vector<GameObject*>& becameInactive);
    void RunActivation();                                // Awake/OnEnable for this object's behaviours
    void RunDeactivation();                              // OnDisable and routine stop for this object's behaviours
    void OnParentChanged();                              // follow the parent's scene and active state
    void CollectSubtree(std::vector<GameObject*>& out);  // pre-order, this object first

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool building_ = false;  // created by a loader or a copy that has not finished yet
    size_t order_ = 0;       // creation order inside its scene
};

// Destroys an object (with its children) or a component at the end of the
// frame, or after `delay` seconds of game time.
void Destroy(Object* target, float delay = 0.0f);
// Moves a root object (and its children) to the kept scene, which no load replaces.
void DontDestroyOnLoad(GameObject* object);

// --- template definitions ---------------------------------------------------

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (detail::IsA<T>(c.get())) return detail::CastComponent<T>(c.get());
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (detail::IsA<T>(c.get())) out.push_back(detail::CastComponent<T>(c.get()));
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace platform

#include "platform/core/TypeRegistry.h"

namespace platform {
template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a transform");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) mask = HookMaskOf<T>();
    AttachComponent(std::move(component), TypeRegistry::FindByType<T>(), mask);
    return raw;
}
}  // namespace platform
