/*
 * The button keeps no clock of its own: LateUpdate asks the timer service for the remaining time,
 * shows the group and refreshes the label. GUIManager supplies the owner and action name that
 * identify the timer, and until it does the time reads as -1.
 */
#include "ui/GUIOfferButton.h"

#include <cmath>
#include <cstdio>

#include "localization/MultiLanguages.h"
#include "platform/core/Component.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

std::string GUIOfferButton::FormatRemaining(float seconds) {
    const long total = static_cast<long>(seconds);
    char buf[16];
    // Whole days are dropped: 90061 s is 25 h 1 min 1 s and gives "01:01:01".
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return buf;
}

void GUIOfferButton::Awake() {
    SwitchGroup(false);
    if (isAction) text = MultiLanguages::ACTION();
    // If both flags are set, the sale word wins.
    if (isSale) text = MultiLanguages::SALE();
}

float GUIOfferButton::Remaining() const {
    Component* owner = currentActionOwner.Get();
    // A negative result means no timer; zero still counts as running.
    if (!owner || currentAction.empty()) return -1;
    return Timers::Instance().Remaining(owner, currentAction);
}

void GUIOfferButton::OnEnable() {
    if (Remaining() >= 0) SwitchGroup(true);
}

void GUIOfferButton::OnDisable() { SwitchGroup(false); }

void GUIOfferButton::LateUpdate() {
    timer = Remaining();
    if (timer < 0) return;
    SwitchGroup(true);
    // The label changes once a second; rebuild it only then.
    const int second = static_cast<int>(timer);
    if (second != shownSecond_) {
        shownSecond_ = second;
        label_ = text + " " + FormatRemaining(timer);
    }
    // Comparing with the widget itself also restores the label if something else has changed its
    // text.
    if (Text* t = timerText.Get(); t && t->text != label_) t->text = label_;
}

void GUIOfferButton::SwitchGroup(bool on) {
    WidgetGroup* g = offerButtonCanvas.Get();
    // The interactable flag doubles as the record of the current state, so repeated calls from
    // LateUpdate cost nothing.
    if (!g || g->interactable == on) return;
    g->SetAlpha(on ? 1.0f : 0.0f);
    g->interactable = on;
    g->blocksRaycasts = on;
}

EMBERLINE_REGISTER(GUIOfferButton, platform::Behaviour) {
    t.Field("timerText", &GUIOfferButton::timerText)
        .Field("offerButtonCanvas", &GUIOfferButton::offerButtonCanvas)
        .Field("currentActionOwner", &GUIOfferButton::currentActionOwner)
        .Field("currentAction", &GUIOfferButton::currentAction)
        .Field("isAction", &GUIOfferButton::isAction)
        .Field("isSale", &GUIOfferButton::isSale)
        .Field("timer", &GUIOfferButton::timer)
        .Field("text", &GUIOfferButton::text);
}

}  // namespace game
