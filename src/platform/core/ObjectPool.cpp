/*
 * Keeps named sets of copies and reuses the inactive ones. CreatePool fills a set, Spawn places
 * and activates a copy, and Despawn only switches it off, so a copy's own active flag is the sole
 * mark of being free. ObjectPool declares sets from scene data during Awake, parented to its own
 * transform.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"

namespace platform {

ObjectPools& ObjectPools::Instance() {
    static ObjectPools instance;
    return instance;
}

void ObjectPools::CreatePool(std::string_view name, const GameObject& original, int size, Transform* parent) {
    Pool& pool = pools_[std::string(name)];
    pool.original = const_cast<GameObject*>(&original);
    pool.parent = parent;
    pool.items.clear();
    pool.next = 0;
    for (int i = 0; i < size; ++i) {
        GameObject* copy = Instantiate(original, parent);
        copy->SetActive(false);
        pool.items.emplace_back(copy);
    }
}

bool ObjectPools::HasPool(std::string_view name) const { return pools_.count(std::string(name)) != 0; }

GameObject* ObjectPools::Spawn(std::string_view name, Vec3 position, Quat rotation) {
    auto it = pools_.find(std::string(name));
    if (it == pools_.end()) {
        Log::WarningOnce("pool:" + std::string(name), "no object pool named " + std::string(name));
        return nullptr;
    }
    Pool& pool = it->second;
    // Copies destroyed elsewhere are removed first, so every Get() in the loop below is non-null.
    // pool.next may then lie past the end, which the modulo absorbs.
    std::erase_if(pool.items, [](const Ref<GameObject>& r) { return r.IsNull(); });
    GameObject* chosen = nullptr;
    for (size_t n = 0; n < pool.items.size(); ++n) {
        GameObject* o = pool.items[(pool.next + n) % pool.items.size()].Get();
        if (!o->activeSelf()) {
            chosen = o;
            // The search goes round in a ring: with 3 items and next at 2 it tries 2, 0, 1, and
            // taking 0 sets next to 1.
            pool.next = (pool.next + n + 1) % pool.items.size();
            break;
        }
    }
    if (!chosen) {
        GameObject* original = pool.original.Get();
        // Without a living template the pool cannot grow, and the caller gets null.
        if (!original) return nullptr;
        chosen = Instantiate(*original, pool.parent.Get());
        chosen->SetActive(false);
        pool.items.emplace_back(chosen);
    }
    // The copy is moved while still inactive, so code that runs on activation sees the new
    // position.
    chosen->transform()->SetPositionAndRotation(position, rotation);
    chosen->SetActive(true);
    return chosen;
}

void ObjectPools::Despawn(GameObject* object) {
    if (object) object->SetActive(false);
}

int ObjectPools::CountInactive(std::string_view name) const {
    auto it = pools_.find(std::string(name));
    if (it == pools_.end()) return 0;
    int n = 0;
    for (const auto& r : it->second.items)
        if (r && !r->activeSelf()) ++n;
    return n;
}

void ObjectPools::Clear() { pools_.clear(); }

void ObjectPool::Awake() {
    for (const PoolEntry& e : pools) {
        if (!e.prefab) {
            Log::Warning("pool " + e.name + " has no template object");
            continue;
        }
        ObjectPools::Instance().CreatePool(e.name, *e.prefab, e.size, transform());
    }
}

}  // namespace platform
