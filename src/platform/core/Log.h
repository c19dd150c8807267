#pragma once
// The engine's log: one line per message on stderr (never stdout, which the
// automation console owns). Tests can capture lines through a sink.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);    // development chatter, hidden unless verbose
    static void Info(std::string_view message);     // normal progress lines
    static void Warning(std::string_view message);  // something unexpected, the game goes on
    static void Error(std::string_view message);    // something failed; the game still goes on
    // Logs a warning only the first time `key` is seen (missing scene objects).
    static void WarningOnce(std::string_view key, std::string_view message);

    static void SetMinimumLevel(LogLevel level);  // lines below it are dropped
    static LogLevel MinimumLevel();
    // Replaces the stderr writer (tests); returns the previous sink. Pass {} to restore.
    static Sink SetSink(Sink sink);
    static void ResetOnceKeys();

private:
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace platform
