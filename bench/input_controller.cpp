// The first-person controller walking and turning through a level of 2 000
// static boxes, driven through the touch controls and the desktop mapping:
// the cost of a frame (input, controller, camera look, the fixed step) and
// the allocations of a steady frame (goal: 0). The frame without a player
// shows what the level's fixed step costs alone.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Random.h"
#include "platform/input/CameraLook.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 100 m × 100 m level: a floor, low steps and crates, walls and pillars.
void BuildLevel(bool withPlayer = true) {
    FrameLoop::Instance().Reset();
    InstallPhysics();
    InstallInput();
    Random::Seed(11);
    GameObject* level = GameObject::Create("Level");
    auto* floor = GameObject::Create("Floor", level->transform())->AddComponent<BoxCollider>();
    floor->size = {100, 1, 100};
    floor->transform()->SetLocalPosition({0, -0.5f, 0});
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Crate", level->transform());
        const Vec3 size{Random::Range(0.3f, 3.0f), Random::Range(0.1f, 3.0f), Random::Range(0.3f, 3.0f)};
        go->transform()->SetLocalPosition({Random::Range(-48.0f, 48.0f), size.y * 0.5f, Random::Range(-48.0f, 48.0f)});
        go->transform()->SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        go->AddComponent<BoxCollider>()->size = size;
    }
    GameObject::Create("HUD")->AddComponent<TouchControls>();
    if (!withPlayer) return;
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 5, 0});
    player->AddComponent<FirstPersonController>();
    GameObject* camera = GameObject::Create("Camera", player->transform());
    camera->transform()->SetLocalPosition({0, 0.7f, 0});
    camera->AddComponent<CameraLook>();
}

// The player holds W and Shift and sweeps the mouse: it runs in circles,
// bumping into crates and climbing the low ones.
void Drive() {
    InputEvents& input = InputEvents::Instance();
    input.AddKey({Key::W, true});
    input.AddKey({Key::Shift, true});
    input.AddMouseMotion({6, 0});
}

}  // namespace

static void BM_ControllerFrame(benchmark::State& state) {
    BuildLevel();
    for (int i = 0; i < 300; ++i) {
        Drive();
        FrameLoop::Instance().Step(kFrame);
    }
    const long long before = bench::Allocations();
    for (auto _ : state) {
        Drive();
        FrameLoop::Instance().Step(kFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ControllerFrame)->Unit(benchmark::kMicrosecond);

// The same frame without the player: what the controller adds is the difference.
static void BM_LevelFrameWithoutPlayer(benchmark::State& state) {
    BuildLevel(false);
    for (int i = 0; i < 300; ++i) FrameLoop::Instance().Step(kFrame);
    for (auto _ : state) {
        Drive();
        FrameLoop::Instance().Step(kFrame);
    }
}
BENCHMARK(BM_LevelFrameWithoutPlayer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
