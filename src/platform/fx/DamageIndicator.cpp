/*
 * Turns one attacker position and a countdown into a fading arrow on the HUD. Show stores both and
 * aims at once; each LateUpdate then counts down, aims again and adds a fresh mark. Aim writes the
 * heading that the mark and screenPosition share, and a later Show replaces the earlier attacker.
 */
#include "platform/fx/DamageIndicator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/Screen.h"

namespace platform {

EMBERLINE_REGISTER(DamageIndicator, Behaviour) {
    t.Field("duration", &DamageIndicator::duration)
        .Field("radius", &DamageIndicator::radius)
        .Field("size", &DamageIndicator::size)
        .Field("color", &DamageIndicator::color)
        .Property("isShowing", &DamageIndicator::isShowing)
        .Property("angle", &DamageIndicator::angle)
        .Property("alpha", &DamageIndicator::alpha)
        .Method("Show", &DamageIndicator::Show)
        .Method("Hide", &DamageIndicator::Hide);
}

void DamageIndicator::Show(Vec3 attackerPosition) {
    attacker_ = attackerPosition;
    // A duration of zero or less still leaves a sliver of time, so isShowing is true right after
    // the call.
    remaining_ = duration > 0 ? duration : 1e-3f;
    Aim();
}

void DamageIndicator::Hide() { remaining_ = 0; }

float DamageIndicator::alpha() const {
    if (remaining_ <= 0) return 0;
    // With 0.75 s left of 1.5 s this is 0.5; the test avoids dividing by zero.
    return duration > 0 ? Clamp01(remaining_ / duration) : 1.0f;
}

void DamageIndicator::Aim() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    // Only the heading counts: looking up or down does not turn the arrow.
    const Transform* t = cam->transform();
    Vec3 forward = t->forward();
    forward.y = 0;
    if (forward.SqrLength() < 1e-8f) {
        // Looking down, the camera's up vector points along the heading; looking up, it points
        // backwards and is flipped.
        forward = t->up() * (t->forward().y > 0 ? -1.0f : 1.0f);  // looking straight up or down
        forward.y = 0;
    }
    forward = forward.Normalized();
    const Vec3 right = Cross(Vec3::Up(), forward);
    Vec3 toAttacker = attacker_ - t->position();
    toAttacker.y = 0;
    if (toAttacker.SqrLength() < 1e-8f) return;  // standing on the camera: keep the last heading
    // Facing +Z, right is +X, so an attacker at +X gives atan2(1, 0), or 90 degrees.
    angle_ = std::atan2(Dot(toAttacker, right), Dot(toAttacker, forward)) * kRad2Deg;
}

Vec2 DamageIndicator::screenPosition() const {
    const float scale = static_cast<float>(Screen::height()) / 1080.0f;
    const float a = angle_ * kDeg2Rad;
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    // Screen y grows downward, so the cosine is subtracted: 90 degrees at 1920x1080 and radius 220
    // lands at (1180, 540).
    return {centre.x + std::sin(a) * radius * scale, centre.y - std::cos(a) * radius * scale};
}

void DamageIndicator::LateUpdate() {
    if (remaining_ <= 0) return;
    remaining_ -= Time::deltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        return;
    }
    Aim();  // the player turns while the arrow fades
    HudMark mark;
    mark.shape = HudShape::Arrow;
    mark.center = screenPosition();
    mark.size = size * static_cast<float>(Screen::height()) / 1080.0f;
    mark.angle = angle_;
    mark.color = color;
    mark.color.a *= alpha();
    HudOverlay::Instance().Add(mark);
}

}  // namespace platform
