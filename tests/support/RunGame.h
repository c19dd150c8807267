#pragma once
// Runs the real emberline program headless with a console script and reads
// back its JSON answers, one per command.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct GameRun {
    int exitCode = -1;
    std::vector<platform::Json> answers;
    std::string stdoutText;
};

inline std::string TestTempPath(const std::string& name) {
    return std::string(EMBERLINE_TEST_TMP) + "/" + std::to_string(::getpid()) + "-" + name;
}

// `assets` (optional) replaces the shipped asset folder for this run.
inline GameRun RunGame(const std::string& args, const std::string& script, const std::string& assets = "") {
    const std::string scriptPath = TestTempPath("script.txt");
    std::ofstream(scriptPath) << script;
    const std::string env = assets.empty() ? "" : "EMBERLINE_ASSETS='" + assets + "' ";
    const std::string cmd = env + std::string(EMBERLINE_BINARY) + " --headless --no-status " + args + " --script " +
                            scriptPath + " 2>/dev/null";
    GameRun run;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) run.stdoutText += buf;
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.stdoutText);
    std::string line;
    while (std::getline(lines, line)) {
        try {
            run.answers.push_back(platform::Json::parse(line));
        } catch (...) {
            run.answers.push_back(platform::Json{{"unparsable", line}});
        }
    }
    return run;
}

// A test of the real program with a store file of its own, removed before
// and after; `Args()` are the options every such run shares.
class GameRunTest : public ::testing::Test {
protected:
    explicit GameRunTest(const std::string& storeName) : store(TestTempPath(storeName)) {}
    void SetUp() override { RemoveStore(); }
    void TearDown() override { RemoveStore(); }
    void RemoveStore() const {
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::filesystem::remove(store + suffix);
    }
    // A player who has already seen the first-launch tutorial, unless `newPlayer`.
    std::string Args() const {
        return "--store " + store + " --network none --seed 7" + (newPlayer ? "" : " --skip-tutorial");
    }
    // Answer i of a run, or a failed answer when the run gave fewer.
    static const platform::Json& Answer(const GameRun& run, size_t i) {
        static const platform::Json missing = platform::Json{{"ok", false}, {"error", "no answer"}};
        return i < run.answers.size() ? run.answers[i] : missing;
    }
    const std::string store;
    bool newPlayer = false;
};
