#pragma once
// Debris and leftovers that nobody sees go once the player is more than
// 30 units away.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Renderer;
}

namespace game {

class DestroyObjects : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::Renderer> render;  // the first renderer among the children

    void Start() override;
    void Update() override;

private:
    int64_t startFrame_ = 0;  // no camera has looked yet on the first frame
};

}  // namespace game
