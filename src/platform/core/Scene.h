#pragma once
// A scene owns its objects (in creation order) and the frame-loop list of
// their behaviours. Two scenes live at a time: the active one, which a load
// replaces, and the kept one, which holds objects kept across loads.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentIndex.h"

namespace platform {

class Behaviour;
class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new active object in this scene (under `parent` when given). A
    // `building` object runs no hooks until SceneManager::ActivateBuilt.
    GameObject* CreateObject(std::string_view name, Transform* parent = nullptr, bool building = false);

    // Lookups. Names match active objects only; paths ("/Root/Child") see inactive ones too.
    GameObject* Find(std::string_view name) const;
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    std::vector<GameObject*> Roots() const;
    const std::vector<GameObject*>& Objects() const { return objects_; }  // creation order
    size_t ObjectCount() const { return objects_.size(); }

    // Per-scene data of engine services (the physics world, the navmesh, …).
    template <typename T>
    T* GetService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second).get();
    }
    template <typename T>
    void SetService(std::shared_ptr<T> service) {
        services_[typeid(T)] = std::move(service);
    }

    // Its components by dynamic type, in walk order (FindObjectOfType reads it).
    const ComponentIndex& Index() const { return index_; }

    // Frame-loop access: every behaviour, and those that override each hook.
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class FrameLoop;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);

    void AddBehaviour(Behaviour* b);
    void RemoveBehaviour(Behaviour* b);
    void Compact();                                                 // drop released slots after a frame
    std::unique_ptr<GameObject> TakeOwnership(GameObject* object);  // moved out or destroyed
    void GiveOwnership(std::unique_ptr<GameObject> object);

    std::string name_;
    std::vector<GameObject*> objects_;  // creation order
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    ComponentIndex index_;
    std::vector<Behaviour*> behaviours_;  // nulls until Compact
    std::vector<Behaviour*> fixedUpdates_, updates_, lateUpdates_;
    bool tearingDown_ = false;  // the whole scene goes: no per-object list upkeep
    std::unordered_map<std::type_index, std::any> services_;
    size_t nextOrder_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
