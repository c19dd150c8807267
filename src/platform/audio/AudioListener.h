#pragma once
// The ears of the scene, on the main camera: positional sounds get quieter with
// distance from it and pan by its right-hand side. The first enabled one counts.
#include "platform/core/GameObject.h"

namespace platform {

class AudioListener final : public Behaviour {
public:
    static AudioListener* Current();  // null when no listener is enabled

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
