// The small scene behaviours: leftovers nobody sees go when the player is far.
#include "ZombieWorld.h"
#include "combat/DestroyObjects.h"
#include "combat/DestroyTimer.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

class SmallBehavioursTest : public ZombieWorld {};

TEST_F(SmallBehavioursTest, DestroyObjectsGoesOnlyWhenUnseenAndFarFromThePlayer) {
    struct Case {
        const char* what;
        Vec3 at;  // the player stands at the origin looking along +Z
        bool gone;
    } cases[] = {
        {"in view, however far", {0, 1.6f, 200}, false},
        {"behind, 30.01 away", {0, 0, -30.01f}, true},
        {"behind, 29.9 away", {0, 0, -29.9f}, false},
    };
    // The two cases behind the player bracket the distance limit, gone at 30.01 but kept at 29.9,
    // while the one at 200 in view shows that distance alone removes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* debris = GameObject::Create("Debris");
        debris->transform()->SetPosition(c.at);
        debris->AddComponent<MeshRenderer>();
        debris->AddComponent<game::DestroyObjects>();
        // Turns false once the object is destroyed, so it can still be asked after the frames
        // below, when the raw pointer may dangle.
        Ref<GameObject> ref = debris;
        Frames(5, kDt);
        EXPECT_EQ(!ref, c.gone);
        // A survivor is cleared here so that no debris carries over into the next case.
        if (ref) Destroy(ref.Get());
        Frames(1, kDt);
    }
}

TEST_F(SmallBehavioursTest, DestroyTimerRemovesItsObjectAfterItsSeconds) {
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<game::DestroyTimer>()->time = 2;
    Ref<GameObject> ref = effect;
    // Stops 0.1 s short of the timer's 2; the later 0.2 brings the total to 2.1, just past it.
    Seconds(1.9f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
