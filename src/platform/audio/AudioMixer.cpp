/*
 * Turns a fixed set of clip voices into one clamped stereo buffer. Start fills a slot, SetMix
 * moves its target gains and speed, and Mix reads the slots, advances them and clears the active
 * flag that IsActive reports. A voice points into the clip's own samples, so the clip must outlive
 * its playback.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : AudioClip::kSampleRate) {}

void AudioMixer::Gains(const VoiceMix& mix, float& left, float& right) {
    // Constant-power pan: a sound crossing the middle keeps its loudness.
    const float p = std::clamp(mix.pan, -1.0f, 1.0f);
    // Maps pan -1 … 1 onto a quarter circle. In the middle the cosine and sine are both 0.707, and
    // the factor 1.414 brings each side back to g; hard left gives 1.414 g and 0.
    const float angle = (p + 1.0f) * 0.25f * 3.14159265f;
    const float g = std::max(0.0f, mix.gain);
    left = g * std::cos(angle) * 1.41421356f;
    right = g * std::sin(angle) * 1.41421356f;
}

void AudioMixer::Start(int slot, const AudioClip& clip, float offsetSeconds, bool loop, const VoiceMix& mix) {
    if (slot < 0 || slot >= AudioBackend::kVoices) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    v = Voice{};
    v.samples = clip.samples.data();
    v.count = clip.samples.size();
    v.rateRatio = static_cast<double>(clip.sampleRate) / outputRate_;
    // A 22050 Hz clip on a 44100 Hz output has ratio 0.5, so at pitch 2 it moves one clip sample
    // per frame.
    v.step = v.rateRatio * std::max(0.0f, mix.pitch);
    v.position = std::max(0.0, static_cast<double>(offsetSeconds) * clip.sampleRate);
    v.loop = loop;
    Gains(mix, v.targetL, v.targetR);
    // A new voice starts at its target gains; only later changes are ramped.
    v.gainL = v.targetL;
    v.gainR = v.targetR;
    v.active = v.count > 0;
}

void AudioMixer::Stop(int slot) {
    if (slot >= 0 && slot < AudioBackend::kVoices) voices_[static_cast<size_t>(slot)].active = false;
}

void AudioMixer::Pause(int slot, bool paused) {
    if (slot >= 0 && slot < AudioBackend::kVoices) voices_[static_cast<size_t>(slot)].paused = paused;
}

void AudioMixer::SetMix(int slot, const VoiceMix& mix) {
    if (slot < 0 || slot >= AudioBackend::kVoices) return;
    Voice& v = voices_[static_cast<size_t>(slot)];
    Gains(mix, v.targetL, v.targetR);
    v.step = v.rateRatio * std::max(0.0f, mix.pitch);
}

void AudioMixer::SetLoop(int slot, bool loop) {
    if (slot >= 0 && slot < AudioBackend::kVoices) voices_[static_cast<size_t>(slot)].loop = loop;
}

bool AudioMixer::IsActive(int slot) const {
    return slot >= 0 && slot < AudioBackend::kVoices && voices_[static_cast<size_t>(slot)].active;
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    if (frames == 0) return;
    const float inv = 1.0f / static_cast<float>(frames);
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        const double end = static_cast<double>(v.count);
        for (size_t f = 0; f < frames; ++f) {
            if (v.position >= end) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // Keeps the overshoot past the end, so a loop holds its timing at fractional
                // steps.
                v.position = std::fmod(v.position, end);
            }
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The last sample blends into the first when looping, and into itself otherwise, so
            // the read stays inside the clip.
            const size_t j = i + 1 < v.count ? i + 1 : (v.loop ? 0 : i);
            const float s = v.samples[i] + (v.samples[j] - v.samples[i]) * frac;
            const float ramp = static_cast<float>(f) * inv;
            out[2 * f] += s * (v.gainL + (v.targetL - v.gainL) * ramp);
            out[2 * f + 1] += s * (v.gainR + (v.targetR - v.gainR) * ramp);
            v.position += v.step;
        }
        // The ramp stops one step short of the target; the next buffer starts exactly on it.
        v.gainL = v.targetL;
        v.gainR = v.targetR;
    }
    const float master = masterGain;
    for (size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k] * master, -1.0f, 1.0f);
}

}  // namespace platform
