/*
 * Plays the clip once per call, at the main camera or, without one, at this object's own position.
 */
#include "combat/PlaySoundScript.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace game {

void PlaySoundScript::PlaySound() {
    const Camera* camera = Camera::main();
    Audio::PlayClipAtPoint(soundClip, camera ? camera->transform()->position() : transform()->position());
}

EMBERLINE_REGISTER(PlaySoundScript, platform::Behaviour) {
    // The method is registered by name for the animation graph.
    t.Field("soundClip", &PlaySoundScript::soundClip).Method("PlaySound", &PlaySoundScript::PlaySound);
}

}  // namespace game
