#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/nav/NavMesh.h"

using namespace platform;

class NavMeshQueryTest : public navtest::NavFixture {};

TEST_F(NavMeshQueryTest, PathGoesThroughTheDoorway) {
    Build(navtest::DoorwayLevel());
    std::vector<Vec3> corners;
    std::string error;
    // From chest height on one side to chest height on the other, as walk-to asks.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 1, -6}, {6, 1, 6}, corners, &error)) << error;
    ASSERT_GE(corners.size(), 3u);  // it has to bend at the doorway
    EXPECT_NEAR(corners.front().x, -6, 0.05f);
    EXPECT_NEAR(corners.front().z, -6, 0.05f);
    EXPECT_NEAR(corners.back().x, 6, 0.05f);
    EXPECT_NEAR(corners.back().z, 6, 0.05f);
    for (const Vec3& c : corners) EXPECT_NEAR(c.y, 0, 0.15f) << "corners lie on the floor";
    // Every leg that crosses the wall line does so inside the doorway.
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        if ((a.z < 0) == (b.z < 0)) continue;
        const float t = a.z / (a.z - b.z);
        EXPECT_LT(std::abs(a.x + (b.x - a.x) * t), 1.0f);
    }
}

TEST_F(NavMeshQueryTest, PathFailsClearlyWhenThereIsNone) {
    Build(navtest::DoorwayLevel());
    struct Case {
        Vec3 from, to;
        const char* errorPart;
    };
    const Case cases[] = {
        {{0, 0, -5}, {22, 0, 2}, "cannot be reached"},  // the island
        {{0, 0, -5}, {60, 0, 60}, "destination"},       // nowhere near the mesh
        {{60, 0, 60}, {0, 0, 5}, "start"},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> corners = {{1, 2, 3}};
        std::string error;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, corners, &error)) << c.errorPart;
        EXPECT_TRUE(corners.empty());
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST_F(NavMeshQueryTest, NoNavmeshIsAnErrorNotACrash) {
    std::vector<Vec3> corners;
    std::string error;
    EXPECT_FALSE(NavMesh::IsAvailable());
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, corners, &error));
    EXPECT_NE(error.find("no navmesh"), std::string::npos);
    Vec3 out;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, out));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit));
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
    Build(navtest::WallLevel());
    Vec3 out;
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1.0f, 5}, 2, out));
    EXPECT_NEAR(out.x, 2, 0.01f);
    EXPECT_NEAR(out.y, 0, 0.15f);
    EXPECT_NEAR(out.z, 5, 0.01f);
    // Beside the floor: pulled in to the mesh edge (eroded by the agent radius).
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, -11}, 2, out));
    EXPECT_NEAR(out.z, -9.6f, 0.25f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -11}, 0.5f, out));
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndPassesOpenFloor) {
    Build(navtest::WallLevel());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -3}, {0, 0, 3}, hit));
    EXPECT_NEAR(hit.position.z, -0.65f, 0.25f);  // wall face minus the agent radius
    EXPECT_NEAR(hit.distance, 2.35f, 0.25f);
    EXPECT_LT(hit.normal.z, -0.9f);
    EXPECT_FALSE(NavMesh::Raycast({6, 0, -3}, {6, 0, 3}, hit));  // past the wall's end
    EXPECT_NEAR(hit.position.z, 3, 0.01f);
}
