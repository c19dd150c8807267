/*
 * Start copies the message into the text widget once and notes the time; FixedUpdate then waits,
 * lowers the alpha and destroys the object.
 */
#include "ui/GUIMessageCollector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

void GUIMessageCollector::Start() {
    transform()->SetLocalScale({1, 1, 1});
    canvas = GetComponent<WidgetGroup>();
    time = Time::time();
    if (Text* t = messageText.Get()) t->text = message;
}

void GUIMessageCollector::FixedUpdate() {
    WidgetGroup* g = canvas.Get();
    // Destruction may still be pending on the next step, and this keeps Destroy from being called
    // twice.
    if (!g || gameObject()->IsPendingDestroy()) return;
    // Alpha falls by 1 per second, so a line at full alpha with hideTime 5 is gone after about 6
    // s.
    if (Time::time() - time > hideTime && g->alpha() > 0) g->SetAlpha(g->alpha() - Time::deltaTime());
    if (g->alpha() == 0) Destroy(gameObject());
}

EMBERLINE_REGISTER(GUIMessageCollector, platform::Behaviour) {
    t.Field("messageText", &GUIMessageCollector::messageText)
        .Field("message", &GUIMessageCollector::message)
        .Field("hideTime", &GUIMessageCollector::hideTime)
        .Field("textMessage", &GUIMessageCollector::textMessage)
        .Field("canvas", &GUIMessageCollector::canvas)
        .Field("time", &GUIMessageCollector::time);
}

}  // namespace game
