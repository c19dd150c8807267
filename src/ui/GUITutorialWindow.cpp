/*
 * ShowWindow starts a clock, connects the OK button and requests an interstitial; the window then
 * ends through the button or through the timeout in Update. Both lead to CloseWindow, which
 * advances the waiting tutorials but does not switch the window object off.
 */
#include "ui/GUITutorialWindow.h"

#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "services/OrloSdk.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void GUITutorialWindow::ShowWindow() {
    tutorialManager = FindObjectOfType<TutorialManager>();
    isShow = true;
    time = Time::time();
    if (Button* ok = okButton.Get()) {
        // The window is shown many times with the same button, and leftover listeners would
        // advance the tutorial several times per click.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([self = Ref<GUITutorialWindow>(this)] {
            if (GUITutorialWindow* w = self.Get()) w->CloseWindow();
            Orlo::Sdk::hideBanner();
            Orlo::Sdk::hideInter();
            Orlo::Sdk::clickBtnToAd();
        });
    }
    Orlo::Sdk::showInter([](Orlo::AdState state) {
        if (state == Orlo::AdState::CLOSE || state == Orlo::AdState::ERROR) Orlo::Sdk::showBanner();
    });
}

void GUITutorialWindow::Update() {
    // CloseWindow clears isShow, so the timeout fires once per showing.
    if (isShow && Time::time() - time > kAutoCloseSeconds) CloseWindow();
}

void GUITutorialWindow::CloseWindow() {
    // The flag is cleared even when there is no tutorial manager to advance.
    isShow = false;
    TutorialManager* director = tutorialManager.Get();
    if (!director) return;
    // Each tutorial that waits on this window goes on, independently.
    const int main = director->TutorialStage();
    // Only the listed stages wait for this window; at main stage 3 closing it changes nothing.
    // With main stage 6 and plank stage 1 both active, each moves on by one call.
    if (director->IsTutorial() && (main == 1 || main == 2 || main == 6 || main == 10 || main == 15))
        director->NextTutorialStage();
    const int secret = director->SecretTutorialStage();
    if (director->IsSecretTutorial() && (secret == 1 || secret == 3)) director->NextSecretTutorialStage();
    if (director->IsPlankTutorial() && director->PlankTutorialStage() == 1) director->NextPlankTutorialStage();
    if (director->IsCarTutorial() && director->CarTutorialStage() == 1) director->NextCarTutorialStage();
}

EMBERLINE_REGISTER(GUITutorialWindow, platform::Behaviour) {
    t.Field("okButton", &GUITutorialWindow::okButton)
        .Field("isShow", &GUITutorialWindow::isShow)
        .Field("time", &GUITutorialWindow::time)
        .Field("tutorialManager", &GUITutorialWindow::tutorialManager)
        .Method("ShowWindow", &GUITutorialWindow::ShowWindow)
        .Method("CloseWindow", &GUITutorialWindow::CloseWindow);
}

}  // namespace game
