// Frame cost and allocations of the animation and audio systems in steady
// state: 200 animated zombies (three animated bones and two events per walk
// cycle each), and a busy soundscape of looping sources plus one-shots every
// frame. Also how long the built-in sounds take to synthesize at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {
// Receives the animation events of the clips in kWalkGraph. Counting is all it does, so the frame
// cost is that of the animation system delivering the events, not of game code reacting to them.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FootstepSound() { ++steps; }
    void ZombieHit() { ++steps; }
};
// These strings must stay equal to the "method" values in kWalkGraph, since the graph names its
// event handlers by text: FootstepSound twice per Walk cycle and ZombieHit once per Attack.
EMBERLINE_REGISTER(StepCounter, Behaviour) {
    t.Method("FootstepSound", &StepCounter::FootstepSound).Method("ZombieHit", &StepCounter::ZombieHit);
}

// Walk drives the bones Hips, Hips/LeftLeg and Hips/RightLeg, so the paths must match the child
// objects that BM_AnimatorsFrame creates. Attack has no tracks, only its event. The Attack trigger
// leads there from any state, and the exit transition blends back to Walk over 0.2.
const char* kWalkGraph = R"({
  "parameters": [ { "name": "Speed", "type": "float", "default": 1 }, { "name": "Attack", "type": "trigger" } ],
  "clips": [
    { "name": "Walk", "length": 1.1,
      "tracks": [
        { "path": "Hips", "property": "position", "keys": [ { "t": 0, "value": [0, 1, 0] }, { "t": 0.5, "value": [0, 1.05, 0] }, { "t": 1, "value": [0, 1, 0] } ] },
        { "path": "Hips/LeftLeg", "property": "rotation", "keys": [ { "t": 0, "value": [30, 0, 0] }, { "t": 0.5, "value": [-30, 0, 0] }, { "t": 1, "value": [30, 0, 0] } ] },
        { "path": "Hips/RightLeg", "property": "rotation", "keys": [ { "t": 0, "value": [-30, 0, 0] }, { "t": 0.5, "value": [30, 0, 0] }, { "t": 1, "value": [-30, 0, 0] } ] } ],
      "events": [ { "time": 0.2, "method": "FootstepSound" }, { "time": 0.7, "method": "FootstepSound" } ] },
    { "name": "Attack", "length": 0.8, "events": [ { "time": 0.5, "method": "ZombieHit" } ] }
  ],
  "layers": [ { "defaultState": "Walk",
    "states": [ { "name": "Walk", "clip": "Walk", "loop": true, "speedParameter": "Speed" },
                { "name": "Attack", "clip": "Attack" } ],
    "transitions": [ { "from": "Any", "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
                     { "from": "Attack", "to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.2 } ] } ]
})";

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so each call starts from a reset loop instead of adding its objects to those of
// the call before.
void FreshEngine() {
    FrameLoop::Instance().Reset();
    InstallAnimation();
    InstallAudio(false);
}
}  // namespace

static void BM_AnimatorsFrame(benchmark::State& state) {
    FreshEngine();
    std::string error;
    // Parsed once and handed to every animator below, so JSON work stays out of the measured
    // frames.
    auto graph = AnimatorController::FromJson(Json::parse(kWalkGraph), "walk", error);
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* z = GameObject::Create("Zombie");
        GameObject* hips = GameObject::Create("Hips", z->transform());
        GameObject::Create("LeftLeg", hips->transform());
        GameObject::Create("RightLeg", hips->transform());
        z->AddComponent<StepCounter>();
        auto* a = z->AddComponent<Animator>();
        a->SetController(graph);
        // Staggers the start points so the footstep events do not all fall in the same frame:
        // zombie 50 starts at 50/200 = 0.25, zombie 199 at 0.995.
        a->Play("Walk", 0, static_cast<float>(i) / 200.0f);
        animators.push_back(a);
    }
    // Looked up once, outside the loop. The id from the first animator serves them all because
    // they share one graph.
    const int attack = animators[0]->ParameterId("Attack");
    for (int i = 0; i < 120; ++i) FrameLoop::Instance().Step(1.0f / 60.0f);  // warm up
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        // One zombie attacks per frame, in turn. With 200 of them each gets its trigger every 200
        // frames, about 3.3 s, which leaves time for the 0.8 s Attack clip and the blend back to
        // Walk.
        animators[static_cast<size_t>(frames % static_cast<long long>(animators.size()))]->SetTrigger(attack);
        FrameLoop::Instance().Step(1.0f / 60.0f);
        ++frames;
    }
    // The counter is read before Reset, so tearing the scene down does not count towards the
    // frames.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_AnimatorsFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

static void BM_AudioFrame(benchmark::State& state) {
    FreshEngine();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        // Odd indices moan and even ones burn, which gives 20 looping sources of each clip, spread
        // along x from 0 to 39.
        s->clip = i % 2 ? "zombie_moan" : "flame_loop";
        s->loop = true;
        s->spatialBlend = 1;
        s->transform()->SetPosition({static_cast<float>(i), 0, 5});
        s->Play();
        sources.push_back(s);
    }
    // One simulated second passes before counting, so starting the 40 loops is not charged to the
    // steady frames.
    for (int i = 0; i < 60; ++i) FrameLoop::Instance().Step(1.0f / 60.0f);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        // The 40 must stay equal to the number of sources created above, or the index could run
        // past the end of the vector.
        AudioSource* s = sources[static_cast<size_t>(frames % 40)];
        s->PlayOneShot("footstep", 0.7f);
        // Moves the source a little so that a position changes in every frame. Each source moves
        // once in 40 frames, so it is 1 m further along z after 4000.
        s->transform()->SetPosition(s->transform()->position() + Vec3{0, 0, 0.01f});
        benchmark::DoNotOptimize(s->isPlaying());
        FrameLoop::Instance().Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

static void BM_SynthesizeAllClips(benchmark::State& state) {
    // One iteration synthesizes the whole set of built-in sounds, so the time reported is the
    // total and not the cost per clip.
    for (auto _ : state)
        for (const std::string& name : AudioClips::BuiltInNames())
            benchmark::DoNotOptimize(AudioClips::Synthesize(name));
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
