#pragma once
// The level map's content: one tile per combat level, in map order (serial
// numbers 1 …), made once per scene; each tile refreshes itself whenever the
// map opens.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace game {

class GameplayManager;
class GUIManager;

class GUILevelMap : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> content;    // parent of the tiles
    platform::Ref<platform::GameObject> levelItem;  // tile template (GUILevelItemCollector)
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<GUIManager> guiManager;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    std::vector<int> TileLevels() const;  // level index of each tile, in order
};

}  // namespace game
