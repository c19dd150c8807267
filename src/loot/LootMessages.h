#pragma once
// The message feed at the edge of the HUD: pickup lines (an icon and "+$550"
// or "+1") and plain text lines, each copied from its template and added
// at the bottom. The feed stays anchored where its first line was while it
// grows.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class LootMessages : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> lootMessageTemplate;  // carries GUILootMessageCollector
    platform::Ref<platform::GameObject> textMessageTemplate;  // carries GUIMessageCollector
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Vec3 startPosition;
    float startHeight = 0;
    int count = 0;

    void Start() override;
    void Update() override;

    void ShowLootMessage(const std::string& text, const std::string& icon);
    void ShowTextMessage(const std::string& text, float time);

private:
    float Height() const;
};

}  // namespace game
