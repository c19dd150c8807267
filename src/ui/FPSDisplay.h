#pragma once
// A frame-rate overlay in the upper right corner.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class FPSDisplay : public platform::Behaviour {
public:
    float deltaTime = 0;  // smoothed frame time

    void Update() override;
    const std::string& label() const { return label_; }

private:
    std::string label_;
    int shownFps_ = -1;  // the label is rebuilt only when the number changes
};

}  // namespace game
