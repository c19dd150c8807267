#pragma once
// Hands the tamper-evident layer of the store its key list, then removes
// itself: nothing else of it is needed once the list is given.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

class SecureKeysManager : public platform::Behaviour {
public:
    std::vector<std::string> keys;  // set in the scene
    void Awake() override;
};

}  // namespace game
