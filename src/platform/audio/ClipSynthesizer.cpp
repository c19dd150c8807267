/*
 * Renders the game's sounds from code: Build finds a recipe by name, runs it on a buffer of the
 * listed length and scales the result to a set peak. Recipes are sums of NoiseBurst and Tone
 * layers added into the same samples, with times in seconds and frequencies in Hz. The random
 * state is seeded from the clip's name, so a name gives the same noise on every build. Layers draw
 * from that state in turn, so adding, lengthening or reordering noise changes the random values
 * that later layers get.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530717958647692f;
using W = ClipSynthesizer::Wave;

// Hashes the name into a seed. Zero is replaced because the generator in Noise would stay at zero
// for good.
uint32_t SeedOf(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h ? h : 1u;
}

float WaveAt(W wave, float phase) {  // phase 0 … 1
    switch (wave) {
        case W::Sine: return std::sin(kTwoPi * phase);
        // Starts at 1, falls to -1 at half the cycle and climbs back.
        case W::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case W::Saw: return 2.0f * phase - 1.0f;
        case W::Square: return phase < 0.5f ? 1.0f : -1.0f;
    }
    return 0;
}

// Smoothing factor of a one-pole low-pass: the share of the gap to the input closed per sample. A
// cutoff at a tenth of the sample rate gives 0.47; higher cutoffs come nearer to 1. Cutoffs above
// 45% of the rate are held there, below the Nyquist limit.
float Alpha(float cutoff) { return 1.0f - std::exp(-kTwoPi * std::min(cutoff, kRate * 0.45f) / kRate); }

// Equal-tempered pitch of a note: 0 = A4 (440 Hz).
float Pitch(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// --- recipes ------------------------------------------------------------------

using Recipe = void (*)(ClipSynthesizer&);
struct Entry {
    const char* name;
    // Buffer length. NoiseBurst and Tone drop whatever runs past it, so a longer layer is cut, not
    // stretched.
    float seconds;
    Recipe make;
};

// The pattern shared by the shots: a noise crack whose cutoff falls, here from 6000 to 800 Hz,
// over a sine thump that drops in pitch. The last three numbers of each call are attack, decay and
// gain.
void ShotPistol(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.35f, 6000, 800, 0.001f, 0.045f, 1.0f);
    s.Tone(0, 0.2f, 180, 60, W::Sine, 0.001f, 0.05f, 0.7f);
}
void ShotRifle(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.5f, 9000, 1200, 0.0005f, 0.07f, 1.0f);
    // A darker layer entering 20 ms late and dying more slowly, which leaves a tail behind the
    // crack.
    s.NoiseBurst(0.02f, 0.45f, 1500, 400, 0.01f, 0.15f, 0.35f);
    s.Tone(0, 0.25f, 220, 70, W::Sine, 0.001f, 0.06f, 0.6f);
}
void ShotShotgun(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.8f, 4000, 300, 0.001f, 0.12f, 1.0f);
    s.Tone(0, 0.4f, 120, 45, W::Sine, 0.002f, 0.12f, 0.9f);
}
void ShotMinigun(ClipSynthesizer& s) {
    // With a 20 ms decay the level is down to about 1% by the end of the 0.09 s buffer, so little
    // is lost there.
    s.NoiseBurst(0, 0.09f, 7000, 2000, 0.0005f, 0.02f, 1.0f);
    s.Tone(0, 0.06f, 300, 120, W::Sine, 0.0005f, 0.015f, 0.4f);
}
void FlameLoop(ClipSynthesizer& s) {
    // Steady hiss over a wavering low rumble. The layers run past the end of
    // the buffer, so none fades out; the tail is then folded into the start.
    s.NoiseBurst(0, 1.8f, 900, 900, 0.0f, 0.0f, 0.8f);
    // At the end of the 1.6 s buffer these 1.8 s layers are 89% through, just before the closing
    // fades of Tone (at 90%) and NoiseBurst (at 95%) would begin.
    s.NoiseBurst(0, 1.8f, 2500, 2500, 0.0f, 0.0f, 0.25f);
    s.Tone(0, 1.8f, 60, 60, W::Saw, 0.0f, 0.0f, 0.15f, 300, 6, 0.05f);
    // Uses up the last 0.1 s, so the finished loop lasts 1.5 s.
    s.MakeLoopable(0.1f);
}
void RocketLaunch(ClipSynthesizer& s) {
    // The cutoff rises here instead of falling, so the roar brightens as it fades.
    s.NoiseBurst(0, 1.2f, 500, 4000, 0.05f, 0.6f, 1.0f);
    s.Tone(0, 1.2f, 80, 200, W::Saw, 0.05f, 0.5f, 0.3f, 800);
}
void Explosion(ClipSynthesizer& s) {
    s.NoiseBurst(0, 2.0f, 3000, 150, 0.002f, 0.5f, 1.0f);
    s.Tone(0, 1.0f, 70, 30, W::Sine, 0.005f, 0.35f, 1.0f);
    s.NoiseBurst(0.05f, 1.5f, 800, 100, 0.1f, 0.6f, 0.5f);
}
void FlashBang(ClipSynthesizer& s) {
    // Sharper and brighter than a grenade: a crack with little rumble behind it.
    s.NoiseBurst(0, 0.9f, 14000, 1800, 0.0003f, 0.09f, 1.0f);
    s.NoiseBurst(0.01f, 0.8f, 3000, 500, 0.002f, 0.25f, 0.4f);
    s.Tone(0, 0.3f, 160, 60, W::Sine, 0.001f, 0.08f, 0.6f);
}
void FlashRing(ClipSynthesizer& s) {
    // The ears after a flashbang: a thin high whine, two close pitches beating,
    // loud at once and dying away over the seconds the white screen clears.
    s.Tone(0, 4.5f, 3500, 3420, W::Sine, 0.02f, 1.6f, 0.6f);
    // Lies 7 Hz above the first at both ends of the glide, which gives a beat of about seven
    // pulses a second.
    s.Tone(0, 4.5f, 3507, 3427, W::Sine, 0.02f, 1.6f, 0.4f);
}
void Reload(ClipSynthesizer& s) {
    s.NoiseBurst(0.05f, 0.03f, 9000, 6000, 0.0003f, 0.006f, 0.6f);  // magazine out
    s.Tone(0.05f, 0.04f, 2500, 2000, W::Square, 0.0003f, 0.008f, 0.3f, 6000);
    s.NoiseBurst(0.2f, 0.25f, 2500, 2500, 0.05f, 0.08f, 0.3f);     // slide in
    s.NoiseBurst(0.62f, 0.05f, 9000, 5000, 0.0003f, 0.01f, 0.9f);  // magazine home
    s.Tone(0.62f, 0.06f, 1800, 1600, W::Square, 0.0003f, 0.012f, 0.4f, 5000);
}
void EmptyClick(ClipSynthesizer& s) {
    s.Tone(0, 0.08f, 3200, 2600, W::Square, 0.0005f, 0.006f, 0.6f, 8000);
    s.NoiseBurst(0, 0.05f, 8000, 8000, 0.0003f, 0.004f, 0.5f);
}
// The slow 0.15 s attack and the rising cutoff make a swell of air rather than a blow.
void MeleeSwing(ClipSynthesizer& s) { s.NoiseBurst(0, 0.4f, 600, 3000, 0.15f, 0.08f, 1.0f); }
void MeleeHit(ClipSynthesizer& s) {
    s.Tone(0, 0.3f, 140, 60, W::Sine, 0.001f, 0.06f, 1.0f);
    s.NoiseBurst(0, 0.2f, 2000, 400, 0.001f, 0.03f, 0.7f);
}
void ZombieMoan(ClipSynthesizer& s) {
    s.Tone(0, 1.8f, 110, 85, W::Saw, 0.35f, 0.9f, 1.0f, 700, 5, 0.03f);
    // Exactly an octave above the first layer, with the same glide and vibrato, so the two move as
    // one voice.
    s.Tone(0, 1.8f, 220, 170, W::Saw, 0.35f, 0.9f, 0.3f, 1200, 5, 0.03f);
    s.NoiseBurst(0, 1.8f, 1200, 900, 0.3f, 0.8f, 0.15f);
}
void ZombieAttack(ClipSynthesizer& s) {
    s.Tone(0, 0.7f, 180, 120, W::Saw, 0.02f, 0.3f, 1.0f, 1500, 9, 0.06f);
    s.NoiseBurst(0, 0.7f, 2500, 800, 0.01f, 0.25f, 0.5f);
}
void ZombieDeath(ClipSynthesizer& s) {
    s.Tone(0, 1.5f, 160, 55, W::Saw, 0.03f, 0.7f, 1.0f, 900, 4, 0.04f);
    s.NoiseBurst(0, 1.5f, 1000, 300, 0.05f, 0.6f, 0.3f);
}
void Footstep(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.18f, 700, 200, 0.002f, 0.035f, 1.0f);
    s.Tone(0, 0.12f, 90, 60, W::Sine, 0.002f, 0.03f, 0.6f);
}
void DirtThrow(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.5f, 400, 1500, 0.1f, 0.15f, 0.4f);
    // Eight bursts 55 ms apart, from 0.03 s to 0.415 s, with gain falling from 0.6 to 0.25. The
    // last ends at 0.475 s, inside the 0.5 s buffer.
    for (int k = 0; k < 8; ++k)  // clods pattering down
        s.NoiseBurst(0.03f + 0.055f * static_cast<float>(k), 0.06f, 3000, 1500, 0.001f, 0.012f,
                     0.6f - 0.05f * static_cast<float>(k));
}
void GeigerClick(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.03f, 12000, 9000, 0.0002f, 0.0025f, 1.0f);
    s.Tone(0, 0.01f, 4000, 4000, W::Square, 0.0001f, 0.001f, 0.5f);
}
// Geiger counter loops for the three distance bands: clicks at random moments,
// `rate` a second on average, none across the loop point.
void GeigerLoop(ClipSynthesizer& s, float rate) {
    // Must match the length given for the geiger loops in kRecipes, or clicks would be cut off or
    // leave a gap at the end.
    constexpr float kLength = 2.0f;
    for (float t = 0;;) {
        // Exponential gaps give clicks that come independently of each other: a draw of 0.5 at
        // rate 4 waits 0.17 s. The floor keeps the logarithm finite, as Random01 can return 0, and
        // limits a gap to about 9.2 / rate seconds.
        t += -std::log(std::max(1e-4f, s.Random01())) / rate;
        // Leaves room for a whole 0.03 s click: the latest start, 1.965 s, ends at 1.995 s.
        if (t > kLength - 0.035f) break;
        s.NoiseBurst(t, 0.03f, 12000, 9000, 0.0002f, 0.0025f, 1.0f);
        s.Tone(t, 0.01f, 4000, 4000, W::Square, 0.0001f, 0.001f, 0.5f);
    }
}
void GeigerFar(ClipSynthesizer& s) { GeigerLoop(s, 4); }
void GeigerMid(ClipSynthesizer& s) { GeigerLoop(s, 12); }
void GeigerNear(ClipSynthesizer& s) { GeigerLoop(s, 30); }
void PickupMoney(ClipSynthesizer& s) {
    s.Tone(0, 0.12f, Pitch(7), Pitch(7), W::Sine, 0.002f, 0.06f, 0.7f);       // E6
    s.Tone(0.08f, 0.27f, Pitch(12), Pitch(12), W::Sine, 0.002f, 0.1f, 0.8f);  // A6
    // A faint octave above the second note, fading twice as fast, for sparkle at its start.
    s.Tone(0.08f, 0.2f, Pitch(24), Pitch(24), W::Sine, 0.002f, 0.05f, 0.15f);
}
void PickupMedkit(ClipSynthesizer& s) {
    // The notes start 0.1 s apart and last 0.2 s, so neighbours overlap; the last ends at 0.5 s,
    // the length in the table.
    const int notes[] = {-9, -5, -2, 3};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        s.Tone(0.1f * static_cast<float>(i), 0.2f, Pitch(notes[i]), Pitch(notes[i]), W::Triangle, 0.005f, 0.12f, 0.6f);
}
void PlankNail(ClipSynthesizer& s) {
    s.Tone(0, 0.25f, 900, 850, W::Sine, 0.0005f, 0.05f, 0.6f);
    s.Tone(0, 0.25f, 1370, 1300, W::Sine, 0.0005f, 0.03f, 0.3f);
    s.NoiseBurst(0, 0.05f, 5000, 5000, 0.0003f, 0.006f, 0.8f);
}
void PlankBreak(ClipSynthesizer& s) {
    s.NoiseBurst(0, 0.6f, 5000, 900, 0.001f, 0.12f, 1.0f);
    const float cracks[] = {0.04f, 0.09f, 0.13f, 0.2f, 0.26f, 0.34f};
    for (float at : cracks) s.NoiseBurst(at, 0.03f, 8000, 4000, 0.0005f, 0.006f, 0.7f);
    s.Tone(0, 0.2f, 200, 90, W::Sine, 0.001f, 0.05f, 0.5f);
}
void DoorOpen(ClipSynthesizer& s) {
    // A hinge that sticks and slips: a fast, deep wobble on a rising rasp.
    s.Tone(0, 1.2f, 180, 260, W::Saw, 0.1f, 0.7f, 0.8f, 2000, 23, 0.08f);
    // A low thud after the creak, ending with the buffer at 1.2 s.
    s.Tone(0.95f, 0.25f, 90, 70, W::Sine, 0.005f, 0.06f, 0.5f);
}
void MagazineDrop(ClipSynthesizer& s) {
    // A plastic-and-steel magazine hitting the floor: a dull knock and a short rattle.
    s.Tone(0, 0.12f, 420, 300, W::Sine, 0.0005f, 0.04f, 0.7f);
    s.NoiseBurst(0, 0.06f, 4000, 2500, 0.0003f, 0.02f, 0.6f);
    s.NoiseBurst(0.07f, 0.05f, 5000, 3000, 0.0003f, 0.015f, 0.35f);
}
void ButtonClick(ClipSynthesizer& s) {
    s.Tone(0, 0.05f, 1500, 1200, W::Sine, 0.0005f, 0.008f, 0.8f);
    s.NoiseBurst(0, 0.02f, 6000, 6000, 0.0002f, 0.003f, 0.4f);
}
void MusicMenu(ClipSynthesizer& s) {
    // 120 bpm, four bars of C, Am, F, G: pads, a bass note on beats 1 and 3 and
    // an eighth-note arpeggio. Every note ends before the bar does, so the loop is seamless.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    // Each is two octaves below the first note of its chord, and so one octave below the pad,
    // which is itself played 12 semitones down.
    const int roots[4] = {-33, -36, -40, -38};
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = 2.0f * static_cast<float>(bar);
        // Decay 0 holds the pad level after its attack; Tone then fades the last tenth, about 0.2
        // s.
        for (int n : chords[bar]) s.Tone(t0, 1.95f, Pitch(n - 12), Pitch(n - 12), W::Triangle, 0.3f, 0, 0.12f, 1800);
        for (int beat = 0; beat < 4; beat += 2)
            s.Tone(t0 + 0.5f * static_cast<float>(beat), 0.9f, Pitch(roots[bar]), Pitch(roots[bar]), W::Sine, 0.01f,
                   0.35f, 0.35f);
        for (int e = 0; e < 8; ++e) {
            // Walks through the three chord notes, an octave up in the second half of the bar. In
            // the C bar this gives -9, -5, -2, -9, then 7, 10, 3, 7.
            const int n = chords[bar][e % 3] + (e >= 4 ? 12 : 0);
            s.Tone(t0 + 0.25f * static_cast<float>(e), 0.24f, Pitch(n), Pitch(n), W::Sine, 0.005f, 0.12f, 0.18f);
        }
    }
}
void MusicGame(ClipSynthesizer& s) {
    // A minor drone with a heartbeat kick and a restless bass: tension, not a tune.
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = 2.0f * static_cast<float>(bar);
        const int top = bar == 3 ? -4 : -5;  // the fifth slips a semitone in the last bar
        s.Tone(t0, 1.98f, Pitch(-24), Pitch(-24), W::Saw, 0.5f, 0, 0.12f, 500);
        s.Tone(t0, 1.98f, Pitch(top - 12), Pitch(top - 12), W::Triangle, 0.5f, 0, 0.1f, 900);
        for (int beat = 0; beat < 4; ++beat) {
            const float tb = t0 + 0.5f * static_cast<float>(beat);
            // The two thumps, 120 ms apart with the second softer, make one heartbeat per
            // half-second beat.
            s.Tone(tb, 0.2f, 70, 40, W::Sine, 0.002f, 0.07f, 0.6f);
            s.Tone(tb + 0.12f, 0.15f, 65, 40, W::Sine, 0.002f, 0.05f, 0.35f);
            // Two bass notes per beat on A1 (55 Hz), a semitone higher throughout the third bar.
            for (int e = 0; e < 2; ++e)
                s.Tone(tb + 0.25f * static_cast<float>(e), 0.22f, Pitch(-36 + (bar == 2 ? 1 : 0)),
                       Pitch(-36 + (bar == 2 ? 1 : 0)), W::Saw, 0.005f, 0.08f, 0.2f, 400);
        }
    }
    const int melody[4] = {-5, -4, -5, -6};  // E F E D#: the octave-four nag
    // One long note per bar, entering at its middle. The last runs from 7.0 to 7.9 s, so it is
    // over before the 8 s loop point.
    for (int i = 0; i < 4; ++i)
        s.Tone(1.0f + 2.0f * static_cast<float>(i), 0.9f, Pitch(melody[i]), Pitch(melody[i]), W::Triangle, 0.08f, 0,
               0.1f, 2500, 5, 0.01f);
}

// Build searches this table and Names lists it in this order. Names must be unique, as the first
// match wins, and a length must cover its recipe's layers unless the cut is meant, as for
// flame_loop.
const Entry kRecipes[] = {
    {"shot_pistol", 0.35f, ShotPistol},    {"shot_rifle", 0.5f, ShotRifle},
    {"shot_shotgun", 0.8f, ShotShotgun},   {"shot_minigun", 0.09f, ShotMinigun},
    {"flame_loop", 1.6f, FlameLoop},       {"rocket_launch", 1.2f, RocketLaunch},
    {"explosion", 2.0f, Explosion},        {"reload", 0.9f, Reload},
    {"flashbang", 0.9f, FlashBang},        {"flash_ring", 4.5f, FlashRing},
    {"empty_click", 0.08f, EmptyClick},    {"melee_swing", 0.4f, MeleeSwing},
    {"melee_hit", 0.3f, MeleeHit},         {"zombie_moan", 1.8f, ZombieMoan},
    {"zombie_attack", 0.7f, ZombieAttack}, {"zombie_death", 1.5f, ZombieDeath},
    {"footstep", 0.18f, Footstep},         {"dirt_throw", 0.5f, DirtThrow},
    {"geiger_click", 0.03f, GeigerClick},  {"geiger_loop_0", 2.0f, GeigerFar},
    {"geiger_loop_1", 2.0f, GeigerMid},    {"geiger_loop_2", 2.0f, GeigerNear},
    {"pickup_money", 0.35f, PickupMoney},  {"pickup_medkit", 0.5f, PickupMedkit},
    {"plank_nail", 0.25f, PlankNail},      {"plank_break", 0.6f, PlankBreak},
    {"door_open", 1.2f, DoorOpen},         {"button_click", 0.05f, ButtonClick},
    {"music_menu", 8.0f, MusicMenu},       {"magazine_drop", 0.25f, MagazineDrop},
    {"music_game", 8.0f, MusicGame},
};
}  // namespace

// Starts with silence of the rounded length, none for a negative one. A zero seed becomes 1, since
// Noise cannot leave zero.
ClipSynthesizer::ClipSynthesizer(float seconds, uint32_t seed)
    : samples_(static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kRate)), 0.0f), state_(seed ? seed : 1u) {}

// Takes its value from Noise, so a call here also shifts the noise that follows.
float ClipSynthesizer::Random01() { return 0.5f * (Noise() + 1.0f); }

float ClipSynthesizer::Noise() {
    state_ ^= state_ << 13;  // xorshift32
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Scales the 32-bit state to -1 … 1. Rounding to float can reach both ends exactly.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// Adds low-passed noise to the buffer. The attack is a straight rise counted within the duration;
// after it the level falls to 37% in every decay seconds, and a decay of 0 holds it.
void ClipSynthesizer::NoiseBurst(float start, float duration, float lowpassStart, float lowpassEnd, float attack,
                                 float decay, float gain) {
    const size_t first = static_cast<size_t>(std::max(0.0f, start) * kRate);
    const size_t count = static_cast<size_t>(duration * kRate);
    float y = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = static_cast<float>(i) / static_cast<float>(count);
        // Glides by equal ratios, so 6000 to 800 Hz passes about 2190 Hz halfway, not 3400. Both
        // cutoffs must be above zero.
        const float cutoff = lowpassStart * std::pow(lowpassEnd / lowpassStart, f);
        // y trails the noise by the smoothing factor, so a lower cutoff gives a duller and also
        // quieter layer.
        y += Alpha(cutoff) * (Noise() - y);
        float env = attack > 0 && t < attack ? t / attack : 1.0f;
        if (decay > 0 && t >= attack) env *= std::exp(-(t - attack) / decay);
        if (f > 0.95f) env *= (1.0f - f) / 0.05f;  // never stop on a click
        // Layers add up and may pass 1 here; Normalize scales the finished sum.
        samples_[first + i] += gain * env * y;
    }
}

// Adds one gliding oscillator, with the same attack and decay shape as NoiseBurst. A lowpass of 0
// or less leaves the wave unfiltered, and both frequencies must be above zero for the glide.
void ClipSynthesizer::Tone(float start, float duration, float f0, float f1, Wave wave, float attack, float decay,
                           float gain, float lowpass, float vibratoRate, float vibratoDepth) {
    const size_t first = static_cast<size_t>(std::max(0.0f, start) * kRate);
    const size_t count = static_cast<size_t>(duration * kRate);
    const float a = lowpass > 0 ? Alpha(lowpass) : 1.0f;
    float phase = 0, y = 0, y2 = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = static_cast<float>(i) / static_cast<float>(count);
        float freq = f0 * std::pow(f1 / f0, f);
        // A depth of 0.03 swings a 110 Hz tone between 106.7 and 113.3 Hz.
        if (vibratoRate > 0) freq *= 1.0f + vibratoDepth * std::sin(kTwoPi * vibratoRate * t);
        // Phase is summed step by step instead of computed as frequency times time, which would
        // make the wave jump as the pitch glides. Wrapping it keeps it in the range WaveAt
        // expects.
        phase += freq / kRate;
        phase -= std::floor(phase);
        float x = WaveAt(wave, phase);
        if (lowpass > 0) {  // two poles: a softer, rounder edge on saws and squares
            y += a * (x - y);
            y2 += a * (y - y2);
            x = y2;
        }
        float env = attack > 0 && t < attack ? t / attack : 1.0f;
        if (decay > 0 && t >= attack) env *= std::exp(-(t - attack) / decay);
        // A held tone is still at full level near its end, so it gets a longer fade, the last
        // tenth; a decaying one fades over the last twentieth.
        if (decay <= 0 && f > 0.9f)
            env *= (1.0f - f) / 0.1f;
        else if (f > 0.95f)
            env *= (1.0f - f) / 0.05f;
        samples_[first + i] += gain * env * x;
    }
}

// Crossfades the tail into the start and drops it, so the clip gets shorter by the fade. Call it
// after the last layer is added.
void ClipSynthesizer::MakeLoopable(float seconds) {
    // At most half the buffer, so the start and the tail being blended do not overlap.
    const size_t fade = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kRate));
    if (fade == 0) return;
    const size_t keep = samples_.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // The first sample becomes the one at keep, which followed the new last sample in the
        // original run, so the wrap is continuous. The weight then shifts to the start's own
        // samples.
        samples_[i] = samples_[i] * w + samples_[keep + i] * (1.0f - w);
    }
    samples_.resize(keep);
}

void ClipSynthesizer::Normalize(float peak) {
    float top = 0;
    for (float v : samples_) top = std::max(top, std::fabs(v));
    // A silent or empty buffer is left as it is; dividing by its peak would give infinite or
    // undefined factors.
    if (top <= 1e-9f) return;
    // Works both ways: a quiet sum is raised to the peak as well as a loud one lowered.
    const float k = peak / top;
    for (float& v : samples_) v *= k;
}

const std::vector<std::string>& ClipSynthesizer::Names() {
    // Never freed, like the clip library: the warm-up worker may still read
    // the names while a program that did not stop it runs its exit.
    static const std::vector<std::string>* names = [] {
        auto* v = new std::vector<std::string>;
        for (const Entry& e : kRecipes) v->emplace_back(e.name);
        return v;
    }();
    return *names;
}

// An unknown name gives a clip that carries the name but no samples, which AudioSystem::Play turns
// down.
AudioClip ClipSynthesizer::Build(std::string_view name) {
    AudioClip clip;
    clip.name = std::string(name);
    for (const Entry& e : kRecipes) {
        if (name != e.name) continue;
        // A fresh synthesizer per clip, so the result does not depend on which clips were built
        // before.
        ClipSynthesizer s(e.seconds, SeedOf(name));
        e.make(s);
        const bool music = name.starts_with("music_");
        s.Normalize(music ? 0.6f : 0.85f);  // music sits under the effects
        clip.samples = s.Take();
        break;
    }
    return clip;
}

}  // namespace platform
