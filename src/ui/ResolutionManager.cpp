/*
 * Takes the screen size on the first query and returns that same size afterwards, even when the
 * render resolution changes, until Reset is called.
 */
#include "ui/ResolutionManager.h"

#include "platform/render/Screen.h"

namespace game {

void ResolutionManager::Capture() {
    if (captured_) return;
    captured_ = true;
    width_ = platform::Screen::width();
    height_ = platform::Screen::height();
}

int ResolutionManager::currentResolutionWidth() {
    Capture();
    return width_;
}
int ResolutionManager::currentResolutionHeight() {
    Capture();
    return height_;
}
void ResolutionManager::Reset() { captured_ = false; }

}  // namespace game
