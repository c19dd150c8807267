// Visibility pass: 2 000 renderers against 2 cameras (world and weapon) per
// frame. Reports the cost per frame and heap allocations per steady-state
// frame (goal 0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

using namespace platform;

namespace {

// A level's worth of boxes spread around the player, a few on the weapon layer.
void BuildScene() {
    FrameLoop::Instance().Reset();
    InstallRender(false);
    Random::Seed(7);
    GameObject* player = GameObject::Create("MainCamera");
    player->tag = "MainCamera";
    player->transform()->SetPosition({0, 1.6f, 0});
    auto* world = player->AddComponent<Camera>();
    world->cullingMask = ~(1u << 8);
    auto* weapon = GameObject::Create("ItemsCamera", player->transform())->AddComponent<Camera>();
    weapon->depth = 1;
    weapon->fieldOfView = 40;
    weapon->cullingMask = 1u << 8;
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->SetPosition(
            {Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 4.0f), Random::Range(-100.0f, 100.0f)});
        go->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        go->transform()->SetLocalScale(
            {Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f)});
        if (i % 100 == 0) go->layer = 8;
        go->AddComponent<MeshRenderer>()->mesh = i % 3 == 0 ? "sphere" : "box";
    }
}

void BM_VisibilityTwoThousandRenderersTwoCameras(benchmark::State& state) {
    BuildScene();
    RenderSystem* render = FrameLoop::Instance().GetSystem<RenderSystem>();
    Transform* player = Camera::main()->transform();
    for (int i = 0; i < 3; ++i) render->OnVisibility();  // buffers reach their size
    const long long before = bench::Allocations();
    long long frames = 0;
    float yaw = 0;
    for (auto _ : state) {
        yaw += 1.5f;  // the player looks around, so the visible set changes
        player->SetEulerAngles({0, yaw, 0});
        render->OnVisibility();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(bench::Allocations() - before) / double(frames) : 0;
    state.counters["visible"] = double(render->visibility().view(0).visible.size());
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_VisibilityTwoThousandRenderersTwoCameras)->Unit(benchmark::kMicrosecond);

// The same scene through whole frames (the visibility step inside the frame loop).
void BM_FramesWithVisibility(benchmark::State& state) {
    BuildScene();
    for (int i = 0; i < 3; ++i) FrameLoop::Instance().Step(1.0f / 60);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        FrameLoop::Instance().Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(bench::Allocations() - before) / double(frames) : 0;
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_FramesWithVisibility)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
