/*
 * Guards the calls into the main tutorial: AdvanceAt asks RunningAt, which asks Running, so a null
 * director or a tutorial that is not running ends the chain before the stage is read.
 */
#include "core/TutorialHooks.h"

#include "platform/core/Find.h"
#include "ui/TutorialManager.h"

namespace game::tutorial {

TutorialManager* Find() { return platform::FindObjectOfType<TutorialManager>(); }

bool Running(const platform::Ref<TutorialManager>& director) {
    const TutorialManager* d = director.Get();
    return d && d->IsTutorial();
}

bool RunningAt(const platform::Ref<TutorialManager>& director, int stage) {
    return Running(director) && director->TutorialStage() == stage;
}

void AdvanceAt(const platform::Ref<TutorialManager>& director, int stage) {
    if (RunningAt(director, stage)) director->NextTutorialStage();
}

}  // namespace game::tutorial
