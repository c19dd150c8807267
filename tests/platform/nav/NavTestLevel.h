#pragma once
// Small levels as triangle soups, and a fixture with navigation installed on
// an empty scene.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationSystem.h"
#include "support/EngineFixture.h"

namespace navtest {

using platform::Vec3;

struct Soup {
    std::vector<Vec3> verts;
    std::vector<int> tris;

    // A flat rectangle at height y.
    Soup& Floor(float x0, float z0, float x1, float z1, float y = 0) {
        const int b = static_cast<int>(verts.size());
        verts.insert(verts.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
        tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        return *this;
    }
    // A closed box from `lo` to `hi`.
    Soup& Box(Vec3 lo, Vec3 hi) {
        const int b = static_cast<int>(verts.size());
        for (int i = 0; i < 8; ++i)
            verts.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        for (const auto& f : faces)
            tris.insert(tris.end(), {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
        return *this;
    }
};

// 20 × 20 m floor around the origin with a 10 m wall along z = 0 from x = -6 to 4.
inline Soup WallLevel() {
    Soup s;
    s.Floor(-10, -10, 10, 10).Box({-6, 0, -0.25f}, {4, 2, 0.25f});
    return s;
}

// The same floor split by a wall along z = 0 with a 2 m doorway at x = -1 … 1,
// and a 5 × 5 m island 10 m away that nothing connects to.
inline Soup DoorwayLevel() {
    Soup s;
    s.Floor(-10, -10, 10, 10).Box({-10, 0, -0.25f}, {-1, 2, 0.25f}).Box({1, 0, -0.25f}, {10, 2, 0.25f});
    s.Floor(20, 0, 25, 5);
    return s;
}

class NavFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallSystems();
        nav = platform::NavigationSystem::Get();
        nav->SetCacheDirectory("");
        platform::SceneManager::Instance().ReplaceWithEmpty("NavTest");
    }

    virtual void InstallSystems() { platform::InstallNavigation(); }

    void Build(const Soup& soup, const platform::NavBuildSettings& settings = {}, const std::string& name = "Level") {
        std::string error;
        ASSERT_TRUE(nav->BuildNavMesh(ActiveScene(), name, soup.verts, soup.tris, settings, &error)) << error;
    }
    platform::NavWorld& World() { return platform::NavWorld::For(ActiveScene()); }

    platform::NavigationSystem* nav = nullptr;
};

}  // namespace navtest
