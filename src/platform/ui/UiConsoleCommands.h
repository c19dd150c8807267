#pragma once
// The console's UI commands: press NAME (tap the centre of a widget as a
// finger would), tap X Y (screen pixels) and text NAME (a label's content and
// whether it is visible). Installed by InstallUI.

namespace platform {

void RegisterUiConsoleCommands();

}  // namespace platform
