// Finding components by type reads an index kept up to date as components
// come and go; its answers must be the ones a walk over every object of the
// active and the kept scene gives, whatever happened to the objects before.
#include <random>
#include <string>

#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Checks the type look-ups against a plain walk that casts every component. Walk builds the
// expected list, ExpectFindsAsWalk compares one type's finds with it, and ExpectAllFindsAsWalk
// repeats that for each type of interest. One test pins the order on two objects; the other makes
// random changes and compares after them. The small classes here give the look-ups a shared base,
// siblings, a component that is no Behaviour, and a type outside the component tree.
class Base : public Behaviour {};
class LeftKind : public Base {};
class RightKind : public Base {};
class Plain : public Component {};
// Shares no base with Component, so reaching it takes a cast across the object. The pointer found
// need not equal the component's own address, and the finds must return the adjusted one.
struct Marked {
    virtual ~Marked() = default;
};
class MarkedKind : public Behaviour, public Marked {};

// What a find must answer: every object of the active, then the kept scene
// in creation order, its components in order, active objects and enabled
// behaviours only.
template <typename T>
std::vector<T*> Walk() {
    std::vector<T*> out;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects()) {
            if (!o->activeInHierarchy() || o->IsPendingDestroy()) continue;
            for (const auto& c : o->components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (!t) continue;
                // Only a Behaviour can be disabled; a Plain component passes whenever its object
                // is active.
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsEnabled()) continue;
                out.push_back(t);
            }
        }
    return out;
}

template <typename T>
void ExpectFindsAsWalk(const std::string& after) {
    const std::vector<T*> walked = Walk<T>();
    // Comparing whole vectors checks the order and catches duplicates, not just which components
    // were found.
    EXPECT_EQ(FindObjectsOfType<T>(), walked) << after;
    EXPECT_EQ(FindObjectOfType<T>(), walked.empty() ? nullptr : walked.front()) << after;
    // An object's own look-ups, inactive objects included, as casting each component.
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects()) {
            std::vector<T*> cast;
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) cast.push_back(t);
            EXPECT_EQ(o->GetComponents<T>(), cast) << after;
            EXPECT_EQ(o->GetComponent<T>(), cast.empty() ? nullptr : cast.front()) << after;
        }
}

void ExpectAllFindsAsWalk(const std::string& after) {
    ExpectFindsAsWalk<Base>(after);
    ExpectFindsAsWalk<LeftKind>(after);
    ExpectFindsAsWalk<RightKind>(after);
    ExpectFindsAsWalk<Plain>(after);
    ExpectFindsAsWalk<Marked>(after);
    ExpectFindsAsWalk<Behaviour>(after);
    ExpectFindsAsWalk<Transform>(after);
}

class FindByTypeTest : public EngineFixture {};

}  // namespace

TEST_F(FindByTypeTest, AComponentAddedLaterToAnOlderObjectIsFoundFirst) {
    GameObject* older = GameObject::Create("Older");
    GameObject* newer = GameObject::Create("Newer");
    RightKind* onNewer = newer->AddComponent<RightKind>();
    LeftKind* leftOnNewer = newer->AddComponent<LeftKind>();
    EXPECT_EQ(FindObjectOfType<RightKind>(), onNewer);
    RightKind* onOlder = older->AddComponent<RightKind>();
    EXPECT_EQ(FindObjectOfType<RightKind>(), onOlder);
    // Older was created first, so its component leads although it was added last. Newer's two
    // follow in the order they were added.
    EXPECT_EQ(FindObjectsOfType<Base>(), (std::vector<Base*>{onOlder, onNewer, leftOnNewer}));
    onOlder->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Base>(), onNewer);
    // Now the one on Older is disabled and the two on Newer sit on an inactive object, so nothing
    // is left to find.
    newer->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marked>(), nullptr);
}

// Random changes of every kind, each followed by the comparison with a walk.
TEST_F(FindByTypeTest, FindsMatchAWalkOverEveryObjectThroughAnyChanges) {
    // The fixed seed repeats the same steps on each run with the same standard library, so a
    // failing step can be reached again.
    std::mt19937 rng(7);
    // `n` must be at least 1: with 0, `n - 1` wraps round to the largest size_t and the index
    // could be anything.
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<Ref<GameObject>> objects;
    auto live = [&] {
        // Frames and scene changes can destroy objects behind this list's back. Pruning before
        // each pick keeps the picked entry non-null and not already marked for destruction.
        std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsPendingDestroy(); });
        return !objects.empty();
    };
    auto addComponent = [&](GameObject* o) {
        switch (pick(4)) {
            case 0: o->AddComponent<LeftKind>(); break;
            case 1: o->AddComponent<RightKind>(); break;
            case 2: o->AddComponent<Plain>(); break;
            default: o->AddComponent<MarkedKind>(); break;
        }
    };
    for (int step = 0; step < 1500; ++step) {
        // Below five entries the step always creates. The size may still count destroyed objects,
        // which is why the other operations call live() before picking.
        const size_t op = objects.size() < 5 ? 0 : pick(11);
        std::string what;
        if (op == 0 || op == 1) {
            Transform* parent = op == 1 && live() ? objects[pick(objects.size())]->transform() : nullptr;
            GameObject* o = GameObject::Create("O" + std::to_string(step), parent);
            for (size_t i = pick(3); i > 0; --i) addComponent(o);
            objects.emplace_back(o);
            what = "create";
        } else if (!live()) {
            // live() has just emptied the list, so the next step is certain to create an object.
            continue;
        } else {
            GameObject* o = objects[pick(objects.size())].Get();
            switch (op) {
                case 2:
                    addComponent(o);
                    what = "add a component";
                    break;
                case 3:
                    o->SetActive(!o->activeSelf());
                    what = "switch an object";
                    break;
                case 4:
                    for (const auto& c : o->components())
                        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->SetEnabled(!b->IsEnabled());
                    what = "switch behaviours";
                    break;
                case 5:
                    Destroy(o);
                    what = "destroy an object";
                    break;
                case 6:
                    if (o->components().size() > 1) {
                        // Index 0 is never chosen: with three components this gives 1 or 2.
                        const size_t i = 1 + pick(o->components().size() - 1);
                        // Takes effect within the step, with no frame run before the comparison;
                        // the last case covers the deferred way.
                        FrameLoop::Instance().DestroyImmediate(o->components()[i].get());
                    }
                    what = "destroy a component";
                    break;
                case 7:
                    DontDestroyOnLoad(o);
                    what = "keep an object";
                    break;
                case 8: {
                    GameObject* parent = objects[pick(objects.size())].Get();
                    // One time in four the object becomes a root. Otherwise the parent is any live
                    // entry, which can be the object itself or one of its descendants.
                    o->transform()->SetParent(pick(4) == 0 ? nullptr : parent->transform());
                    what = "re-parent";
                    break;
                }
                case 9:
                    Frames(1);
                    what = "a frame";
                    break;
                default:
                    // Reached by one operation in eleven and then one time in eight, so about one
                    // step in 88 replaces the scene and the others have time to build up a varied
                    // one.
                    if (pick(8) == 0) {
                        SceneManager::Instance().ReplaceWithEmpty("Next");
                        what = "replace the scene";
                    } else {
                        if (o->components().size() > 1) Destroy(o->components().back().get());
                        Frames(1);
                        what = "destroy a component at the frame's end";
                    }
                    break;
            }
        }
        ExpectAllFindsAsWalk("step " + std::to_string(step) + ": " + what);
        // Stops at the first mismatch, whose message names the step and the change; later steps
        // would likely repeat it and bury the cause.
        if (HasFailure()) return;
    }
}
