/*
 * A coroutine sets the pace and Update does the work: Start looks up the target and launches
 * Sequence, which only switches textAppears and textFly on and off, and Update reads those flags
 * to change the alpha and the position. The fade-in lasts 1 s and the flight 0.5 s, after which
 * the object destroys itself.
 */
#include "ui/FlyText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kTutorialMessage = "TutorialMessage";
}

void FlyText::Start() {
    flyToText = GameObject::Find(objectName);
    if (GameObject* target = flyToText.Get()) tutorialMessage = target->GetComponent<Text>();
    StartCoroutine(Sequence());
}

Routine FlyText::Sequence() {
    const bool intoTutorial = objectName == kTutorialMessage;
    if (intoTutorial)
        if (Text* t = tutorialMessage.Get()) t->SetEnabled(false);
    // The fade-in adds to the current alpha, so it has to begin from zero.
    if (WidgetGroup* g = GetComponent<WidgetGroup>()) g->SetAlpha(0);
    textAppears = true;
    co_await WaitForSeconds{1.0f};
    textAppears = false;
    textFly = true;
    co_await WaitForSeconds{0.5f};
    textFly = false;
    if (intoTutorial) {
        if (Text* t = tutorialMessage.Get()) {
            t->SetEnabled(true);
            if (Text* own = GetComponent<Text>()) t->text = own->text;
        }
    }
    Destroy(gameObject());
}

void FlyText::Update() {
    // Without needAlpha the configured delta is overwritten with 3 on every frame.
    if (!needAlpha) delta = 3;
    const float dt = Time::deltaTime();
    WidgetGroup* g = GetComponent<WidgetGroup>();
    if (textAppears && g) g->SetAlpha(g->alpha() + delta * dt);
    if (textFly) {
        if (GameObject* target = flyToText.Get()) {
            const Vec3 from = transform()->localPosition();
            const Vec3 to = target->transform()->localPosition();
            // Each step covers a share of the distance still left, so the flight slows near the
            // target: delta 4 and dt 0.02 give 8 percent.
            transform()->SetLocalPosition(Lerp(from, to, Clamp01(delta * dt)));
        }
        if (g) g->SetAlpha(g->alpha() - dt);
    }
}

EMBERLINE_REGISTER(FlyText, platform::Behaviour) {
    t.Field("objectName", &FlyText::objectName)
        .Field("needAlpha", &FlyText::needAlpha)
        .Field("textFly", &FlyText::textFly)
        .Field("textAppears", &FlyText::textAppears)
        .Field("delta", &FlyText::delta)
        .Field("flyToText", &FlyText::flyToText)
        .Field("tutorialMessage", &FlyText::tutorialMessage);
}

}  // namespace game
