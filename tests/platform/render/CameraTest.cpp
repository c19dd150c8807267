// Camera maths: screen points, rays, the main camera.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Checks the camera's conversions between world, screen and viewport, how the main camera is
// chosen, and the geometry of the primitive meshes. The camera tests start the render system on
// top of the engine fixture and share one camera left at its default pose. Projection is first
// compared with values worked out by hand, then used to verify the inverse conversions by a round
// trip. The mesh test needs no engine and reads the built vertex and index data directly.
class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallRender(false);
        camera = GameObject::Create("Cam")->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenUsesTopLeftPixels) {
    ASSERT_EQ(Screen::width(), 1920);
    ASSERT_EQ(Screen::height(), 1080);
    // The camera is at the origin looking along +Z, so this point falls on the middle of the 1920
    // x 1080 screen, and z returns its depth.
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 540, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // At 10 m a 60° field of view spans 2·10·tan 30° vertically.
    const float halfHeight = 10 * std::tan(30 * kDeg2Rad);
    // Half the view is 10 x tan 30°, about 5.77 high. Its upper edge maps to y = 0 because pixel
    // rows count downwards.
    const Vec3 top = camera->WorldToScreenPoint({0, halfHeight, 10});
    EXPECT_NEAR(top.y, 0, 0.01f);
    // The width follows the 16:9 aspect: 5.77 x 16 / 9 is about 10.26, the right edge of the view.
    const Vec3 right = camera->WorldToScreenPoint({halfHeight * 16 / 9, 0, 10});
    EXPECT_NEAR(right.x, 1920, 0.05f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera the depth is negative";
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRays) {
    camera->transform()->SetPosition({3, 1.6f, -4});
    camera->transform()->SetEulerAngles({15, 30, 0});
    camera->fieldOfView = 50;
    const Vec2 points[] = {{960, 540}, {0, 0}, {1919, 1079}, {100, 900}, {1500, 200}};
    for (Vec2 p : points) {
        const Ray ray = camera->ScreenPointToRay(p);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
        // Every point along the ray must project back to the pixel it came from, whatever its
        // distance.
        for (float d : {1.0f, 7.5f, 40.0f}) {
            const Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, p.x, 0.05f) << p.x << "," << p.y << " at " << d;
            EXPECT_NEAR(back.y, p.y, 0.05f) << p.x << "," << p.y << " at " << d;
        }
        // The third value is depth along the camera's forward axis, not distance along the ray, so
        // it must come back as 12 even for pixels near a corner.
        const Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 12});
        const Vec3 again = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(again.z, 12, 1e-3f);
        EXPECT_NEAR(again.x, p.x, 0.05f);
    }
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(Dot(centre.direction, camera->transform()->forward()), 1, 1e-4f);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheFlag) {
    // The fixture's camera exists but has neither the tag nor the flag, and that alone does not
    // make it the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* flagged = GameObject::Create("Flagged")->AddComponent<Camera>();
    flagged->isMain = true;
    EXPECT_EQ(Camera::main(), flagged);
    Camera* tagged = GameObject::Create("MainCamera")->AddComponent<Camera>();
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), flagged) << "a disabled camera is never the main one";
}

TEST(PrimitiveMeshTest, EveryMeshFacesOutwardAndFitsItsBounds) {
    for (std::string_view name : PrimitiveMesh::Names()) {
        const MeshData m = PrimitiveMesh::Build(name);
        ASSERT_GT(m.indices.size(), 0u) << name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        const Aabb b = PrimitiveMesh::LocalBounds(name);
        auto pos = [&](uint16_t i) {
            // Each vertex is a run of kFloatsPerVertex floats with the position in the first three
            // and the normal in the next three.
            const float* f = &m.vertices[static_cast<size_t>(i) * MeshData::kFloatsPerVertex];
            return Vec3{f[0], f[1], f[2]};
        };
        auto nrm = [&](uint16_t i) {
            const float* f = &m.vertices[static_cast<size_t>(i) * MeshData::kFloatsPerVertex + 3];
            return Vec3{f[0], f[1], f[2]};
        };
        // Counted per mesh, so a bad mesh gives one failure with a total. A triangle with no area
        // has a zero cross product and counts as wrong too.
        int wrongWay = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 a = pos(m.indices[t]), c1 = pos(m.indices[t + 1]), c2 = pos(m.indices[t + 2]);
            // Clockwise seen from outside: the winding's normal points inward.
            if (Dot(Cross(c1 - a, c2 - a), nrm(m.indices[t])) >= 0) ++wrongWay;
        }
        EXPECT_EQ(wrongWay, 0) << name;
        for (int v = 0; v < m.VertexCount(); ++v) {
            const Vec3 p = pos(static_cast<uint16_t>(v));
            // Extents are half sizes, so each axis compares the distance from the centre, with a
            // little slack for rounding.
            EXPECT_LE(std::fabs(p.x - b.center.x), b.extents.x + 1e-4f) << name;
            EXPECT_LE(std::fabs(p.y - b.center.y), b.extents.y + 1e-4f) << name;
            EXPECT_LE(std::fabs(p.z - b.center.z), b.extents.z + 1e-4f) << name;
        }
    }
    EXPECT_FALSE(PrimitiveMesh::IsKnown("teapot"));
}

}  // namespace
