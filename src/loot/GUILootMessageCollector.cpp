/*
 * Shows one pickup line and removes it again: Start copies the text and sprite set by the feed
 * into the widgets and notes the time, and FixedUpdate fades the line and destroys it.
 */
#include "loot/GUILootMessageCollector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

namespace {
constexpr float kShownSeconds = 2;
}

void GUILootMessageCollector::Start() {
    transform()->SetLocalScale({1, 1, 1});
    canvas = GetComponent<WidgetGroup>();
    time = Time::time();
    if (Image* i = lootIcon.Get()) i->sprite = lootImage;
    if (Text* t = lootText.Get()) t->text = lootCount;
}

void GUILootMessageCollector::FixedUpdate() {
    WidgetGroup* g = canvas.Get();
    if (!g || gameObject()->IsPendingDestroy()) return;
    // Each step takes off the time passed, so an alpha of 1 needs about one second to reach 0.
    if (Time::time() - time > kShownSeconds && g->alpha() > 0) g->SetAlpha(g->alpha() - Time::deltaTime());
    // The exact comparison needs SetAlpha to stop at 0, since a negative alpha would not match.
    if (g->alpha() == 0) Destroy(gameObject());
}

EMBERLINE_REGISTER(GUILootMessageCollector, platform::Behaviour) {
    t.Field("lootIcon", &GUILootMessageCollector::lootIcon)
        .Field("lootText", &GUILootMessageCollector::lootText)
        .Field("lootCount", &GUILootMessageCollector::lootCount)
        .Field("lootImage", &GUILootMessageCollector::lootImage)
        .Field("canvas", &GUILootMessageCollector::canvas)
        .Field("time", &GUILootMessageCollector::time);
}

}  // namespace game
