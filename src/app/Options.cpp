/*
 * Turns the command line into the Options that main reads before it sets up the engine, and holds
 * the help text. One pass goes left to right: switches set a flag, options with a value take the
 * next argument through a shared lambda, and numbers, the network and the clock are checked on the
 * spot. The first bad argument ends the pass with false and a message; what was read before it
 * stays in the caller's struct. Options are not weighed against each other here: main does that
 * later, for example running without a window when a script is given.
 */
#include "app/Options.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/DateTime.h"

namespace app {

// One string literal, so the pointer stays valid for the whole run and the caller frees nothing.
// The defaults are written out by hand: 0.0166667 stands for the 1.0 / 60.0 of fixedDt, and
// MenuScene repeats the scene default, so a change in the struct needs one here too.
const char* UsageText() {
    return "Usage: emberline [options]\n"
           "  --headless             no window: the same frame loop with a fixed frame time\n"
           "  --fixed-dt SECONDS     frame time of a headless run (default 0.0166667)\n"
           "  --frames N             stop after N frames\n"
           "  --scene NAME           first scene (default MenuScene)\n"
           "  --script FILE|-        run automation console commands from FILE or standard input\n"
           "  --store FILE           saved progress file (default $XDG_DATA_HOME/emberline/store.db)\n"
           "  --store-key SECRET     secret for the store's check entries (or EMBERLINE_STORE_KEY)\n"
           "  --seed N               seed of the random generator\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  device local time at start\n"
           "  --system-language NAME device language, a name in any case or an ISO 639-1 code (English/en,\n"
           "                         Russian/ru, Spanish/es, German/de, Portuguese/pt, Korean/ko,\n"
           "                         Japanese/ja, Chinese/zh)\n"
           "  --network lan|mobile|none  network reachability reported to the game\n"
           "  --balance-url URL      configuration server base address (default: none, no download)\n"
           "  --promo-url URL        promotion server base address (default: none, no page)\n"
           "  --java-bridge CLASSPATH  talk to the publisher's Java ad bridge in an embedded JVM\n"
           "                         (builds with the Java transport only; default: no Java side)\n"
           "  --screenshot FILE      write a PNG of the screen after the run's frames\n"
           "  --autoplay             let the bot play through the player's controls (a new player's\n"
           "                         first-launch tutorial too, unless --skip-tutorial)\n"
           "  --autoplay-report FILE the bot's figures per wave (wave, level, money, kills, deaths,\n"
           "                         frame cost) as JSON, rewritten after every wave\n"
           "  --autoplay-waves N     end the headless run once the bot has cleared N waves, then\n"
           "                         check the store against what it saw (exit 1 when it differs)\n"
           "  --skip-tutorial        count the first-launch tutorial as done in this store\n"
           "  --no-status            no live status line on stderr\n"
           "  --check-assets         check every scene and prefab and every name the code looks up\n"
           "                         in them, print what is wrong and exit (1 when anything is)\n"
           "  --verbose              debug log lines\n"
           "  --help                 this text\n";
}

// Fields without an option keep what the caller put in them, and a repeated option overwrites its
// earlier value. --help does not stop the pass, so a bad option after it still fails.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own index, so the value is not read again as an option: with --frames
        // 10 --verbose, i goes from 1 to 2 here and the loop continues at 3. The value may begin
        // with a dash, which --script - relies on.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--skip-tutorial")
            o.skipTutorial = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--no-status")
            o.statusLine = false;
        else if (a == "--check-assets")
            o.checkAssets = true;
        else if (a == "--store") {
            if (!value(o.store)) return false;
        } else if (a == "--store-key") {
            if (!value(o.storeKey)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--system-language") {
            if (!value(o.systemLanguage)) return false;
        } else if (a == "--balance-url") {
            if (!value(o.balanceUrl)) return false;
        } else if (a == "--promo-url") {
            if (!value(o.promoUrl)) return false;
        } else if (a == "--java-bridge") {
            if (!value(o.javaBridge)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--autoplay-report") {
            if (!value(o.autoplayReport)) return false;
        } else if (a == "--autoplay-waves") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // *end catches trailing text such as 12x; an empty value leaves *end at zero and needs
            // its own test. A number too big for long comes back as the largest long and fails the
            // upper bound, which also keeps the cast to int exact.
            if (v.empty() || *end || n < 1 || n > 1000000) {
                error = "--autoplay-waves takes a whole number from 1";
                return false;
            }
            o.autoplayWaves = static_cast<int>(n);
        } else if (a == "--network") {
            if (!value(o.network)) return false;
            if (o.network != "lan" && o.network != "mobile" && o.network != "none") {
                error = "--network takes lan, mobile or none";
                return false;
            }
        } else if (a == "--clock") {
            if (!value(o.clock)) return false;
            platform::DateTime t;
            // Only tests the format: t is dropped and the text itself is kept in the options.
            if (!platform::DateTime::TryParseIso(o.clock, t)) {
                error = "--clock takes YYYY-MM-DDTHH:MM:SS";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) {
                error = "--seed takes a whole number";
                return false;
            }
            // Setting the optional makes seed 0 different from no seed given.
            o.seed = s;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. 1 is allowed, 0 is not.
            if (v.empty() || *end || !(d > 0 && d <= 1)) {
                error = "--fixed-dt takes seconds between 0 and 1";
                return false;
            }
            o.fixedDt = d;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            long long n = std::strtoll(v.c_str(), &end, 10);
            // Zero is a real limit; negative numbers are refused because -1 in the field means no
            // limit.
            if (v.empty() || *end || n < 0) {
                error = "--frames takes a whole number";
                return false;
            }
            o.frames = n;
        } else {
            // Names must match whole, so --frames=10 and stray words end here as well.
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
