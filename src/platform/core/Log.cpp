/*
 * Funnels the four level functions into Write, which filters and delivers under one lock. The same
 * mutex guards the minimum level, the sink and the keys already warned about, all shared by the
 * whole process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {
namespace {
std::mutex gMutex;
Log::Sink gSink;
LogLevel gMinimum = LogLevel::Info;
// `std::less<>` lets find take a string_view without building a string first.
std::set<std::string, std::less<>> gOnceKeys;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(gMutex);
    if (level < gMinimum) return;
    if (gSink) {
        // The sink runs with the lock held and std::mutex is not recursive, so a sink must not
        // call Log itself.
        gSink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::WarningOnce(std::string_view key, std::string_view message) {
    {
        // This scope must end before Warning, which locks again. The key counts as seen even if
        // the level then drops the message.
        std::lock_guard lock(gMutex);
        if (gOnceKeys.find(key) != gOnceKeys.end()) return;
        gOnceKeys.emplace(key);
    }
    Warning(message);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gMinimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(gMutex);
    return gMinimum;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    auto old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

void Log::ResetOnceKeys() {
    std::lock_guard lock(gMutex);
    gOnceKeys.clear();
}

}  // namespace platform
