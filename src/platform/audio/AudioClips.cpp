#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/ClipSynthesizer.h"

namespace platform {
namespace {
// One name in the library. A built-in clip is made at most once, by whichever
// thread asks first (call_once); the others wait for that one clip only.
struct Slot {
    std::once_flag made;
    std::atomic<bool> ready{false};
    std::unique_ptr<AudioClip> clip;  // set once, then never replaced
};

struct Library {
    Library() {
        for (const std::string& name : ClipSynthesizer::Names()) clips.emplace(name, std::make_unique<Slot>());
    }
    // The map itself changes only in Add; slots are never removed, so a slot
    // pointer found under the lock stays good.
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Slot>, std::less<>> clips;
};

// Never freed: the mixer thread may still read samples while the process exits.
Library& Lib() {
    static Library* lib = new Library;
    return *lib;
}

Slot* SlotOf(std::string_view name) {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    auto it = lib.clips.find(name);
    return it == lib.clips.end() ? nullptr : it->second.get();
}

const AudioClip* Made(std::string_view name, Slot& slot) {
    std::call_once(slot.made, [&] {
        if (!slot.clip) slot.clip = std::make_unique<AudioClip>(ClipSynthesizer::Build(name));
        slot.ready.store(true, std::memory_order_release);
    });
    return slot.clip.get();
}

// The warm-up worker; stopped and joined when the process exits, between two clips.
struct WarmUp {
    ~WarmUp() {
        stop.store(true);
        if (thread.joinable()) thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
};
WarmUp& Worker() {
    static WarmUp worker;
    return worker;
}

}  // namespace

const AudioClip* AudioClips::Find(std::string_view name) {
    Slot* slot = SlotOf(name);
    return slot ? Made(name, *slot) : nullptr;
}

bool AudioClips::Add(AudioClip clip) {
    if (clip.name.empty()) return false;
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    if (lib.clips.find(clip.name) != lib.clips.end()) return false;
    auto slot = std::make_unique<Slot>();
    slot->clip = std::make_unique<AudioClip>(std::move(clip));
    std::call_once(slot->made, [&] { slot->ready.store(true, std::memory_order_release); });
    std::string name = slot->clip->name;
    lib.clips.emplace(std::move(name), std::move(slot));
    return true;
}

void AudioClips::SynthesizeBuiltIns() {
    for (const std::string& name : ClipSynthesizer::Names()) Find(name);
}

void AudioClips::WarmUpInBackground() {
    static std::once_flag started;
    std::call_once(started, [] {
        WarmUp& worker = Worker();
        std::vector<std::string> order = ClipSynthesizer::Names();
        std::stable_partition(order.begin(), order.end(), [](const std::string& n) { return n.starts_with("music_"); });
        worker.thread = std::thread([&worker, order = std::move(order)] {
            for (const std::string& name : order) {
                if (worker.stop.load()) return;
                Find(name);
            }
        });
    });
}

bool AudioClips::IsSynthesized(std::string_view name) {
    Slot* slot = SlotOf(name);
    return slot && slot->ready.load(std::memory_order_acquire);
}

const std::vector<std::string>& AudioClips::BuiltInNames() { return ClipSynthesizer::Names(); }

AudioClip AudioClips::Synthesize(std::string_view name) { return ClipSynthesizer::Build(name); }

std::vector<const AudioClip*> AudioClips::All() {
    std::vector<std::pair<std::string, Slot*>> slots;
    {
        Library& lib = Lib();
        std::lock_guard lock(lib.mutex);
        for (const auto& [name, slot] : lib.clips) slots.emplace_back(name, slot.get());
    }
    std::vector<const AudioClip*> out;
    for (auto& [name, slot] : slots) out.push_back(Made(name, *slot));
    return out;
}

}  // namespace platform
