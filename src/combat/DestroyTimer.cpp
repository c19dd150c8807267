/*
 * Hands the whole delay to Destroy once, in Start, so changing time later has no effect.
 */
#include "combat/DestroyTimer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void DestroyTimer::Start() { Destroy(gameObject(), static_cast<float>(time)); }

EMBERLINE_REGISTER(DestroyTimer, platform::Behaviour) { t.Field("time", &DestroyTimer::time); }

}  // namespace game
