/*
 * Plays a shared animator graph on one object. The graph is bound by name on first use, which
 * builds the layer states, the parameter values and the resolved track targets. Each frame the
 * animation system calls Advance: it steps each layer's state and fires the events passed on the
 * way, looks for a transition, and finally writes the blended pose. Event handlers may restart,
 * swap or switch off this animator in the middle of a step, so a serial number tells the running
 * step when to stop.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {
// The state name getters return references, so their answer for "no state" has to outlive the
// call.
const std::string kNoName;

// Argument lists built once, so firing an event never allocates.
const Json& NoArgs() {
    static const Json v = Json::array();
    return v;
}
// For an event without an argument whose method takes one: the method is called with null.
const Json& NullArg() {
    static const Json v = Json::array({nullptr});
    return v;
}

// A clip that loops is sampled at the fraction of its normalized time; one
// that does not holds its last pose.
float SampleTime(double normalized, bool loop) {
    // A looping time of 2.25 is sampled at 0.25, and -0.25 at 0.75, so playing backward works too.
    // Without a loop, 1.7 is held at 1.
    if (loop) return static_cast<float>(normalized - std::floor(normalized));
    return static_cast<float>(std::clamp(normalized, 0.0, 1.0));
}

// Loops a single step may cover before the older ones are skipped (a long
// hitch on a very short looping clip must not turn into hundreds of calls).
constexpr double kMaxLoopsPerStep = 8;
}  // namespace

EMBERLINE_REGISTER(Animator, Behaviour) { Animator::Describe(t); }

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("cullingMode", &Animator::cullingMode)
        .Property("currentState", &Animator::CurrentStateOfBase)
        .Property("isInTransition", &Animator::InTransitionOfBase)
        .Property("normalizedTime", &Animator::NormalizedTimeOfBase)
        .Method("Play", &Animator::PlayNamed)
        .Method("CrossFade", &Animator::CrossFadeNamed)
        .Method("SetFloat", &Animator::SetFloatNamed)
        .Method("GetFloat", &Animator::GetFloatNamed)
        .Method("SetInteger", &Animator::SetIntegerNamed)
        .Method("GetInteger", &Animator::GetIntegerNamed)
        .Method("SetBool", &Animator::SetBoolNamed)
        .Method("GetBool", &Animator::GetBoolNamed)
        .Method("SetTrigger", &Animator::SetTriggerNamed)
        .Method("ResetTrigger", &Animator::ResetTriggerNamed)
        .Method("Rebind", &Animator::Rebind);
}

// --- graph binding -----------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> graph) {
    graph_ = std::move(graph);
    controller = graph_ ? graph_->name : std::string();
    // Recording the name as bound keeps EnsureGraph from loading a graph by that name over the one
    // given here.
    boundName_ = controller;
    graphTried_ = true;
    // The list holds pointers to events of the previous graph, which mean nothing for the new one.
    missingMethods_.clear();
    Rebind();
}

// Loads the graph when the controller name has changed since the last attempt. A failed load is
// remembered too, so it is not repeated each frame; setting another name leads to a new try.
void Animator::EnsureGraph() {
    if (graphTried_ && boundName_ == controller) return;
    graphTried_ = true;
    boundName_ = controller;
    graph_.reset();
    missingMethods_.clear();
    if (!controller.empty()) {
        std::string error;
        graph_ = AnimatorController::Load(controller, &error);
        if (!graph_)
            Log::WarningOnce("anim-graph:" + controller,
                             "animator on " + PathOf(gameObject()) + ": " + error + " (it stays still)");
    }
    // Runs after a failed load as well, to clear what was built for the old graph.
    Rebind();
}

// Puts layers and parameters back to the graph's defaults. The arrays are rebuilt with the same
// indices as the graph's own, which the rest of the class relies on.
void Animator::Rebind() {
    // References into layers_ held by a running step are about to dangle; the new serial makes
    // that step return before it uses them.
    ++serial_;
    layers_.clear();
    params_.clear();
    bindings_.clear();
    if (!graph_) return;
    layers_.resize(graph_->layers.size());
    // Defaults are entered like other states, so their enter events fire at the first step.
    for (size_t i = 0; i < layers_.size(); ++i) Enter(layers_[i].current, graph_->layers[i].defaultState, 0);
    params_.resize(graph_->parameters.size());
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = graph_->parameters[i];
        ParamValue v{};
        switch (p.type) {
            case AnimatorParameterType::Float: v.f = p.defaultFloat; break;
            case AnimatorParameterType::Int: v.i = p.defaultInt; break;
            default: v.b = p.defaultBool; break;
        }
        params_[i] = v;
    }
    BindTracks();
}

// Resolves track paths and fields once, so that sampling needs no search by name. bindings_
// follows the graph's order of clips and tracks; a track that cannot be resolved keeps its slot
// with an empty target and is skipped when sampled.
void Animator::BindTracks() {
    bindings_.assign(graph_ ? graph_->clips.size() : 0, {});
    renderers_.clear();
    if (!graph_ || !gameObject()) return;
    // Collected for Unseen, which decides whether the transforms need to be written.
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) renderers_.emplace_back(r);
    for (size_t c = 0; c < graph_->clips.size(); ++c) {
        const AnimationClip& clip = graph_->clips[c];
        bindings_[c].resize(clip.tracks.size());
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            const AnimationTrack& track = clip.tracks[k];
            TrackBinding& b = bindings_[c][k];
            Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
            if (!target) {
                Log::WarningOnce("anim-path:" + PathOf(gameObject()) + track.path,
                                 "animator on " + PathOf(gameObject()) + ": clip " + clip.name + " animates '" +
                                     track.path + "', which is not below it");
                continue;
            }
            b.transform = target;
            if (track.property != TrackProperty::Field) continue;
            Component* comp = target->gameObject()->GetComponent(track.component);
            const FieldInfo* f = comp && comp->typeInfo() ? comp->typeInfo()->FindField(track.field) : nullptr;
            // The field is read once as a trial, because sampling will write plain numbers into
            // it.
            if (!f || !f->get(*comp, PathRefCodec::Instance()).is_number()) {
                Log::WarningOnce("anim-field:" + PathOf(target->gameObject()) + track.component + track.field,
                                 "animator on " + PathOf(gameObject()) + ": clip " + clip.name + " animates " +
                                     track.component + "." + track.field + ", which is not a number field there");
                continue;
            }
            b.component = comp;
            b.field = f;
        }
    }
}

void Animator::OnEnable() {
    // Must be worked out before EnsureGraph, which updates both values compared here.
    const bool newGraph = !graphTried_ || boundName_ != controller;
    EnsureGraph();
    if (!newGraph) {
        // On the first enabling wasDisabled_ is still false, so a state or parameter set
        // beforehand survives. A newly bound graph needs neither branch, as EnsureGraph has
        // already rebuilt everything.
        if (wasDisabled_ && !keepStateOnDisable)
            Rebind();
        else
            BindTracks();  // the hierarchy may have changed while it was off
    }
    if (!FrameLoop::Instance().GetSystem<AnimationSystem>())
        Log::WarningOnce("anim-no-system", "an Animator is enabled but the animation system is not installed");
    AnimationSystem::Register(this);
}

void Animator::OnDisable() {
    // The system may be in the middle of its walk here; it copes by leaving a hole in its list.
    AnimationSystem::Unregister(this);
    wasDisabled_ = true;
}

// --- parameters --------------------------------------------------------------

void Animator::ReportOnce(std::string_view what, std::string_view name) const {
    for (const std::string& r : reported_)
        if (r.size() == what.size() + name.size() && r.starts_with(what) && r.ends_with(name)) return;
    std::string key(what);
    key += name;
    reported_.push_back(key);
    const std::string graphName = graph_ ? graph_->name : controller;
    Log::WarningOnce("anim:" + graphName + ":" + key, "animator on " + PathOf(gameObject()) + " (graph '" + graphName +
                                                          "'): " + std::string(what) + std::string(name));
}

int Animator::ParameterId(std::string_view name) const {
    // Components often look their ids up in Awake, before this Animator has
    // bound its graph: the shared cached graph gives the same ids.
    if (!graphTried_ || boundName_ != controller) {
        // This const lookup does not bind the graph; it gives -1 when there is no graph or no such
        // name.
        const auto g = controller.empty() ? nullptr : AnimatorController::Load(controller);
        return g ? g->FindParameter(name) : -1;
    }
    return graph_ ? graph_->FindParameter(name) : -1;
}

int Animator::IdOrReport(std::string_view name) const {
    const int id = ParameterId(name);
    if (id < 0) ReportOnce("no parameter ", name);
    return id;
}

// The gate for the parameter accessors by id: they touch params_ only after it has returned a
// parameter. It checks the range and the type and reports misuse once.
const AnimatorParameter* Animator::Param(int id, AnimatorParameterType want, std::string_view op) const {
    if (!graph_ || id < 0 || id >= static_cast<int>(params_.size())) {
        // A negative id passes without a report, since IdOrReport has already named the missing
        // parameter.
        if (graph_ && id >= 0) ReportOnce("no parameter with id ", "?");
        return nullptr;
    }
    const AnimatorParameter& p = graph_->parameters[static_cast<size_t>(id)];
    const bool flag = want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger;
    const bool isFlag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Bools and triggers share one switch, so either call serves both.
    if (p.type != want && !(flag && isFlag)) {
        ReportOnce(op, p.name);
        return nullptr;
    }
    return &p;
}

// The name overloads of the setters bind the graph first, so the id and params_ belong together.
// The id overloads do not bind: with no graph bound yet, the value is dropped.
void Animator::SetFloat(std::string_view n, float v) {
    EnsureGraph();
    if (int id = IdOrReport(n); id >= 0) SetFloat(id, v);
}
void Animator::SetFloat(int id, float v) {
    if (Param(id, AnimatorParameterType::Float, "SetFloat on a non-float parameter "))
        params_[static_cast<size_t>(id)].f = v;
}
// Getters do not bind the graph. An unknown name becomes -1 and ends as the zero value, as does a
// read before binding.
float Animator::GetFloat(std::string_view n) const { return GetFloat(IdOrReport(n)); }
float Animator::GetFloat(int id) const {
    return Param(id, AnimatorParameterType::Float, "GetFloat on a non-float parameter ")
               ? params_[static_cast<size_t>(id)].f
               : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    EnsureGraph();
    if (int id = IdOrReport(n); id >= 0) SetInteger(id, v);
}
void Animator::SetInteger(int id, int v) {
    if (Param(id, AnimatorParameterType::Int, "SetInteger on a non-int parameter "))
        params_[static_cast<size_t>(id)].i = v;
}
int Animator::GetInteger(std::string_view n) const { return GetInteger(IdOrReport(n)); }
int Animator::GetInteger(int id) const {
    return Param(id, AnimatorParameterType::Int, "GetInteger on a non-int parameter ")
               ? params_[static_cast<size_t>(id)].i
               : 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    EnsureGraph();
    if (int id = IdOrReport(n); id >= 0) SetBool(id, v);
}
// Also accepts a trigger; one set to true this way is consumed by a transition just as after
// SetTrigger.
void Animator::SetBool(int id, bool v) {
    if (Param(id, AnimatorParameterType::Bool, "SetBool on a number parameter "))
        params_[static_cast<size_t>(id)].b = v;
}
// Reading a trigger leaves it set; a transition that uses it or an explicit reset clears it.
bool Animator::GetBool(std::string_view n) const { return GetBool(IdOrReport(n)); }
bool Animator::GetBool(int id) const {
    return Param(id, AnimatorParameterType::Bool, "GetBool on a number parameter ") &&
           params_[static_cast<size_t>(id)].b;
}
void Animator::SetTrigger(std::string_view n) {
    EnsureGraph();
    if (int id = IdOrReport(n); id >= 0) SetTrigger(id);
}
// On a plain bool this sets a lasting true, because transitions clear only parameters of the
// trigger type.
void Animator::SetTrigger(int id) {
    if (Param(id, AnimatorParameterType::Trigger, "SetTrigger on a number parameter "))
        params_[static_cast<size_t>(id)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    EnsureGraph();
    if (int id = IdOrReport(n); id >= 0) ResetTrigger(id);
}
// Withdraws a trigger that no transition has used yet, so it cannot start one later.
void Animator::ResetTrigger(int id) {
    if (Param(id, AnimatorParameterType::Trigger, "ResetTrigger on a number parameter "))
        params_[static_cast<size_t>(id)].b = false;
}

// --- states ------------------------------------------------------------------

void Animator::Enter(StatePlay& play, int state, float normalizedTime) {
    play.state = state;
    play.time = normalizedTime;
    play.prevTime = normalizedTime;
    play.fresh = true;
    play.enterPending = true;
}

// Cuts to the state at once, restarting it if it is already current. An unknown state is reported
// once and leaves playback as it was.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureGraph();
    const int s = graph_ ? graph_->FindState(layer, state) : -1;
    if (s < 0) {
        ReportOnce("Play of an unknown state ", state);
        return;
    }
    LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    Enter(lp.current, s, normalizedTime);
    // Drops a fade in progress; otherwise its target would take over from the new state when the
    // fade ended.
    lp.next.state = -1;
    // When called from an event handler, this ends the step that fired the event.
    ++serial_;
}

void Animator::CrossFade(std::string_view state, float durationSeconds, int layer) {
    // A fade without length is a plain cut, which also spares the later division by the duration.
    if (durationSeconds <= 0) {
        Play(state, layer, 0);
        return;
    }
    EnsureGraph();
    const int s = graph_ ? graph_->FindState(layer, state) : -1;
    if (s < 0) {
        ReportOnce("CrossFade to an unknown state ", state);
        return;
    }
    LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    if (lp.next.state >= 0) lp.current = lp.next;  // a fade on top of a fade starts from where it was heading
    Enter(lp.next, s, 0);
    lp.fadeElapsed = 0;
    lp.fadeDuration = durationSeconds;
    ++serial_;
}

// During a fade this is still the state being left; the one being entered is given by
// GetNextStateName.
const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!graph_ || layer < 0 || layer >= layerCount()) return kNoName;
    const int s = layers_[static_cast<size_t>(layer)].current.state;
    return s >= 0 ? graph_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name : kNoName;
}

const std::string& Animator::GetNextStateName(int layer) const {
    if (!graph_ || layer < 0 || layer >= layerCount()) return kNoName;
    const int s = layers_[static_cast<size_t>(layer)].next.state;
    return s >= 0 ? graph_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name : kNoName;
}

// Answers false for the target of a running fade until that fade is over.
bool Animator::IsName(std::string_view state, int layer) const {
    return !state.empty() && GetCurrentStateName(layer) == state;
}

// Keeps counting past 1: 2.5 is the middle of the third pass of a loop, and a clip that does not
// loop counts on after its end.
float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return static_cast<float>(layers_[static_cast<size_t>(layer)].current.time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

// --- stepping ----------------------------------------------------------------

bool Animator::StillRunning(uint32_t serial) const {
    return serial == serial_ && Object::Resolve(Id()) == this && IsActiveAndEnabled();
}

// Calls the event's method on each component of this object that has it. False means a handler
// ended the step, and StepState and Advance pass that on.
bool Animator::Fire(const AnimationEvent& e, uint32_t serial) {
    GameObject* go = gameObject();
    int called = 0;
    // By index: a handler may add components to this object.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component& c = *go->components()[i];
        const TypeInfo* type = c.typeInfo();
        if (!type) continue;
        const MethodInfo* m = nullptr;
        // An event with an argument prefers the one-parameter method and falls back to the one
        // without. An event without an argument looks in the opposite order and passes null if it
        // has to.
        if (!e.argument.is_null()) m = type->FindMethod(e.method, 1);
        if (!m) m = type->FindMethod(e.method, 0);
        if (!m) m = type->FindMethod(e.method, 1);
        if (!m) continue;
        const Json& args = m->arity == 0 ? NoArgs() : (e.argument.is_null() ? NullArg() : e.callArgs);
        Json result;
        std::string error;
        ++called;
        if (!m->invoke(c, args, PathRefCodec::Instance(), result, error) &&
            std::find(missingMethods_.begin(), missingMethods_.end(), &e) == missingMethods_.end()) {
            missingMethods_.push_back(&e);
            Log::Warning("animation event " + e.method + " on " + PathOf(go) + " failed: " + error);
        }
        // Checked after each call, before the next component is looked at, because the handler may
        // have destroyed this object.
        if (!StillRunning(serial)) return false;
    }
    if (called == 0 && std::find(missingMethods_.begin(), missingMethods_.end(), &e) == missingMethods_.end()) {
        missingMethods_.push_back(&e);
        Log::WarningOnce("anim-event:" + PathOf(go) + ":" + e.method,
                         "animation event " + e.method + ": no component on " + PathOf(go) + " has that method");
    }
    return true;
}

// Moves one state forward or backward and fires the events in between. Returns false when a
// handler ended the step.
bool Animator::StepState(const AnimatorLayer& layer, StatePlay& play, float step, uint32_t serial) {
    const AnimatorState& state = layer.states[static_cast<size_t>(play.state)];
    if (play.enterPending) {
        // Cleared before firing, so a handler that ends the step does not get the enter events
        // again. They fire even when the step is zero.
        play.enterPending = false;
        for (const AnimationEvent& e : state.enterEvents)
            if (!Fire(e, serial)) return false;
    }
    double rate = state.speed;
    if (state.speedParameter >= 0) rate *= params_[static_cast<size_t>(state.speedParameter)].f;
    // A state without a clip runs as if it were one second long, so exit times still work on it.
    const double length = state.clip >= 0 ? graph_->clips[static_cast<size_t>(state.clip)].length : 1.0;
    // Seconds become fractions of the clip: 0.5 s at rate 1 in a clip of 2 s moves the time by
    // 0.25.
    const double delta = static_cast<double>(step) * rate / length;
    // Updated even when paused, so the same loop crossing is not seen again by the exit time test.
    play.prevTime = play.time;
    if (delta == 0) return true;  // paused: events at the start stay due
    const double from = play.time;
    const double to = from + delta;
    // Stored before the events fire, so a handler that asks for the normalized time gets the end
    // of this step.
    play.time = to;
    // The starting point belongs to the first moving step only. An event at 0 fires as the state
    // leaves 0, and the next step begins just after its own start, so a shared boundary does not
    // fire twice.
    const bool inclusive = play.fresh;
    play.fresh = false;
    if (state.clip < 0) return true;
    const auto& events = graph_->clips[static_cast<size_t>(state.clip)].events;
    if (events.empty()) return true;

    // Each event fires once for every time playback crosses it: once in all
    // for a clip that does not loop, once per loop for one that does.
    if (!state.loop) {
        if (delta > 0) {
            for (const AnimationEvent& e : events)
                if ((inclusive ? e.time >= from : e.time > from) && e.time <= to && !Fire(e, serial)) return false;
        } else {
            // Played backward, events are met from last to first, and the comparisons turn round.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if ((inclusive ? it->time <= from : it->time < from) && it->time >= to && !Fire(*it, serial))
                    return false;
        }
        return true;
    }
    if (delta > 0) {
        // A step from 0.2 to 20.2 begins at 12.2 instead, so the earlier loops fire nothing.
        const double start = std::max(from, to - kMaxLoopsPerStep);
        // k is the number of the loop. From 0.9 to 1.3, an event at 0.1 is tried at 0.1, which is
        // already past, and at 1.1, where it fires.
        for (double k = std::floor(start); k <= std::floor(to); k += 1) {
            for (const AnimationEvent& e : events) {
                const double at = k + e.time;
                // The start is inclusive only if it was not moved by the loop limit; a shortened
                // step begins at an arbitrary point.
                const bool after = (inclusive && start == from) ? at >= start : at > start;
                if (after && at <= to && !Fire(e, serial)) return false;
            }
        }
    } else {
        const double start = std::min(from, to + kMaxLoopsPerStep);
        // The mirror image for backward play: from 0.1 to -0.2, an event at 0.9 fires through k =
        // -1, at -0.1.
        for (double k = std::floor(start); k >= std::floor(to); k -= 1) {
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                const double at = k + it->time;
                const bool before = (inclusive && start == from) ? at <= start : at < start;
                if (before && at >= to && !Fire(*it, serial)) return false;
            }
        }
    }
    return true;
}

// Conditions are joined by "and"; a transition without conditions passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameterType type = graph_->parameters[static_cast<size_t>(c.parameter)].type;
        const ParamValue v = params_[static_cast<size_t>(c.parameter)];
        const float number = type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = number > c.threshold; break;
            case ConditionMode::Less: ok = number < c.threshold; break;
            case ConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case ConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called for a layer with no fade running. The first fitting transition in the graph's order wins
// and ends the search, so a layer takes at most one per step.
void Animator::EvaluateTransitions(size_t layerIndex) {
    const AnimatorLayer& layer = graph_->layers[layerIndex];
    LayerPlay& lp = layers_[layerIndex];
    const StatePlay& cur = lp.current;
    const bool loop = layer.states[static_cast<size_t>(cur.state)].loop;
    for (const AnimatorTransition& t : layer.transitions) {
        if (t.from == kAnyState) {
            // Without this, an any-state transition whose condition stays true would restart its
            // own target at each step.
            if (t.to == cur.state && !t.canTransitionToSelf) continue;
        } else if (t.from != cur.state) {
            continue;
        }
        if (t.hasExitTime) {
            // In a loop an exit time below 1 comes round again every loop.
            const double e = t.exitTime;
            // A long step can jump over the exit point. With exit time 0.9 and a step from 0.8 to
            // 1.05, the fraction 0.05 is too small, but floor(0.15) = 0 exceeds floor(-0.1) = -1,
            // so it counts as reached. An exit time of 1 or more is compared with the total: 2
            // means after two passes.
            bool reached;
            if (loop && e < 1)
                reached =
                    cur.time - std::floor(cur.time) >= e || std::floor(cur.time - e) > std::floor(cur.prevTime - e);
            else
                reached = cur.time >= e;
            if (!reached) continue;
        }
        // Tested after the exit time, so a trigger set early stays set until the exit point comes.
        if (!ConditionsHold(t)) continue;
        // The transition that uses a trigger consumes it.
        for (const AnimatorCondition& c : t.conditions)
            if (graph_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                params_[static_cast<size_t>(c.parameter)].b = false;
        if (t.duration <= 0) {
            // `cur` refers to lp.current and so changes here; nothing may read it as the old state
            // afterward.
            Enter(lp.current, t.to, t.offset);
            lp.next.state = -1;
        } else {
            Enter(lp.next, t.to, t.offset);
            lp.fadeElapsed = 0;
            lp.fadeDuration = t.duration;
        }
        return;
    }
}

// One frame's work: step the states, settle transitions, then write the pose. The order lets a
// state entered in this frame already show in the pose.
void Animator::Advance(float dt) {
    EnsureGraph();
    if (!graph_ || layers_.empty()) return;
    // An event may swap the graph: keep this one alive until the step is over.
    const std::shared_ptr<const AnimatorController> keep = graph_;
    const uint32_t serial = serial_;
    // A negative speed plays the states backward.
    const float step = dt * speed;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& layer = graph_->layers[li];
        LayerPlay& lp = layers_[li];
        // After this return no pose is written in this step; the state the handler chose is
        // sampled by a later one.
        if (!StepState(layer, lp.current, step, serial)) return;
        if (lp.next.state >= 0) {
            if (!StepState(layer, lp.next, step, serial)) return;
            // Counts the size of the step, so a fade also finishes when the animator runs
            // backward.
            lp.fadeElapsed += std::fabs(step);
            if (lp.fadeElapsed >= lp.fadeDuration) {
                // The target takes over with the time it gained during the fade, so its motion
                // goes on without a jump. Transitions are looked for again from the next step.
                lp.current = lp.next;
                lp.next.state = -1;
            }
        } else {
            EvaluateTransitions(li);
        }
    }
    // Events, transitions and number tracks run even when nothing is seen; only the transform
    // tracks are left out.
    SamplePose(!Unseen());
}

// In doubt the answer is false: with another culling mode, no renderers or stale visibility marks,
// the transforms are written. One visible renderer is enough.
bool Animator::Unseen() const {
    if (cullingMode != kCullUpdateTransforms || renderers_.empty() || !Renderer::MarksAreFresh()) return false;
    for (const Ref<Renderer>& r : renderers_)
        if (const Renderer* renderer = r.Get(); renderer && renderer->isVisible()) return false;
    return true;
}

// --- pose --------------------------------------------------------------------

void Animator::SampleState(const StatePlay& play, const AnimatorLayer& layer, float weight, bool moveBones) {
    const AnimatorState& state = layer.states[static_cast<size_t>(play.state)];
    if (state.clip < 0 || weight <= 0) return;
    const AnimationClip& clip = graph_->clips[static_cast<size_t>(state.clip)];
    const float t = SampleTime(play.time, state.loop);
    const std::vector<TrackBinding>& binds = bindings_[static_cast<size_t>(state.clip)];
    const bool full = weight >= 1;
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        const AnimationTrack& track = clip.tracks[k];
        if (!moveBones && track.property != TrackProperty::Field) continue;
        Transform* target = binds[k].transform.Get();
        // Skips tracks that were not resolved and targets destroyed since binding.
        if (!target) continue;
        const Vec3 v = track.Sample(t);
        switch (track.property) {
            case TrackProperty::Position:
                target->SetLocalPosition(full ? v : Lerp(target->localPosition(), v, weight));
                break;
            case TrackProperty::Scale: target->SetLocalScale(full ? v : Lerp(target->localScale(), v, weight)); break;
            case TrackProperty::Rotation: {
                // Euler keys are interpolated as angles, so a door can swing past 180°.
                const Quat q = Quat::Euler(v);
                target->SetLocalRotation(full ? q : Quat::Slerp(target->localRotation(), q, weight));
                break;
            }
            case TrackProperty::Field: {
                Component* comp = binds[k].component.Get();
                if (!comp || !binds[k].field) break;
                float value = v.x;
                if (!full) {
                    // The present value is needed for blending only, so at full weight it is not
                    // read.
                    const Json current = binds[k].field->get(*comp, PathRefCodec::Instance());
                    if (current.is_number()) value = LerpF(current.get<float>(), v.x, weight);
                }
                std::string error;
                binds[k].field->set(*comp, Json(value), PathRefCodec::Instance(), error);
                break;
            }
        }
    }
}

void Animator::SamplePose(bool moveBones) {
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& layer = graph_->layers[li];
        const LayerPlay& lp = layers_[li];
        // The base layer counts fully whatever its weight says; later layers are blended over it
        // in order.
        const float weight = li == 0 ? 1.0f : layer.weight;
        SampleState(lp.current, layer, weight, moveBones);
        if (lp.next.state >= 0) {
            // A fade 0.1 s into 0.4 s gives 0.25; on a layer of weight 0.5 the target is written
            // at 0.125. It comes after the current state because it blends over that result:
            // halfway from 0 to 10 on the base layer gives 5.
            const float f = lp.fadeDuration > 0 ? Clamp01(lp.fadeElapsed / lp.fadeDuration) : 1.0f;
            SampleState(lp.next, layer, weight * f, moveBones);
        }
    }
}

}  // namespace platform
