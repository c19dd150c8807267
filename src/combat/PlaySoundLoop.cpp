/*
 * Plays the clip once per call, at the main camera or, without one, at this object's own position.
 */
#include "combat/PlaySoundLoop.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace game {

void PlaySoundLoop::PlayLoopSound() {
    const Camera* camera = Camera::main();
    Audio::PlayClipAtPoint(soundClip, camera ? camera->transform()->position() : transform()->position());
}

EMBERLINE_REGISTER(PlaySoundLoop, platform::Behaviour) {
    // The method is registered by name for scene events.
    t.Field("soundClip", &PlaySoundLoop::soundClip).Method("PlayLoopSound", &PlaySoundLoop::PlayLoopSound);
}

}  // namespace game
