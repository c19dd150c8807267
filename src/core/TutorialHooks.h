#pragma once
// The main tutorial's hooks for the shops, the level map and the level
// trigger. The tutorial director comes with a later part of the game, so it
// is reached by name; every hook is skipped while a scene has none.
#include "platform/core/LateBound.h"

namespace game::tutorial {

inline platform::LateBound Find() { return platform::LateBound::FindByType("TutorialManager"); }

// The main tutorial runs.
inline bool Running(const platform::LateBound& director) {
    return director.IsPresent() && director.ReadBool("IsTutorial");
}

// The main tutorial runs at `stage`.
inline bool RunningAt(const platform::LateBound& director, int stage) {
    return Running(director) && director.ReadInt("TutorialStage") == stage;
}

// Moves the main tutorial on when it stands at `stage`.
inline void AdvanceAt(const platform::LateBound& director, int stage) {
    if (RunningAt(director, stage)) director.Call("NextTutorialStage");
}

}  // namespace game::tutorial
