/*
 * Starts two timers, one giving the light a random intensity from 0 to 3 every 0.1 s, the other
 * destroying this component after 5 s; OnDestroy then clears both, and the light keeps the last
 * intensity drawn.
 */
#include "combat/BlueLightFlicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"

using namespace platform;

namespace game {

namespace {
constexpr float kFlickerEvery = 0.1f;
constexpr float kFlickerFor = 5.0f;
constexpr float kMaxIntensity = 3.0f;
}  // namespace

void BlueLightFlicker::Start() {
    m_PointLight = GetComponent<Light>();
    Ref<Light> light = m_PointLight;
    Timers::Instance().Start(
        this, "Flicker", kFlickerEvery,
        [light] {
            // Looked up on each tick, so a light that has gone is skipped.
            if (Light* l = light.Get()) l->intensity = Random::Range(0.0f, kMaxIntensity);
        },
        true);
    Timers::Instance().Start(this, "Settle", kFlickerFor, [this] { Destroy(this); });
}

// The flicker belongs to this component and ends with it.
void BlueLightFlicker::OnDestroy() { Timers::Instance().ClearAll(this); }

EMBERLINE_REGISTER(BlueLightFlicker, platform::Behaviour) { t.Field("m_PointLight", &BlueLightFlicker::m_PointLight); }

}  // namespace game
