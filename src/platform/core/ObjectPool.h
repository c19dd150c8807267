#pragma once
// Pools of ready-made copies of a template (effects, decals, zombies),
// handed out by pool name at a position and rotation. A spawned object is
// activated; despawning deactivates it for reuse. When every copy is out the
// pool grows by one, so a burst never fails.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;

class ObjectPools {
public:
    static ObjectPools& Instance();
    // Makes `size` inactive copies of `original` (under `parent` when given).
    void CreatePool(std::string_view name, const GameObject& original, int size, Transform* parent = nullptr);
    bool HasPool(std::string_view name) const;
    GameObject* Spawn(std::string_view name, Vec3 position, Quat rotation);  // null for an unknown pool
    void Despawn(GameObject* object);
    int CountInactive(std::string_view name) const;
    void Clear();  // forget every pool (scene unload)

private:
    struct Pool {
        Ref<GameObject> original;
        Ref<Transform> parent;
        std::vector<Ref<GameObject>> items;
        size_t next = 0;
    };
    std::unordered_map<std::string, Pool> pools_;
};

// Scene component that declares pools in data.
struct PoolEntry {
    std::string name;
    Ref<GameObject> prefab;
    int size = 8;
    template <class V>
    static void Reflect(V& v) {
        v("name", &PoolEntry::name);
        v("prefab", &PoolEntry::prefab);
        v("size", &PoolEntry::size);
    }
};

class ObjectPool : public Behaviour {
public:
    std::vector<PoolEntry> pools;
    void Awake() override;
};

}  // namespace platform
