#include "ui/MusicScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void MusicScript::Awake() {
    MusicScript* kept = _instance.Get();
    if (!kept || kept == this) {
        _instance = this;
        DontDestroyOnLoad(gameObject());
        return;
    }
    // A later scene's music: the kept player takes its clip (and keeps playing
    // when it is the same), this copy stays silent and goes.
    AudioSource* mine = GetComponent<AudioSource>();
    AudioSource* theirs = kept->GetComponent<AudioSource>();
    if (mine && theirs && !mine->clip.empty()) {
        if (theirs->clip != mine->clip || !theirs->isPlaying()) {
            theirs->Stop();
            theirs->clip = mine->clip;
            theirs->loop = mine->loop;
            theirs->volume = mine->volume;
            theirs->Play();
        }
    }
    if (mine) {
        mine->playOnAwake = false;
        mine->Stop();
    }
    Destroy(gameObject());
}

void MusicScript::StopMusic() { Destroy(gameObject()); }

EMBERLINE_REGISTER(MusicScript, platform::Behaviour) { t.Method("StopMusic", &MusicScript::StopMusic); }

}  // namespace game
