#pragma once
// Command-line options of the emberline program.
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string store;     // empty: the default per-user store
    std::string storeKey;  // secret of the store's check entries (else EMBERLINE_STORE_KEY, else a key file)
    std::optional<unsigned long long> seed;
    double fixedDt = 1.0 / 60.0;  // headless frame time
    std::string clock;            // device local time at start, YYYY-MM-DDTHH:MM:SS
    std::string script;           // console script file, or "-" for standard input
    long long frames = -1;        // stop after this many frames (-1: no limit)
    std::string scene = "MenuScene";
    std::string systemLanguage;  // device language name, e.g. "Russian"
    std::string network;         // lan | mobile | none
    std::string balanceUrl;
    std::string promoUrl;
    std::string javaBridge;  // class path of the publisher's bridge: an embedded JVM answers the ads
    std::string screenshot;
    bool autoplay = false;
    std::string autoplayReport;  // the bot's figures per wave as JSON (empty: none)
    int autoplayWaves = -1;      // the headless run ends once the bot has cleared this many waves (-1: no limit)
    bool skipTutorial = false;   // the first-launch tutorial counts as done (bot, tests)
    bool verbose = false;
    bool statusLine = true;    // live status line on stderr for long headless runs
    bool checkAssets = false;  // validate the shipped scenes and prefabs, then exit
};

// Parses argv; false with a message in `error` for a bad option or value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

}  // namespace app
