/*
 * Gives store tests an empty folder on disk, helpers that read and write whole files as raw bytes,
 * and a catcher that takes over the log sink for as long as it lives.
 */
#pragma once
// A scratch folder per test and a log catcher for the store's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// A fresh, empty folder named after the running test.
inline std::string FreshTestDir() {
    // Null when no test is running, so call this only from a test or its `SetUp`.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("store-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    // Parameterized tests have slashes in their names, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path dir = std::filesystem::path(EMBERLINE_TEST_TMP) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects log lines while it lives.
class LogCatcher {
public:
    LogCatcher() {
        // The sink captures `this`, so the catcher must stay where it was built. Nested catchers
        // must end in reverse order, since each restores the sink it replaced.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCatcher() { Log::SetSink(previous_); }
    std::vector<std::string> At(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    Log::Sink previous_;
};

}  // namespace platform
