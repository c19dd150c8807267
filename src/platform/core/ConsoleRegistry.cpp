/*
 * Keeps the console's commands in one program-wide list, in the order their names were first
 * registered, and hands out pointers into it.
 */
#include "platform/core/ConsoleRegistry.h"

#include <deque>

namespace platform {
namespace {
std::deque<ConsoleCommand>& Commands() {
    static std::deque<ConsoleCommand> commands;
    return commands;
}
}  // namespace

void ConsoleRegistry::Register(ConsoleCommand command) {
    for (ConsoleCommand& c : Commands())
        if (c.name == command.name) {
            // Overwritten in place, so pointers from Find and All stay valid and show the new
            // command.
            c = std::move(command);
            return;
        }
    // Appending to a deque does not move its elements, so those pointers survive this too.
    Commands().push_back(std::move(command));
}

const ConsoleCommand* ConsoleRegistry::Find(std::string_view name) {
    for (const ConsoleCommand& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<const ConsoleCommand*> ConsoleRegistry::All() {
    std::vector<const ConsoleCommand*> out;
    for (const ConsoleCommand& c : Commands()) out.push_back(&c);
    return out;
}

}  // namespace platform
