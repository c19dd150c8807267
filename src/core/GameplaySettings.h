#pragma once
// First-run defaults and the one load of the balance tables per run, in the
// menu scene. The first instance lives for the whole run; the copies that
// come with every later load of the menu scene remove themselves.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class Text;
class WidgetGroup;
}  // namespace platform

namespace game {

class GameplaySettings : public platform::Behaviour {
public:
    platform::Ref<platform::WidgetGroup> messageWindow;  // "MessageWindow"
    platform::Ref<platform::Text> messageWindowText;     // "MessageWindowText"
    platform::Ref<platform::Button> startButton;         // "ButtonStart"
    static inline bool _isInitialized = false;           // one instance did its first-start work this run
    static inline bool _runPrepared = false;             // PrepareRun ran this run …
    static inline bool _tablesLoaded = false;            // … and the balance tables loaded

    void Start() override;
    // The first start's work of a run: seeds the first-run defaults and loads
    // the balance tables, once per run whichever scene asks first (the menu,
    // or the program when it starts in another scene). False when the tables
    // could not be had.
    static bool PrepareRun();
    void InitSettings();
    void InitWindows();
    void OpenMessageWindow(const std::string& text);
    void CloseMessageWindow();

private:
    // Without tables the menu says so and keeps the game closed for this run.
    void ReportTables(bool loaded);
    static void SeedDefaults();
    platform::Routine FinishSettingsWhenDownloaded();
    void FinishSettings();
};

}  // namespace game
