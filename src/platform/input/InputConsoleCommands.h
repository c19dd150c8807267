#pragma once
// The console's commands for playing without hands (installed by InstallInput):
//   input fire on|off        hold or release fire
//   input zoom on|off        switch the aim zoom
//   input move X Y           hold the stick at X (strafe) Y (forward), -1 … 1, until changed
//   input look X Y           look by X Y (screen pixels, y up) over the next frame
//   input reload | input jump    one press, seen during the next frame
//   teleport NAME            the player (tagged "Player") to NAME's position and facing
//   walk-to NAME TIMEOUT_S   walk the player along the navmesh to NAME, stepping frames
// Each answers one JSON object; failures say why.

namespace platform {

void RegisterInputConsoleCommands();

}  // namespace platform
