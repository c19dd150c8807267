#pragma once
// The main tutorial's hooks for the shops, the level map and the level
// triggers: "advance at stage s" moves the tutorial on only when it runs and
// stands at s. A scene without a director (a test's) skips them all.
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

namespace tutorial {

TutorialManager* Find();

// The main tutorial runs.
bool Running(const platform::Ref<TutorialManager>& director);

// The main tutorial runs at `stage`.
bool RunningAt(const platform::Ref<TutorialManager>& director, int stage);

// Moves the main tutorial on when it stands at `stage`.
void AdvanceAt(const platform::Ref<TutorialManager>& director, int stage);

}  // namespace tutorial
}  // namespace game
