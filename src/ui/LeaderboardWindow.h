#pragma once
// The menu's leaderboard window: the desktop has no platform leaderboard, so
// the services kit shows its board here, the local best scores listed best
// first. While it is enabled it is the kit's board screen.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
class Transform;
class WidgetGroup;
}  // namespace platform

namespace game {

class LeaderboardWindow : public platform::Behaviour {
public:
    platform::Ref<platform::WidgetGroup> window;  // shown 1/true/true, hidden 0/false/false
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> emptyText;          // shown when the board has no score
    platform::Ref<platform::Text> closeText;          // the close button's label
    platform::Ref<platform::Transform> rowContainer;  // rows are rebuilt under it
    platform::Ref<platform::GameObject> rowTemplate;  // an inactive row with the texts "Rank" and "Score"
    std::string shownBoard;                           // the board last shown

    void OnEnable() override;
    void OnDisable() override;

    void Open(const std::string& board);
    void Close();
    bool IsOpen() const;
    int RowCount() const;  // rows of the last Open

private:
    int rowCount_ = 0;
};

}  // namespace game
