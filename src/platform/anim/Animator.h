#pragma once
// Plays an animation graph (assets/anim/<controller>.json) on its object:
// parameters set by game code choose the states, states play clips that move
// the object and its children, and clip events call methods by name on the
// object's components. Advances after LateUpdate (AnimationSystem), by game
// time × speed; a disabled Animator holds its pose and does not advance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

struct FieldInfo;
class Renderer;

class Animator final : public Behaviour {
public:
    // Set by the scene.
    std::string controller;           // graph name, e.g. "zombie" for assets/anim/zombie.json
    float speed = 1;                  // multiplies every state's speed
    bool applyRootMotion = false;     // accepted for scene files; clips carry no root motion
    bool keepStateOnDisable = false;  // false: re-enabling starts over at the default states
    bool unscaledTime = false;        // windows that must move while the game is paused
    // 0 (always): every step moves the bones. 1 (when seen): while no
    // renderer under the object was seen by a camera in the last visibility
    // pass, states, events and field tracks go on but the bones stay where
    // they are; they move again on the step after one is seen. Without a
    // visibility pass (no render system) everything always moves.
    int cullingMode = 0;
    enum CullingMode { kAlwaysAnimate = 0, kCullUpdateTransforms = 1 };

    // Parameters by name or by id (look the id up once, e.g. in Awake); neither
    // allocates. Unknown names and wrong types are logged once and ignored.
    int ParameterId(std::string_view name) const;  // -1 when the graph has none; valid while `controller` stays
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);  // stays set until a transition consumes it
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // States.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);  // jumps now, ends any transition
    void CrossFade(std::string_view state, float durationSeconds, int layer = 0);
    const std::string& GetCurrentStateName(int layer = 0) const;  // the source state while a transition runs
    const std::string& GetNextStateName(int layer = 0) const;     // the target of a running transition, else ""
    bool IsName(std::string_view state, int layer = 0) const;     // the current state has this name
    float GetNormalizedTime(int layer = 0) const;                 // of the current state; loops count past 1
    bool IsInTransition(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // The graph.
    const AnimatorController* graph() const { return graph_.get(); }
    void SetController(std::shared_ptr<const AnimatorController> graph);  // a graph built in code
    void Rebind();                                                        // default states and parameter values again

    // One step of dt seconds (AnimationSystem calls it once per frame with game
    // time, or with real time when unscaledTime is set).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Registry entry (fields, console properties, methods that scenes may bind).
    static void Describe(TypeBuilder<Animator>& t);

private:
    struct StatePlay {
        int state = -1;
        double time = 0;      // normalized
        double prevTime = 0;  // before the last step (exit times)
        bool fresh = true;    // events at the start time still due
        bool enterPending = true;
    };
    struct LayerPlay {
        StatePlay current;
        StatePlay next;  // state >= 0 while a transition runs
        float fadeElapsed = 0;
        float fadeDuration = 0;
    };
    union ParamValue {
        float f;
        int i;
        bool b;
    };
    struct TrackBinding {
        Ref<Transform> transform;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
    };

    void EnsureGraph();
    void BindTracks();
    bool StepState(const AnimatorLayer& layer, StatePlay& play, float step, uint32_t serial);
    void EvaluateTransitions(size_t layerIndex);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(StatePlay& play, int state, float normalizedTime);
    void SamplePose(bool moveBones);
    void SampleState(const StatePlay& play, const AnimatorLayer& layer, float weight, bool moveBones);
    bool Unseen() const;  // culled: no renderer under the object seen in the last pass
    bool Fire(const AnimationEvent& e, uint32_t serial);
    bool StillRunning(uint32_t serial) const;
    const AnimatorParameter* Param(int id, AnimatorParameterType want, std::string_view op) const;
    int IdOrReport(std::string_view name) const;
    void ReportOnce(std::string_view what, std::string_view name) const;

    // Console and scene-binding forms (JSON arguments are std::string).
    void PlayNamed(const std::string& state) { Play(state); }
    void CrossFadeNamed(const std::string& state, float d) { CrossFade(state, d); }
    void SetFloatNamed(const std::string& n, float v) { SetFloat(std::string_view(n), v); }
    float GetFloatNamed(const std::string& n) const { return GetFloat(std::string_view(n)); }
    void SetIntegerNamed(const std::string& n, int v) { SetInteger(std::string_view(n), v); }
    int GetIntegerNamed(const std::string& n) const { return GetInteger(std::string_view(n)); }
    void SetBoolNamed(const std::string& n, bool v) { SetBool(std::string_view(n), v); }
    bool GetBoolNamed(const std::string& n) const { return GetBool(std::string_view(n)); }
    void SetTriggerNamed(const std::string& n) { SetTrigger(std::string_view(n)); }
    void ResetTriggerNamed(const std::string& n) { ResetTrigger(std::string_view(n)); }
    std::string CurrentStateOfBase() const { return GetCurrentStateName(0); }
    bool InTransitionOfBase() const { return IsInTransition(0); }
    float NormalizedTimeOfBase() const { return GetNormalizedTime(0); }

    std::shared_ptr<const AnimatorController> graph_;
    std::string boundName_;  // the controller name graph_ came from
    bool graphTried_ = false;
    std::vector<LayerPlay> layers_;
    std::vector<ParamValue> params_;
    std::vector<std::vector<TrackBinding>> bindings_;  // per clip, per track
    std::vector<Ref<Renderer>> renderers_;             // under the object, found with the bindings
    uint32_t serial_ = 0;                              // bumped by Play/Rebind so a running step notices
    bool wasDisabled_ = false;
    mutable std::vector<std::string> reported_;          // names already logged by this animator
    std::vector<const AnimationEvent*> missingMethods_;  // events already reported as not callable
};

}  // namespace platform
