#pragma once
// Plugs the engine's services into the frame loop for this run.
#include "app/Options.h"

namespace app {

struct RunServices;

// Opens the store, installs every engine system and applies the options
// (seed, clock, network, server addresses). False with a message on failure.
bool SetUpEngine(const Options& options, std::string& error);
// Commits the store and tears everything down.
void ShutDownEngine();

}  // namespace app
