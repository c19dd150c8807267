#include "platform/audio/AudioClips.h"

#include <chrono>
#include <map>
#include <memory>

#include "platform/audio/ClipSynthesizer.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
struct Library {
    // Clips are never removed or replaced: players hold plain pointers to them.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    bool builtIns = false;
};
// Never freed: the mixer thread may still read samples while the process exits.
Library& Lib() {
    static Library* lib = new Library;
    return *lib;
}
}  // namespace

void AudioClips::SynthesizeBuiltIns() {
    Library& lib = Lib();
    if (lib.builtIns) return;
    lib.builtIns = true;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : ClipSynthesizer::Names())
        if (lib.clips.find(name) == lib.clips.end())
            lib.clips.emplace(name, std::make_unique<AudioClip>(ClipSynthesizer::Build(name)));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Debug("audio: synthesized " + std::to_string(ClipSynthesizer::Names().size()) + " clips in " +
               std::to_string(static_cast<int>(ms)) + " ms");
}

const AudioClip* AudioClips::Find(std::string_view name) {
    SynthesizeBuiltIns();
    auto& clips = Lib().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

bool AudioClips::Add(AudioClip clip) {
    SynthesizeBuiltIns();
    auto& clips = Lib().clips;
    if (clip.name.empty() || clips.find(clip.name) != clips.end()) return false;
    std::string name = clip.name;
    clips.emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip)));
    return true;
}

const std::vector<std::string>& AudioClips::BuiltInNames() { return ClipSynthesizer::Names(); }

AudioClip AudioClips::Synthesize(std::string_view name) { return ClipSynthesizer::Build(name); }

std::vector<const AudioClip*> AudioClips::All() {
    SynthesizeBuiltIns();
    std::vector<const AudioClip*> out;
    for (const auto& [name, clip] : Lib().clips) out.push_back(clip.get());
    return out;
}

}  // namespace platform
