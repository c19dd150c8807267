/*
 * Adds the touch drag to the targets mouseX and mouseY, eases the smoothed pair towards them, and
 * gives the body only the yaw not yet counted in appliedX_. The pitch goes to the camera's own
 * local rotation. Settle and ResetPitch change the same state between frames.
 */
#include "platform/input/CameraLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(CameraLook, Behaviour) {
    t.Field("sensitivity", &CameraLook::sensitivity)
        .Field("smoothing", &CameraLook::smoothing)
        .Field("minimumPitch", &CameraLook::minimumPitch)
        .Field("maximumPitch", &CameraLook::maximumPitch)
        .Field("mouseX", &CameraLook::mouseX)
        .Field("mouseY", &CameraLook::mouseY)
        .Property("pitch", &CameraLook::pitch)
        .Method("Settle", &CameraLook::Settle)
        .Method("ResetPitch", &CameraLook::ResetPitch);
}

Transform* CameraLook::body() const {
    Transform* parent = transform()->parent();
    return parent ? parent : transform();
}

bool CameraLook::LookAllowed() const {
    const auto* controller = body()->gameObject()->GetComponent<FirstPersonController>();
    return !controller || (controller->IsActiveAndEnabled() && controller->canMove);
}

void CameraLook::Settle() {
    // With appliedX_ equal to smoothX_ no turn is pending, so the unsmoothed rest of the yaw never
    // reaches the body.
    smoothX_ = appliedX_ = mouseX;
    smoothY_ = mouseY;
    transform()->SetLocalRotation(Quat::Euler(-smoothY_, 0, 0));
}

void CameraLook::ResetPitch() {
    mouseY = smoothY_ = 0;
    transform()->SetLocalRotation(Quat::Euler(0, 0, 0));
}

void CameraLook::Update() {
    const float dt = Time::deltaTime();
    // Limits typed the wrong way round still make a sensible range.
    const float lo = std::min(-maximumPitch, -minimumPitch), hi = std::max(-maximumPitch, -minimumPitch);
    if (LookAllowed())
        if (TouchControls* controls = TouchControls::Current()) {
            const Vec2 look = controls->lookDelta();
            mouseX += look.x * sensitivity;
            mouseY += look.y * sensitivity;
        }
    if (!std::isfinite(mouseX)) mouseX = smoothX_;
    if (!std::isfinite(mouseY)) mouseY = smoothY_;
    // The limits count down as positive but mouseY counts up, hence the negation: limits of -60
    // and 80 let mouseY run from -80 to 60.
    mouseY = Clamp(mouseY, lo, hi);

    // A smoothing of 15 at 0.02 s closes 0.3 of the gap; the clamp to 1 keeps a slow frame from
    // overshooting.
    const float follow = smoothing > 0 ? Clamp01(smoothing * dt) : 1.0f;
    smoothX_ += (mouseX - smoothX_) * follow;
    smoothY_ += (mouseY - smoothY_) * follow;

    // The body gets only this frame's turn, on top of whatever else turned it.
    const float turn = smoothX_ - appliedX_;
    appliedX_ = smoothX_;
    Transform* b = body();
    if (turn != 0 && b != transform()) b->SetRotation(Quat::AngleAxis(turn, Vec3::Up()) * b->rotation());
    transform()->SetLocalRotation(b != transform() ? Quat::Euler(-smoothY_, 0, 0)
                                                   : Quat::Euler(-smoothY_, smoothX_, 0));

    // Long spins would eat the float's precision: keep the yaw near zero.
    if (std::fabs(mouseX) > 360 && std::fabs(smoothX_) > 360) {
        // All three shift by the same whole turns, so their differences survive: a smoothX_ of 725
        // becomes 5.
        const float wrap = 360.0f * std::trunc(smoothX_ / 360.0f);
        mouseX -= wrap;
        smoothX_ -= wrap;
        appliedX_ -= wrap;
    }
}

}  // namespace platform
