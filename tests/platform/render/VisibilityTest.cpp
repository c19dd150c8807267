// Frustum visibility: what each enabled camera sees, headless.
#include <gtest/gtest.h>

#include <random>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Starts each test with one tagged camera at its default pose, looking along positive z. Tests
// place boxes, run a frame so that the visibility pass brings isVisible up to date, and then read
// the result.
class VisibilityTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the renderer and the objects are added on top of
        // it.
        EngineFixture::SetUp();
        InstallRender(false);
        camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
        camera->gameObject()->tag = "MainCamera";
        // A short far distance lets the far plane case use a box at 101.
        camera->farClip = 100;
    }
    // The mesh stays at its default, a box reaching half its scale to either side, so a box at z =
    // 10 with scale 1 spans 9.5 to 10.5.
    MeshRenderer* Box(Vec3 position, int layer = 0, Vec3 scale = Vec3::One()) {
        GameObject* go = GameObject::Create("Box");
        go->layer = layer;
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<MeshRenderer>();
    }
    Camera* camera = nullptr;
};

struct PlaceCase {
    const char* name;
    Vec3 position;
    bool visible;
};

TEST_F(VisibilityTest, BoxesAroundTheCameraAreSeenOnlyInsideTheFrustum) {
    // 60° vertical field of view at 16:9: the half-width at 10 m is about 10.3 m.
    const PlaceCase cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far left", {-30, 0, 10}, false},
        {"far right", {30, 0, 10}, false},
        {"above", {0, 20, 10}, false},
        {"straddling the right edge", {10.6f, 0, 10}, true},
        {"beyond the far plane", {0, 0, 101}, false},
        {"closer than the near plane, beside", {0, 0, -0.6f}, false},
    };
    // The exact edge at 10 m is 10 * tan 30° * 16/9 = 10.26. The straddling box spans x 10.1 to
    // 11.1 and so crosses it, the far box begins at 100.5, past the limit of 100, and the last one
    // ends at z = -0.1, still behind the camera.
    std::vector<MeshRenderer*> boxes;
    // All the boxes can share one scene because the pass tests each against the frustum alone; one
    // box standing before another does not hide it.
    for (const PlaceCase& c : cases) boxes.push_back(Box(c.position));
    Frames(1);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible) << cases[i].name;
}

TEST_F(VisibilityTest, TurningTheCameraChangesWhatItSees) {
    MeshRenderer* ahead = Box({0, 0, 10});
    // This box is level with the camera and straight to its side, outside the view until the
    // camera turns 90°.
    MeshRenderer* right = Box({10, 0, 0});
    Frames(1);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(right->isVisible());
    camera->transform()->SetEulerAngles({0, 90, 0});  // yaw right
    // The flags come from the latest pass, so a turn of the camera shows in them after another
    // frame.
    Frames(1);
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_TRUE(right->isVisible());
}

TEST_F(VisibilityTest, CullingMaskDisabledCamerasAndHiddenRenderersSeeNothing) {
    MeshRenderer* onLayer8 = Box({0, 0, 10}, 8);
    MeshRenderer* plain = Box({0, 1, 10});
    // Both boxes stand ahead of the camera, so the layer bit is the one thing that can tell them
    // apart.
    camera->cullingMask = ~(1u << 8);
    Frames(1);
    EXPECT_FALSE(onLayer8->isVisible());
    EXPECT_TRUE(plain->isVisible());

    camera->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(plain->isVisible()) << "a disabled camera sees nothing";

    // The camera comes back before the renderer is switched off, so the next result can be due to
    // the renderer alone.
    camera->SetEnabled(true);
    plain->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(plain->isVisible()) << "a disabled renderer is never visible";
    // The component is enabled again first, which leaves the inactive object as the sole reason
    // for being hidden.
    plain->SetEnabled(true);
    plain->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(plain->isVisible());
    plain->gameObject()->SetActive(true);
    Frames(1);
    // Being hidden leaves nothing behind: once everything is back on, the next pass sees the box
    // again.
    EXPECT_TRUE(plain->isVisible());
}

TEST_F(VisibilityTest, ARendererSeenByAnyCameraIsVisibleAndEachCameraListsItsOwn) {
    // The weapon camera draws layer 8 only, after the world camera.
    Camera* weapon = GameObject::Create("ItemsCamera")->AddComponent<Camera>();
    weapon->depth = 1;
    weapon->cullingMask = 1u << 8;
    weapon->fieldOfView = 40;
    weapon->transform()->SetEulerAngles({0, 180, 0});  // looks back, where the world camera does not
    camera->cullingMask = ~(1u << 8);
    MeshRenderer* gun = Box({0, 0, -2}, 8);
    MeshRenderer* wall = Box({0, 0, 10});
    // This box is within the weapon camera's view but on layer 0, and behind the world camera,
    // which does draw that layer. Neither camera may list it.
    MeshRenderer* behindWall = Box({0, 0, -10});
    Frames(1);
    EXPECT_TRUE(gun->isVisible());
    EXPECT_TRUE(wall->isVisible());
    EXPECT_FALSE(behindWall->isVisible()) << "the weapon camera does not draw the default layer";

    const VisibilitySet& vis = FrameLoop::Instance().GetSystem<RenderSystem>()->visibility();
    // The count is asserted first because the views are then read by index.
    ASSERT_EQ(vis.cameraCount(), 2);
    EXPECT_EQ(vis.view(0).camera, camera) << "cameras draw in depth order";
    EXPECT_EQ(vis.view(1).camera, weapon);
    // Comparing whole lists also catches an extra entry, such as a renderer that leaked in from
    // the other camera.
    EXPECT_EQ(vis.view(0).visible, std::vector<Renderer*>{wall});
    EXPECT_EQ(vis.view(1).visible, std::vector<Renderer*>{gun});
}

TEST_F(VisibilityTest, BoundsFollowScaleAndRotation) {
    // Scale (2, 4, 2) gives half sizes of 1, 2 and 1. No frame is run in this test, so bounds must
    // follow every change at once.
    MeshRenderer* r = Box({1, 2, 3}, 0, {2, 4, 2});
    Aabb b = r->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    r->transform()->SetEulerAngles({0, 45, 0});
    b = r->bounds();
    // The half width becomes 1 * cos 45° + 1 * sin 45° = 1.414. The height stays as it was because
    // the turn is about the y axis.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);  // a 2 m square turned 45° is √2·2 wide
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    // Changing the mesh name must change the box too: a plane has no thickness, even at a y scale
    // of 4.
    r->mesh = "plane";
    EXPECT_NEAR(r->bounds().extents.y, 0, 1e-4f);
}

TEST_F(VisibilityTest, DestroyedRenderersLeaveThePass) {
    MeshRenderer* a = Box({0, 0, 10});
    MeshRenderer* b = Box({1, 0, 10});
    Frames(1);
    Destroy(a->gameObject());
    Frames(1);
    // The list of enabled renderers must have let go of the destroyed one by the end of the frame,
    // or later passes would still visit it.
    EXPECT_EQ(Renderer::Enabled().size(), 1u);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(VisibilityTest, MaterialSwapsPickPreparedLooks) {
    MeshRenderer* r = Box({0, 0, 5});
    Material burnt;
    burnt.color = {0.1f, 0.1f, 0.1f, 1};
    // Two looks are prepared, the original at index 0 and the burnt one at index 1, so index 2 is
    // the first one out of range.
    r->materials = {r->material, burnt};
    EXPECT_TRUE(r->UseMaterial(1));
    EXPECT_EQ(r->material, burnt);
    EXPECT_FALSE(r->UseMaterial(2));
    EXPECT_EQ(r->material, burnt) << "a bad index changes nothing";
    EXPECT_TRUE(r->UseMaterial(0));
    // Going back to index 0 shows that the swap copied the burnt look into use without touching
    // the stored original.
    EXPECT_EQ(r->material.color, Color::White());
}

// Rigs of nested, turned, unevenly and negatively scaled parts, seen from
// many directions while parts move, grow and change rigs between passes:
// the cheap boxes the pass settles renderers with always hold the exact box
// (none is left over from before a change), and what the pass marks
// visible is exactly what the plain frustum test of the exact box says.
TEST_F(VisibilityTest, CheapBoxesHoldTheExactBoxAndThePassAgreesWithThePlainTest) {
    // A fixed seed repeats the same scene on the next run, so a failure can be studied.
    std::mt19937 rng(11);
    auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Checks all six sides with no tolerance: an outer box that is even slightly too small could
    // cull something that is in view.
    auto holds = [](const Aabb& outer, const Aabb& inner) {
        const Vec3 lo = outer.min(), hi = outer.max(), a = inner.min(), b = inner.max();
        return lo.x <= a.x && lo.y <= a.y && lo.z <= a.z && hi.x >= b.x && hi.y >= b.y && hi.z >= b.z;
    };
    std::vector<MeshRenderer*> parts;
    for (int rig = 0; rig < 40; ++rig) {
        Transform* parent = nullptr;
        // Depths cycle from 1 to 5, so the 40 rigs hold 8 * (1 + 2 + 3 + 4 + 5) = 120 parts.
        const int depth = 1 + rig % 5;
        for (int level = 0; level < depth; ++level) {
            GameObject* go = GameObject::Create("Part", parent);
            Transform* t = go->transform();
            // Roots are scattered widely over the scene, while the parts below them stay close to
            // their parent.
            const float spread = level == 0 ? 40.0f : 1.5f;
            t->SetLocalPosition({range(-spread, spread), range(-spread / 4, spread / 4), range(-spread, spread)});
            t->SetLocalRotation(Quat::Euler(range(-180, 180), range(-180, 180), range(-180, 180)));
            // Mirrors x for about a quarter of the parts, for example the root of rig 3 and the
            // second level of rig 2. A negative scale can swap a box's minimum and maximum if it
            // is handled carelessly.
            const float flip = (rig + level) % 4 == 3 ? -1.0f : 1.0f;
            t->SetLocalScale({range(0.3f, 2.5f) * flip, range(0.3f, 2.5f), range(0.3f, 2.5f)});
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = level % 2 ? "capsule" : "box";
            parts.push_back(r);
            parent = t;
        }
    }
    int seen = 0, hidden = 0;
    auto any = [&] { return parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng)]->transform(); };
    for (int view = 0; view < 24; ++view) {
        // The first view checks the rigs as built; the later ones check them after changes, when a
        // stale cached box would show.
        if (view > 0) {
            any()->SetLocalPosition({range(-3, 3), range(-3, 3), range(-3, 3)});
            any()->SetLocalScale({range(0.3f, 4), range(0.3f, 4), range(0.3f, 4)});
            any()->SetLocalRotation(Quat::Euler(range(-180, 180), range(-180, 180), 0));
            any()->SetPosition({range(-40, 40), 0, range(-40, 40)});
            Transform* moved = any();
            Transform* onto = any();
            // Every third view moves a part to another parent. If the new parent already sits
            // below the moved part, the part becomes a root instead, since the hierarchy would
            // otherwise form a loop. The flag is true at views 6, 12 and 18 and false at 3, 9, 15
            // and 21, so both ways are tried.
            if (view % 3 == 0) moved->SetParent(onto->IsChildOf(moved) ? nullptr : onto, view % 2 == 0);
        }
        // Steps of 15° over 24 views take the camera once around the full circle.
        camera->transform()->SetPositionAndRotation({range(-5, 5), range(0, 3), range(-5, 5)},
                                                    Quat::Euler(range(-30, 30), view * 15.0f, 0));
        Frames(1);
        // Built from the same camera after the pass, so it describes the frustum that the pass
        // should have used.
        const Frustum f = Frustum::FromViewProjection(camera->projectionMatrix() * camera->worldToCameraMatrix());
        for (MeshRenderer* r : parts) {
            const Aabb exact = r->bounds();
            Aabb cube;
            // A failed call would leave the cube unfilled, so the test stops before comparing it.
            ASSERT_TRUE(r->RootCube(cube));
            EXPECT_TRUE(holds(cube, exact)) << "root cube, view " << view;
            ASSERT_TRUE(r->CentreCube(cube));
            EXPECT_TRUE(holds(cube, exact)) << "centre cube, view " << view;
            EXPECT_EQ(r->isVisible(), f.Intersects(exact)) << "view " << view;
            (r->isVisible() ? seen : hidden)++;
        }
    }
    // Out of 24 * 120 = 2880 checks both outcomes must be common; otherwise the agreement above
    // would prove little.
    EXPECT_GT(seen, 100);
    EXPECT_GT(hidden, 100);
}

}  // namespace
