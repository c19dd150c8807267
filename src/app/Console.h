#pragma once
// The automation console: one command per line, '#' starts a comment, every
// command answers exactly one JSON line on the output ({"ok":true,...} or
// {"ok":false,"error":"…"}); a bad command never stops the run. The protocol
// is written up in docs/console.md.
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/ConsoleRegistry.h"
#include "platform/core/Json.h"

namespace app {

class Console : public platform::ConsoleContext {
public:
    // `step` runs one frame; `frameSeconds` is the run's fixed frame time.
    Console(std::function<void()> step, float frameSeconds);

    // Runs one line; returns its answer (null for a blank or comment line).
    platform::Json Execute(const std::string& line);
    bool QuitRequested() const { return quit_; }

    void StepFrame() override { step_(); }
    float FrameSeconds() const override { return frameSeconds_; }
    void RequestQuit() override { quit_ = true; }

    static void RegisterBuiltins();  // the engine-core commands (idempotent)

private:
    std::function<void()> step_;
    float frameSeconds_;
    bool quit_ = false;
};

}  // namespace app
