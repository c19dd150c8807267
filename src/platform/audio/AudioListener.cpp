/*
 * Keeps a process-wide list of enabled listeners, in the order they were enabled, and reports the
 * first one that still resolves as the current one.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
// The id shows whether the listener still exists without following its pointer, which is only
// compared.
struct Entry {
    AudioListener* listener;
    ObjectId id;
};
std::vector<Entry>& Listeners() {  // never freed: listeners may switch off while the process exits
    static auto* v = new std::vector<Entry>();
    return *v;
}
}  // namespace

EMBERLINE_REGISTER(AudioListener, Behaviour) {}

AudioListener* AudioListener::Current() {
    for (const Entry& e : Listeners())
        if (Object::Resolve(e.id) == e.listener) return e.listener;
    return nullptr;
}

void AudioListener::OnEnable() {
    auto& v = Listeners();
    if (std::none_of(v.begin(), v.end(), [this](const Entry& e) { return e.listener == this; }))
        v.push_back({this, Id()});
}

// Also clears out entries whose id no longer resolves to their listener.
void AudioListener::OnDisable() {
    auto& v = Listeners();
    v.erase(
        std::remove_if(v.begin(), v.end(),
                       [this](const Entry& e) { return e.listener == this || Object::Resolve(e.id) != e.listener; }),
        v.end());
}

}  // namespace platform
