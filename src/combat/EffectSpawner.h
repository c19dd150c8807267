#pragma once
// Places a copy of an effect template (impacts, casings, explosions): from
// the object pool named after the template when the scene has one, else a
// fresh copy that removes itself after a while.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class EffectSpawner {
public:
    // A copy at `position`, turned by `rotation`; null for an empty template.
    static platform::GameObject* Spawn(const platform::Ref<platform::GameObject>& effect, platform::Vec3 position,
                                       platform::Quat rotation);
    // The rotation that turns the forward axis onto a surface normal.
    static platform::Quat FacingNormal(platform::Vec3 normal);
};

}  // namespace game
