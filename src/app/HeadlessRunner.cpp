#include "app/HeadlessRunner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AutoPlay.h"
#include "app/Console.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace platform;

namespace app {
namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

// A live line on stderr for long runs: rewritten in place on a terminal,
// one line every ten seconds otherwise.
class StatusLine {
public:
    explicit StatusLine(bool enabled) : enabled_(enabled), tty_(isatty(STDERR_FILENO) != 0) {}
    void Tick() {
        if (!enabled_) return;
        auto now = std::chrono::steady_clock::now();
        const double interval = tty_ ? 0.5 : 10.0;
        if (std::chrono::duration<double>(now - last_).count() < interval) return;
        const double wall = std::chrono::duration<double>(now - start_).count();
        if (wall < 2.0) return;  // short runs stay quiet
        last_ = now;
        char game[96] = "";
        if (auto* gm = FindObjectOfType<game::GameplayManager>())
            std::snprintf(game, sizeof game, "  level %d  wave %d  zombies %d  kills %d  $%d", gm->currentLevel,
                          gm->currentWave, gm->GetZombieCount(), gm->killCount, gm->playerMoney);
        // The bot's own figures: its deaths, what it did, and what a frame costs.
        const std::string bot = CurrentAutoPlay() ? CurrentAutoPlay()->report().StatusText() : std::string();
        std::fprintf(stderr, "%s[status] frame %lld  game %.1f s  scene %s%s%s  %.0f frames/s%s", tty_ ? "\r" : "",
                     static_cast<long long>(Time::frameCount()), Time::timeAsDouble(),
                     SceneManager::Instance().activeScene()->name().c_str(), game, bot.c_str(),
                     Time::frameCount() / wall, tty_ ? "   " : "\n");
        shown_ = true;
    }
    ~StatusLine() {
        if (shown_ && tty_) std::fprintf(stderr, "\n");
    }

private:
    bool enabled_, tty_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
};

// "cleared at 95 s", "stopped at stage 7", or "done before" (a store past it).
std::string TutorialText(const AutoPlayReport& r) {
    char text[64];
    if (r.tutorialCleared())
        std::snprintf(text, sizeof text, "cleared at %.0f s", r.tutorialSeconds());
    else if (r.tutorialSeen())
        std::snprintf(text, sizeof text, "stopped at stage %d", r.tutorialStage());
    else
        std::snprintf(text, sizeof text, "%s",
                      game::GameStore::GetBool(game::keys::NeedTutorial) ? "not reached" : "done before");
    return text;
}

// The run's last line on stderr: how far the frames got and where the game
// stands (from the game scene when it is up, else from the saved progress).
void PrintSummary(long long frames, double wallSeconds) {
    int wave = game::GameStore::GetInt(game::keys::CurrentWave);
    int level = game::GameStore::GetInt(game::keys::CurrentLevel);
    int kills = game::GameStore::GetInt(game::keys::KillCount);
    int money = game::GameStore::GetInt(game::keys::PlayerMoney);
    if (auto* gm = FindObjectOfType<game::GameplayManager>()) {
        wave = gm->currentWave;
        level = gm->currentLevel;
        kills = gm->killCount;
        money = gm->playerMoney;
    }
    const double gameSeconds = Time::timeAsDouble();
    // What the bot did: planks nailed, things bought, waves cleared, and how
    // the first-launch tutorial went.
    std::string bot;
    if (const AutoPlay* player = CurrentAutoPlay()) {
        const AutoPlayReport& r = player->report();
        bot = "  planks " + std::to_string(r.planks()) + "  bought " + std::to_string(r.purchases()) +
              "  weapons bought " + std::to_string(r.weaponsGained()) + "  waves cleared " +
              std::to_string(r.wavesCleared()) +
              (r.wavesAskedFor() >= 0 ? " of " + std::to_string(r.wavesAskedFor()) : std::string()) + "  tutorial " +
              TutorialText(r);
    }
    std::fprintf(stderr,
                 "[summary] frames %lld  game %.1f s  real time x%.1f  wave %d  level %d  kills %d  money %d  "
                 "deaths %d%s\n",
                 frames, gameSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, wave, level, kills, money,
                 game::GameplayManager::deathsThisRun, bot.c_str());
}

// The end of a bot run: when it stopped at the end of the waves it was asked
// for, the store must hold what it saw then; the figures go to the report.
int FinishAutoPlay(AutoPlay& bot) {
    AutoPlayReport& report = bot.report();
    int code = 0;
    if (report.Finished()) {
        bot.LastLook();
        const std::vector<std::string> wrong = report.VerifyStore();
        report.storeCheck = {{"verified", wrong.empty()}, {"problems", wrong}};
        for (const std::string& w : wrong) std::fprintf(stderr, "emberline: store check: %s\n", w.c_str());
        if (!wrong.empty()) code = 1;
    }
    std::string error;
    if (!report.Write(error)) {
        std::fprintf(stderr, "emberline: %s\n", error.c_str());
        code = 1;
    }
    return code;
}
}  // namespace

int RunHeadless(const Options& o) {
    const auto started = std::chrono::steady_clock::now();
    struct Summary {
        const long long& frames;
        std::chrono::steady_clock::time_point started;
        ~Summary() {
            PrintSummary(frames, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    };
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const float dt = static_cast<float>(o.fixedDt);
    long long frames = 0;
    const Summary summary{frames, started};  // after the status line's last words
    StatusLine status(o.statusLine);
    auto step = [&] {
        FrameLoop::Instance().Step(dt);
        ++frames;
        status.Tick();
    };

    if (!o.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (o.script != "-") {
            file.open(o.script);
            if (!file) {
                Log::Error("cannot read the script " + o.script);
                return 2;
            }
            in = &file;
        }
        Console::RegisterBuiltins();
        Console console(step, dt);
        std::string line;
        while (!gStop && !console.QuitRequested() && std::getline(*in, line)) {
            Json answer = console.Execute(line);
            if (answer.is_null()) continue;
            std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        }
        return 0;
    }

    AutoPlay* bot = CurrentAutoPlay();
    while (!gStop && (o.frames < 0 || frames < o.frames) && !(bot && bot->report().Finished())) step();
    return bot ? FinishAutoPlay(*bot) : 0;
}

}  // namespace app
