#pragma once
// The skins window's list: one row for every skin of every weapon, weapon by
// weapon and skin by skin, made when the window first opens.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class GameplayManager;
class SkinManager;

class GUISkinsShop : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> content;    // receives the rows
    platform::Ref<platform::GameObject> skinItem;  // row template (GUISkinsCollector)
    platform::Ref<SkinManager> skinManager;
    platform::Ref<GameplayManager> gameManager;

    void OnEnable() override;
    void Start() override;
};

}  // namespace game
