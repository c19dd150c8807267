/*
 * Shows the local scores of one board as a list of rows copied from a template. Enabling the
 * component registers a callback with the leaderboard service, and that callback leads to Open,
 * which fills the texts, rebuilds the rows and makes the widget group visible. Close only hides
 * the group again, so the rows and shownBoard stay as they were until the next Open.
 */
#include "ui/LeaderboardWindow.h"

#include "localization/MultiLanguages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Leaderboard.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

namespace {
void SetText(GameObject* row, const char* child, const std::string& value) {
    if (GameObject* o = row->FindChild(child))
        if (Text* t = o->GetComponent<Text>()) t->text = value;
}
}  // namespace

void LeaderboardWindow::OnEnable() {
    // The callback is kept by the service, so it holds a Ref and checks it on each call instead of
    // keeping a bare this.
    Ref<LeaderboardWindow> self(this);
    Leaderboard::SetScreen([self](const std::string& board) {
        if (LeaderboardWindow* w = self.Get()) w->Open(board);
    });
}

void LeaderboardWindow::OnDisable() { Leaderboard::SetScreen(nullptr); }

void LeaderboardWindow::Open(const std::string& board) {
    shownBoard = board;
    if (Text* t = titleText.Get()) t->text = MultiLanguages::LEADERBOARD_WINDOW_TITLE();
    if (Text* t = closeText.Get()) t->text = MultiLanguages::CLOSE();
    // The list is rebuilt, never patched.
    if (Transform* c = rowContainer.Get())
        for (int i = 0; i < c->childCount(); ++i) Destroy(c->GetChild(i)->gameObject());
    const std::vector<int> scores = Leaderboard::TopScores(board);
    rowCount_ = 0;
    // Without a template or a container no row is built and rowCount_ stays 0.
    if (GameObject* templ = rowTemplate.Get(); templ && rowContainer) {
        for (size_t i = 0; i < scores.size(); ++i) {
            GameObject* row = Instantiate(*templ, rowContainer.Get());
            // Ranks count from 1 while the index counts from 0: scores 900 and 400 become Row_1
            // with "1." and Row_2 with "2.".
            row->name = "Row_" + std::to_string(i + 1);
            SetText(row, "Rank", std::to_string(i + 1) + ".");
            SetText(row, "Score", std::to_string(scores[i]));
            // The template is inactive, so its copy has to be switched on, here once its texts are
            // filled.
            row->SetActive(true);
            ++rowCount_;
        }
    }
    // This follows the scores, not rowCount_, and clears the text left by an earlier empty board.
    if (Text* t = emptyText.Get()) t->text = scores.empty() ? MultiLanguages::LEADERBOARD_WINDOW_EMPTY() : "";
    if (WidgetGroup* g = window.Get()) {
        g->SetAlpha(1);
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void LeaderboardWindow::Close() {
    if (WidgetGroup* g = window.Get()) {
        g->SetAlpha(0);
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

// Openness is read from the widget group itself, so there is no separate flag to keep in step with
// Open and Close.
bool LeaderboardWindow::IsOpen() const {
    const WidgetGroup* g = window.Get();
    return g && g->alpha() > 0 && g->blocksRaycasts;
}

int LeaderboardWindow::RowCount() const { return rowCount_; }

EMBERLINE_REGISTER(LeaderboardWindow, platform::Behaviour) {
    t.Field("window", &LeaderboardWindow::window)
        .Field("titleText", &LeaderboardWindow::titleText)
        .Field("emptyText", &LeaderboardWindow::emptyText)
        .Field("closeText", &LeaderboardWindow::closeText)
        .Field("rowContainer", &LeaderboardWindow::rowContainer)
        .Field("rowTemplate", &LeaderboardWindow::rowTemplate)
        .Field("shownBoard", &LeaderboardWindow::shownBoard)
        .Property("IsOpen", &LeaderboardWindow::IsOpen)
        .Property("RowCount", &LeaderboardWindow::RowCount)
        .Method("Open", &LeaderboardWindow::Open)
        .Method("Close", &LeaderboardWindow::Close);
}

}  // namespace game
