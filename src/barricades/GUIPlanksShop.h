#pragma once
// The plank shop window's list: one row per plank kind, in list order, made
// from the row template under the list's container.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

namespace game {

class GameplayManager;
class PlankManager;

class GUIPlanksShop : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> content;  // receives the rows
    platform::Ref<platform::GameObject> plankItem;   // the row template
    platform::Ref<PlankManager> plankManager;
    platform::Ref<GameplayManager> gameManager;

    void OnEnable() override;
    void Start() override;
};

}  // namespace game
