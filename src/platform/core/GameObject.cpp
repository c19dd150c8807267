/*
 * Builds scene objects, attaches their components and keeps each object's effective activity in
 * step with its parents. Switching an object on or off and following a new parent share one path:
 * the flags of the whole subtree are refreshed first, and only then do hooks run on the objects
 * that flipped. While an object is still building, its flags change but its hooks wait. Lookups by
 * name and tag ask the active scene before the kept one, and a change of scene hands over
 * ownership of a whole subtree.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentIndex.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

GameObject::GameObject(Scene* scene, std::string_view n) : name(n), scene_(scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    transform_->gameObject_ = this;
    transform_->typeInfo_ = TypeRegistry::FindByType<Transform>();
    transform_->typeSlot_ = ComponentTypeSlot(typeid(Transform));
    transform_->attachOrder_ = ++Component::nextAttachOrder_;
    // The transform is wired by hand, not through AttachComponent, and sits at index 0. The
    // destructor pops from the back, so the transform is freed last, after the components added to
    // it later.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order so nothing outlives what it was added after.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string_view n, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::Instance().activeScene();
    return scene->CreateObject(n, parent);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_->children()) c->gameObject()->CollectSubtree(out);
}

// Recurses into children even when this object did not flip. Example: a root with child A switched
// on and child B switched off is deactivated; the root and A go to becameInactive, while B was
// already inactive and lands in neither list.
void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& becameActive,
                                          std::vector<GameObject*>& becameInactive) {
    const bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        (now ? becameActive : becameInactive).push_back(this);
    }
    for (Transform* c : transform_->children())
        c->gameObject()->RefreshActiveInHierarchy(now, becameActive, becameInactive);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The parent is the same as before, so this only recomputes activity. Under an inactive parent
    // the result stays false, no object flips and no hook runs.
    OnParentChanged();
}

namespace {

// The objects whose activity a change flips. Their hooks may flip more
// (an OnEnable that switches another object on), so every nesting level
// has its own list; the lists live for the program and keep their capacity,
// so activating and deactivating in play allocates nothing.
class ActivityLists {
public:
    // The outermost change takes slots 0 and 1 and raises the depth to 2; a change made from one
    // of its hooks takes slots 2 and 3. Instances must end in reverse order of creation, as scoped
    // locals do, or two levels would share a slot.
    ActivityLists() : slot_(Pool().depth) {
        Pool().depth += 2;
        if (Pool().lists.size() < Pool().depth) Pool().lists.resize(Pool().depth);
        up().clear();
        down().clear();
    }
    ~ActivityLists() { Pool().depth -= 2; }
    ActivityLists(const ActivityLists&) = delete;
    ActivityLists& operator=(const ActivityLists&) = delete;
    // Fetched again on every use: a nested level may grow the pool.
    std::vector<GameObject*>& up() { return Pool().lists[slot_]; }
    std::vector<GameObject*>& down() { return Pool().lists[slot_ + 1]; }

private:
    struct Lists {
        std::vector<std::vector<GameObject*>> lists;
        size_t depth = 0;
    };
    // Never destroyed: objects may change activity while statics go away at exit.
    static Lists& Pool() {
        static Lists* pool = new Lists();
        return *pool;
    }
    size_t slot_;
};

}  // namespace

void GameObject::OnParentChanged() {
    // Follow the parent into its scene.
    Transform* parent = transform_->parent();
    if (parent && parent->gameObject()->scene_ != scene_) {
        // The subtree is listed before anything moves, and both scenes are read up front, so the
        // handover cannot disturb the walk or the choice of scenes.
        std::vector<GameObject*> subtree;
        CollectSubtree(subtree);
        Scene* from = scene_;
        Scene* to = parent->gameObject()->scene_;
        for (GameObject* o : subtree) {
            to->GiveOwnership(from->TakeOwnership(o));
        }
    }
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    ActivityLists lists;
    RefreshActiveInHierarchy(parentActive, lists.up(), lists.down());
    // The flags are already right for the whole subtree here; only the hooks are held back. A
    // loader runs them later through SceneManager::ActivateBuilt.
    if (building_) return;
    for (size_t i = 0; i < lists.down().size(); ++i) lists.down()[i]->RunDeactivation();
    for (size_t i = 0; i < lists.up().size(); ++i) lists.up()[i]->RunActivation();
}

void GameObject::RunActivation() {
    if (building_) return;
    // Awake may add components: walk by index and re-check each time.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Checked before each component because an earlier hook may have switched this object off
        // or destroyed it.
        if (!activeInHierarchy_ || pendingDestroy_) return;
        if (!components_[i]->isBehaviour_) continue;
        auto* b = static_cast<Behaviour*>(components_[i].get());
        if (b->pendingDestroy_) continue;
        if (!b->awoken_) {
            // Set before the call, so an Awake that toggles its own object cannot run Awake a
            // second time. A disabled behaviour still gets Awake, just not OnEnable.
            b->awoken_ = true;
            b->Awake();
        }
        if (i < components_.size() && b->enabled_ && !b->enabledCalled_ && activeInHierarchy_) b->CallOnEnable();
    }
}

void GameObject::RunDeactivation() {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->isBehaviour_) continue;
        auto* b = static_cast<Behaviour*>(components_[i].get());
        if (b->enabledCalled_) {
            // Cleared before the hook, so a nested deactivation from inside OnDisable does not
            // call it again.
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // Outside the check above: routines stop even for a behaviour that is disabled and gets no
        // OnDisable.
        Routines::Instance().StopAllOf(b);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hookMask) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->typeInfo_ = type;
    c->typeSlot_ = ComponentTypeSlot(typeid(*c));
    c->attachOrder_ = ++Component::nextAttachOrder_;
    auto* b = detail::IsA<Behaviour>(c) ? static_cast<Behaviour*>(c) : nullptr;
    c->isBehaviour_ = b != nullptr;
    // A registered type's own mask wins; the argument counts only when type is null, as for a
    // class added by template without being registered.
    if (b) b->hookMask_ = type ? type->hookMask : hookMask;
    components_.push_back(std::move(component));
    ++componentsSerial_;
    // The index and the scene learn of the component before Awake runs, so hooks already work with
    // a fully registered component.
    scene_->index_.Add(c);
    if (b) scene_->AddBehaviour(b);
    if (b && !building_ && activeInHierarchy_) {
        b->awoken_ = true;
        b->Awake();
        // Awake may have disabled the behaviour, switched the object off or destroyed the
        // component, so each condition is read afresh.
        if (b->enabled_ && !b->enabledCalled_ && activeInHierarchy_ && !b->pendingDestroy_) b->CallOnEnable();
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    // On an active object that is not building, Awake and OnEnable run inside this call, before
    // the caller gets the pointer and can set any field.
    AttachComponent(std::move(c), &type, type.hookMask);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type ? AddComponent(*type) : nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        const TypeInfo* t = c->typeInfo();
        // The first match in attach order wins, so asking for a base type returns the earliest
        // component derived from it.
        if (t && t->IsA(*wanted)) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) {
    if (name == childName) return this;
    for (Transform* c : transform_->children())
        if (GameObject* found = c->gameObject()->FindChild(childName)) return found;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    SceneManager& sm = SceneManager::Instance();
    // A slash anywhere in the text makes it a path, so an object whose own name contains one
    // cannot be found by plain name.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* s : {sm.activeScene(), sm.keptScene()}) {
        if (!s) continue;
        GameObject* o = isPath ? s->FindByPath(nameOrPath) : s->Find(nameOrPath);
        if (o) return o;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s)
            if (GameObject* o = s->FindWithTag(t)) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s) s->FindAllWithTag(t, out);
    // Matches from the active scene come first, then those from the kept scene; the result is
    // empty when neither has one.
    return out;
}

void Destroy(Object* target, float delay) { FrameLoop::Instance().ScheduleDestroy(target, delay); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the root first, so passing a child moves the entire tree it belongs to. Activity
    // flags are not touched here, and a tree already in the kept scene is left alone.
    Transform* root = object->transform()->root();
    Scene* kept = SceneManager::Instance().keptScene();
    GameObject* rootObject = root->gameObject();
    if (rootObject->scene() == kept) return;
    std::vector<GameObject*> subtree;
    rootObject->CollectSubtree(subtree);
    Scene* from = rootObject->scene();
    for (GameObject* o : subtree) kept->GiveOwnership(from->TakeOwnership(o));
}

}  // namespace platform
