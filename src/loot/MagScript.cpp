/*
 * Finds the magazine's sound source and schedules its destruction at start, then plays that sound
 * at each collision.
 */
#include "loot/MagScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void MagScript::Start() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();  // its own clatter unless the data names one
    // The delay is handed over once, here, so changing despawnTimer later does not move the end.
    Destroy(gameObject(), despawnTimer);
}

void MagScript::OnCollisionEnter(const Collision&) {
    if (AudioSource* s = audioSource.Get()) s->Play();
}

EMBERLINE_REGISTER(MagScript, platform::Behaviour) {
    t.Field("despawnTimer", &MagScript::despawnTimer).Field("audioSource", &MagScript::audioSource);
}

}  // namespace game
