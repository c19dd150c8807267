/*
 * Adds message lines as children of the feed and keeps the stack in place as it grows. The two
 * Show methods copy a template, fill in its collector and switch the line on; Update then shifts
 * the whole feed by its height.
 */
#include "loot/LootMessages.h"

#include "loot/GUILootMessageCollector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIMessageCollector.h"

using namespace platform;

namespace game {

void LootMessages::Start() {
    rectTransform = GetComponent<RectTransform>();
    startPosition = transform()->localPosition();
    count = 0;
}

float LootMessages::Height() const {
    RectTransform* r = rectTransform.Get();
    return r ? r->size().y : 0.0f;
}

void LootMessages::Update() {
    // Only lines that are still alive count; a destroyed line leaves at the frame's end.
    int lines = 0;
    // Counted from the children each frame, since count goes up with each message and is not
    // lowered here when a line goes.
    for (Transform* child : transform()->children())
        if (!child->gameObject()->IsPendingDestroy()) ++lines;
    if (lines == 0) return;
    const float height = Height();
    // A single line sets the reference height, which makes the shift below zero and puts the feed
    // back at startPosition.
    if (lines == 1) startHeight = height;
    Vec3 p = transform()->localPosition();
    p.y = startPosition.y + (height - startHeight) * 0.5f;
    transform()->SetLocalPosition(p);
}

void LootMessages::ShowLootMessage(const std::string& text, const std::string& icon) {
    GameObject* tpl = lootMessageTemplate.Get();
    if (!tpl) return;
    GameObject* line = Instantiate(*tpl, Vec3{0, 0, 0}, Quat::Identity(), transform());
    if (auto* c = line->GetComponent<GUILootMessageCollector>()) {
        // The fields must be set before the line starts, as its Start copies them into the widgets
        // once.
        c->lootCount = text;
        c->lootImage = icon;
    }
    line->SetActive(true);  // templates wait switched off; their lines start on the next frame
    ++count;
}

void LootMessages::ShowTextMessage(const std::string& text, float time) {
    GameObject* tpl = textMessageTemplate.Get();
    if (!tpl) return;
    GameObject* line = Instantiate(*tpl, Vec3{0, 0, 0}, Quat::Identity(), transform());
    if (auto* c = line->GetComponent<GUIMessageCollector>()) {
        c->message = text;
        c->hideTime = time;
    }
    line->SetActive(true);
    // Counts both kinds of message together.
    ++count;
}

EMBERLINE_REGISTER(LootMessages, platform::Behaviour) {
    t.Field("lootMessageTemplate", &LootMessages::lootMessageTemplate)
        .Field("textMessageTemplate", &LootMessages::textMessageTemplate)
        .Field("rectTransform", &LootMessages::rectTransform)
        .Field("startPosition", &LootMessages::startPosition)
        .Field("startHeight", &LootMessages::startHeight)
        .Field("count", &LootMessages::count)
        .Method("ShowLootMessage", &LootMessages::ShowLootMessage)
        .Method("ShowTextMessage", &LootMessages::ShowTextMessage);
}

}  // namespace game
