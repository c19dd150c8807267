#include "platform/render/Screen.h"

namespace platform {

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0: keep the last usable size so no division breaks.
    if (width > 0) width_ = width;
    if (height > 0) height_ = height;
}

void Screen::Reset() {
    width_ = 1920;
    height_ = 1080;
    fullScreen_ = false;
}

}  // namespace platform
