/*
 * Exercises the object model: weak references, delayed destruction, transforms, lookups, template
 * copies, pools and the type registry. The tests build small hierarchies by hand, act on them, and
 * run frames where an effect depends on the frame ending or on game time. Linker serves as the
 * sample component, because its registered fields hold references of several kinds as well as
 * plain values.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
class Linker : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Transform> point;
    Ref<Linker> partner;
    std::vector<int> numbers;
    float speed = 1;
    // Not registered below, unlike the other members. A template copy is expected to hold 1, from
    // a single Awake call of its own.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};
EMBERLINE_REGISTER(Linker, Behaviour) {
    t.Field("target", &Linker::target)
        .Field("point", &Linker::point)
        .Field("partner", &Linker::partner)
        .Field("numbers", &Linker::numbers)
        .Field("speed", &Linker::speed);
}

// Compares by component with a small tolerance, since rotations through quaternions leave rounding
// errors in the last digits of a float.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class ObjectModelTest : public EngineFixture {};

TEST_F(ObjectModelTest, RefTurnsNullWhenItsTargetIsDestroyed) {
    GameObject* go = GameObject::Create("A");
    auto* l = go->AddComponent<Linker>();
    Ref<GameObject> refObject(go);
    Ref<Linker> refComponent(l);
    // A reference to a derived component converts to one of its base type and has to go null
    // together with it.
    Ref<Behaviour> asBase = refComponent;
    EXPECT_EQ(refObject.Get(), go);
    EXPECT_EQ(asBase.Get(), l);
    // Destroy only marks the object here; the references turn null once the frame has been run.
    Destroy(go);
    EXPECT_TRUE(refObject) << "still alive until the frame ends";
    Frames(1);
    EXPECT_FALSE(refObject);
    EXPECT_FALSE(refComponent);
    EXPECT_FALSE(asBase);
    // A new object in the recycled slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("B");
    EXPECT_FALSE(refObject);
    // The ids have to differ, or a stale reference could take the new object for its old target.
    EXPECT_NE(refObject.Id(), other->Id());
}

TEST_F(ObjectModelTest, DestroyWithDelayWaitsForGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> r(go);
    Destroy(go, 0.5f);
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay; six more make 0.52 s and pass it.
    Frames(20, 0.02f);
    EXPECT_TRUE(r);
    Frames(6, 0.02f);
    EXPECT_FALSE(r);
}

TEST_F(ObjectModelTest, TransformsComposeParentAndChild) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
    // then moved by (10, 0, 0).
    ExpectNear(child->transform()->position(), {12, 0, 0});  // forward of a yawed parent is +X
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // Re-parenting keeps the world pose.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {12, 0, 0});
    // Without a parent the child has to carry the inherited scale of 2 itself, or it would shrink
    // on leaving.
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
    // The same steps backwards: less the position gives (2, 0, 0), turned back (0, 0, 2), divided
    // by the scale (0, 0, 1).
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(ObjectModelTest, QuaternionHelpers) {
    struct Case {
        Vec3 euler;
    };
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 45, 60}, Vec3{10, 200, 0}, Vec3{0, 0, 270}, Vec3{80, 10, 5}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        // Compares the rotations and not the angle triples, because different triples can mean one
        // rotation: a roll of 270 equals a roll of -90.
        EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.0f, 0.05f);
    }
    Quat look = Quat::LookRotation({1, 0, 1});
    // The direction given to LookRotation has length 1.41, so the result is compared with its
    // normalized form.
    ExpectNear(look * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
    // The direction is level, so looking along it must add no tilt.
    ExpectNear(look * Vec3::Up(), Vec3::Up());
    Quat half = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.EulerAngles().y, 45.0f, 1e-3f);
    // The full turn is 90 degrees, so a step limited to 30 stops after a third of it.
    EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(Quat::Identity(), Quat::Euler(0, 90, 0), 30), Quat::Identity()), 30.0f,
                1e-2f);
}

TEST_F(ObjectModelTest, FindingByNamePathTagTypeAndChildName) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* b2 = GameObject::Create("B", root->transform());
    b->tag = "Enemy";
    b->AddComponent<Linker>();
    EXPECT_EQ(GameObject::Find("/Root/A/B"), b);
    EXPECT_EQ(root->FindChild("Root"), root) << "self first";
    EXPECT_EQ(root->FindChild("B"), b) << "depth-first: A's child before Root's second child";
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
    EXPECT_EQ(root->GetComponentInChildren<Linker>(), b->GetComponent<Linker>());
    // B is not switched off itself; it drops out of the searches for active objects because its
    // parent is inactive.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), b2) << "names find active objects only";
    EXPECT_EQ(GameObject::Find("/Root/A/B"), b) << "paths see inactive ones";
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Linker>(), nullptr);
    // Passing true lets the search include inactive objects.
    EXPECT_NE(root->GetComponentInChildren<Linker>(true), nullptr);
    EXPECT_EQ(PathOf(b), "/Root/A/B");
}

TEST_F(ObjectModelTest, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::Create("Zombie");
    GameObject* head = GameObject::Create("Head", tmpl->transform());
    head->tag = "EnemyHead";
    head->layer = 9;
    auto* l = tmpl->AddComponent<Linker>();
    auto* hl = head->AddComponent<Linker>();
    // Three references lead into the template, to an object, a transform and a component, while
    // the head's own target leads out of it. The copy has to treat the two kinds differently.
    l->target = head;
    l->point = head->transform();
    l->partner = hl;
    l->numbers = {1, 2, 3};
    l->speed = 3.5f;
    hl->target = outside;
    GameObject* parent = GameObject::Create("Parent");

    GameObject* copy = Instantiate(*tmpl, {1, 2, 3}, Quat::Euler(0, 90, 0), parent->transform());
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    ExpectNear(copy->transform()->position(), {1, 2, 3});
    GameObject* copyHead = copy->FindChild("Head");
    ASSERT_NE(copyHead, nullptr);
    ASSERT_NE(copyHead, head);
    EXPECT_EQ(copyHead->tag, "EnemyHead");
    EXPECT_EQ(copyHead->layer, 9);
    auto* cl = copy->GetComponent<Linker>();
    // The inner references must lead to the copy's own head; if they kept the old targets, the
    // copy would act on the template.
    EXPECT_EQ(cl->target.Get(), copyHead);
    EXPECT_EQ(cl->point.Get(), copyHead->transform());
    EXPECT_EQ(cl->partner.Get(), copyHead->GetComponent<Linker>());
    EXPECT_EQ(cl->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(cl->speed, 3.5f);
    // Outside was not copied, so there is no counterpart and the reference keeps its target.
    EXPECT_EQ(copyHead->GetComponent<Linker>()->target.Get(), outside);
    EXPECT_EQ(cl->awakeCount, 1);
}

TEST_F(ObjectModelTest, PoolsHandOutInactiveCopiesAndGrow) {
    GameObject* tmpl = GameObject::Create("Spark");
    // The template is inactive, so the later activeSelf check shows that Spawn switches a copy on.
    tmpl->SetActive(false);
    ObjectPools& pools = ObjectPools::Instance();
    pools.CreatePool("sparks", *tmpl, 2);
    EXPECT_EQ(pools.CountInactive("sparks"), 2);
    GameObject* a = pools.Spawn("sparks", {1, 0, 0}, Quat::Identity());
    GameObject* b = pools.Spawn("sparks", {2, 0, 0}, Quat::Identity());
    // The pool was made with two copies, so the third Spawn has to add one to it.
    GameObject* c = pools.Spawn("sparks", {3, 0, 0}, Quat::Identity());
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_TRUE(c->activeSelf());
    ExpectNear(c->transform()->position(), {3, 0, 0});
    pools.Despawn(a);
    // The other two are still in use, so the despawned copy has to come back before a new one is
    // made.
    EXPECT_EQ(pools.Spawn("sparks", {4, 0, 0}, Quat::Identity()), a);
    EXPECT_EQ(pools.Spawn("nope", {}, {}), nullptr);
    // The pools live in one shared instance, so copies left there could reach the tests that
    // follow.
    pools.Clear();
}

TEST_F(ObjectModelTest, RegistryReadsAndWritesFieldsAndCallsMethods) {
    GameObject* go = GameObject::Create("Reg");
    auto* l = go->AddComponent<Linker>();
    const TypeInfo* type = TypeRegistry::Find("Linker");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(l->typeInfo(), type);
    std::string err;
    // The value is the integer 7 while the field is a float, so the setter has to convert it.
    ASSERT_TRUE(type->FindField("speed")->set(*l, 7, PathRefCodec::Instance(), err));
    EXPECT_FLOAT_EQ(l->speed, 7.0f);
    EXPECT_FALSE(type->FindField("speed")->set(*l, "fast", PathRefCodec::Instance(), err));
    EXPECT_FALSE(err.empty());
    err.clear();
    ASSERT_TRUE(type->FindField("target")->set(*l, "@/Reg", PathRefCodec::Instance(), err)) << err;
    EXPECT_EQ(l->target.Get(), go);
    EXPECT_EQ(type->FindField("target")->get(*l, PathRefCodec::Instance()), "@/Reg");
    // A path that finds no object refuses the write instead of setting the reference to null and
    // reporting success.
    EXPECT_FALSE(type->FindField("target")->set(*l, "@/Nowhere", PathRefCodec::Instance(), err));
    ASSERT_NE(type->FindField("enabled"), nullptr) << "base fields are found";
    // Asking for a base type by name finds the derived component.
    EXPECT_EQ(go->GetComponent("Behaviour"), l);
}
