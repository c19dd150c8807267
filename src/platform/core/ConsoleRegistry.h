#pragma once
// Commands of the automation console. The app owns the protocol (one command
// per line, one JSON answer per command); engine modules add the commands of
// their own service here (input, UI taps, screenshots …).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace platform {

// What a command handler may do besides answering.
class ConsoleContext {
public:
    virtual ~ConsoleContext() = default;
    virtual void StepFrame() = 0;            // runs one frame of the game (for commands that wait)
    virtual float FrameSeconds() const = 0;  // the fixed frame time of this run
    virtual void RequestQuit() = 0;
};

struct ConsoleCommand {
    std::string name;   // first word of the line
    std::string usage;  // e.g. "press NAME"
    // Fill `answer` with extra members (ok is added by the console); return
    // false and set `error` for a failed command.
    std::function<bool(const std::vector<std::string>& args, ConsoleContext& ctx, Json& answer, std::string& error)>
        run;
};

class ConsoleRegistry {
public:
    static void Register(ConsoleCommand command);  // replaces a command of the same name
    static const ConsoleCommand* Find(std::string_view name);
    static std::vector<const ConsoleCommand*> All();
};

}  // namespace platform
