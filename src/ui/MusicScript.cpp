#include "ui/MusicScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void MusicScript::Awake() { platform::DontDestroyOnLoad(gameObject()); }

void MusicScript::StopMusic() { platform::Destroy(gameObject()); }

EMBERLINE_REGISTER(MusicScript, platform::Behaviour) { t.Method("StopMusic", &MusicScript::StopMusic); }

}  // namespace game
