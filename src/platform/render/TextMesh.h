#pragma once
// A text that stands in the world: drawn over the picture at the screen point
// of its object while the main camera has it in front within `maxDistance`,
// upright and at a fixed pixel size (a billboard label). An empty text draws
// nothing. The text itself is ordinary data, so headless runs read it too.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class TextMesh final : public Behaviour {
public:
    std::string text;
    int fontSize = 40;  // screen pixels at a 1080-pixel-high screen
    Color color{1, 1, 1, 1};
    float maxDistance = 12;  // metres from the camera beyond which it is not drawn

    void LateUpdate() override;
    bool shownLastFrame() const { return shown_; }  // drawn in the last LateUpdate

private:
    bool shown_ = false;
};

}  // namespace platform
