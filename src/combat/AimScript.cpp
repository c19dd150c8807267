/*
 * Eases the weapon view between its hip and aimed poses each frame, moves the camera's field of
 * view with it, and turns the view a little after the look and fire-drag input. Start looks up the
 * input and look objects that Update reads; without them Update falls back to no zoom, no look and
 * a smoothing of 15. Melee views stay at the hip pose, though zooming still slows their sway.
 */
#include "combat/AimScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/CameraLook.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace game {

void AimScript::Start() {
    playerInput = FindObjectOfType<TouchControls>();
    playerCamera = FindObjectOfType<CameraLook>();
    // Views set up without a camera of their own zoom the weapon camera that holds them.
    if (!gunCamera) gunCamera = GetComponentInParent<Camera>();
}

void AimScript::Update() {
    const float dt = Time::deltaTime();
    TouchControls* input = playerInput.Get();
    const bool zoom = input && input->zoom();
    Transform* view = transform();
    Camera* camera = gunCamera.Get();
    const bool aimed = zoom && !isMelee;
    // Each frame covers a share of the distance left: with moveSpeed 15 and a 0.02 s frame that is
    // 0.3. The clamp stops a long frame from overshooting.
    view->SetLocalPosition(
        Lerp(view->localPosition(), aimed ? zoomPosition : defaultPosition, Clamp01(dt * moveSpeed)));
    if (camera) camera->fieldOfView = LerpF(camera->fieldOfView, aimed ? zoomFov : defaultFov, fovSpeed * dt);
    if (!aimed) {
        // Leaving the aim re-arms the sound, so it plays once per aim and not on every aimed
        // frame.
        soundHasPlayed = false;
    } else if (!soundHasPlayed) {
        soundHasPlayed = true;
        if (AudioSource* sound = aimSound.Get()) sound->Play();
    }

    const Vec2 look = input ? input->lookPadDelta() + input->fireDragDelta() : Vec2{};
    mouseX = look.x;
    mouseY = look.y;
    const float smoothing = playerCamera ? playerCamera->smoothing : 15.0f;
    const float t = Clamp01(smoothing * dt);
    lookAt = Vec2{LerpF(lookAt.x, mouseX, t), LerpF(lookAt.y, mouseY, t)};
    rotationSpeed = Quat::Euler(-lookAt.y, lookAt.x, 0);
    // With aimSpeed 6.5 the factor is 1.625 while zoomed and 3.25 otherwise.
    aimSpeedF = aimSpeed * (zoom ? 0.25f : 0.5f);
    view->SetLocalRotation(Quat::Slerp(view->localRotation(), rotationSpeed, aimSpeedF * dt));
}

EMBERLINE_REGISTER(AimScript, platform::Behaviour) {
    t.Field("isMelee", &AimScript::isMelee)
        .Field("aimSpeed", &AimScript::aimSpeed)
        .Field("moveSpeed", &AimScript::moveSpeed)
        .Field("defaultPosition", &AimScript::defaultPosition)
        .Field("zoomPosition", &AimScript::zoomPosition)
        .Field("gunCamera", &AimScript::gunCamera)
        .Field("fovSpeed", &AimScript::fovSpeed)
        .Field("zoomFov", &AimScript::zoomFov)
        .Field("defaultFov", &AimScript::defaultFov)
        .Field("aimSound", &AimScript::aimSound)
        .Field("soundHasPlayed", &AimScript::soundHasPlayed)
        .Field("mouseX", &AimScript::mouseX)
        .Field("mouseY", &AimScript::mouseY)
        .Field("rotationSpeed", &AimScript::rotationSpeed)
        .Field("lookAt", &AimScript::lookAt)
        .Field("aimSpeedF", &AimScript::aimSpeedF);
}

}  // namespace game
