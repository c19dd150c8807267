#pragma once
// An animation graph as read from assets/anim/<name>.json: parameters,
// clips, and layers of states joined by transitions (the file format is in
// docs/animation-format.md). A graph is read-only once loaded; every Animator
// that names it shares one copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Json.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // state index in the layer, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    float duration = 0;                // cross-fade seconds
    float offset = 0;                  // normalized start time in the destination
    bool canTransitionToSelf = false;  // Any-state transitions only
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips; -1 = holds still
    float speed = 1;
    int speedParameter = -1;  // a float parameter that multiplies speed
    bool loop = false;
    std::vector<AnimationEvent> enterEvents;  // called when the state is entered
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // Any-state ones first, then file order
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    // The graph assets/anim/<name>.json, read once and cached; null (with the
    // reason in `error`) when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name, std::string* error = nullptr);
    // A graph from an already parsed document (tests, tools).
    static std::shared_ptr<const AnimatorController> FromJson(const Json& document, std::string name,
                                                              std::string& error);
    static void ClearCache();  // after graph files changed on disk

    int FindParameter(std::string_view parameterName) const;     // -1 when unknown
    int FindState(int layer, std::string_view stateName) const;  // -1 when unknown
    int FindClip(std::string_view clipName) const;               // -1 when unknown
    // Length in seconds of a state's clip (1 for a state without one).
    float StateLength(int layer, int state) const;
};

}  // namespace platform
