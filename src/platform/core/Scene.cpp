/*
 * Holds a scene's objects and keeps the lookup lists in step with them. GiveOwnership and
 * TakeOwnership are the paths in and out: each updates the owning map, the creation-order list,
 * the component index and the behaviour lists together. Removed behaviours leave null slots until
 * Compact runs, so code walking those lists must skip nulls. The find functions scan the
 * creation-order list, so the earliest match wins.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects are torn down (with their hooks) by the scene manager before
    // this runs; whatever is left is freed without calling game code.
    behaviours_.clear();
    index_.Clear();
    objects_.clear();
    // Destroys the remaining objects last, after the lists of plain pointers to them above are
    // emptied.
    owned_.clear();
}

GameObject* Scene::CreateObject(std::string_view n, Transform* parent, bool building) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, n));
    GameObject* o = owned.get();
    o->building_ = building;
    GiveOwnership(std::move(owned));
    if (parent) o->transform()->SetParent(parent, false);
    return o;
}

// Also takes in objects released by another scene: they get a fresh order number here and join the
// end of the list, whatever their age.
void Scene::GiveOwnership(std::unique_ptr<GameObject> object) {
    GameObject* o = object.get();
    o->scene_ = this;
    o->order_ = nextOrder_++;
    owned_[o] = std::move(object);
    objects_.push_back(o);
    for (auto& c : o->components_) {
        index_.Add(c.get());
        if (c->isBehaviour()) AddBehaviour(static_cast<Behaviour*>(c.get()));
    }
}

// Returns null when this scene does not own the object. Otherwise the result is its sole owner, so
// dropping it destroys the object.
std::unique_ptr<GameObject> Scene::TakeOwnership(GameObject* o) {
    auto it = owned_.find(o);
    if (it == owned_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(it->second);
    owned_.erase(it);
    objects_.erase(std::find(objects_.begin(), objects_.end(), o));
    for (auto& c : o->components_) {
        index_.Remove(c.get());
        if (c->isBehaviour()) RemoveBehaviour(static_cast<Behaviour*>(c.get()));
    }
    return out;
}

// A behaviour whose mask has Update and LateUpdate lands in three lists: behaviours_, updates_ and
// lateUpdates_.
void Scene::AddBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
    const uint32_t mask = b->hookMask();
    if (mask & kHookFixedUpdate) fixedUpdates_.push_back(b);
    if (mask & kHookUpdate) updates_.push_back(b);
    if (mask & kHookLateUpdate) lateUpdates_.push_back(b);
}

void Scene::RemoveBehaviour(Behaviour* b) {
    if (tearingDown_) return;
    // The frame loop may be walking the lists: leave holes, Compact fills them.
    for (auto* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_}) {
        auto it = std::find(list->begin(), list->end(), b);
        if (it != list->end()) *it = nullptr;
    }
    dirty_ = true;
}

void Scene::Compact() {
    if (!dirty_) return;
    // Erasing keeps the order of the rest: [A, null, C] becomes [A, C].
    for (auto* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase(*list, nullptr);
    dirty_ = false;
}

GameObject* Scene::Find(std::string_view n) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && !o->IsPendingDestroy() && o->name == n) return o;
    return nullptr;
}

// "/Root/Arm/Hand" splits into root name "Root" and rest "Arm/Hand". When several roots share the
// name, one lacking the rest is passed over and the next is tried.
GameObject* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* o : objects_) {
        if (o->transform()->parent() || o->name != rootName || o->IsPendingDestroy()) continue;
        if (rest.empty()) return o;
        if (Transform* t = o->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && !o->IsPendingDestroy() && o->tag == tag) return o;
    return nullptr;
}

// Appends to `out` without clearing it first.
void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && !o->IsPendingDestroy() && o->tag == tag) out.push_back(o);
}

// Unlike the tag lookups, this includes inactive objects and those pending destruction.
std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->transform()->parent()) out.push_back(o);
    return out;
}

}  // namespace platform
