/*
 * Gives a light a fresh random intensity on each ChangeIntensity call. The light is the one Start
 * finds on the same object; without one the call does nothing.
 */
#include "combat/RedLightFlicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"

using namespace platform;

namespace game {

void RedLightFlicker::Start() { m_PointLight = GetComponent<Light>(); }

void RedLightFlicker::ChangeIntensity() {
    if (Light* light = m_PointLight.Get()) light->intensity = Random::Range(0.0f, 3.0f);
}

EMBERLINE_REGISTER(RedLightFlicker, platform::Behaviour) {
    t.Field("m_PointLight", &RedLightFlicker::m_PointLight)
        .Method("ChangeIntensity", &RedLightFlicker::ChangeIntensity);
}

}  // namespace game
