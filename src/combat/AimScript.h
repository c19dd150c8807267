#pragma once
// The first-person weapon view: moves between the hip and the aimed
// position, zooms the gun camera and sways behind the look input.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class Camera;
class CameraLook;
class TouchControls;
}  // namespace platform

namespace game {

class AimScript : public platform::Behaviour {
public:
    float mouseX = 0, mouseY = 0;  // look targets
    platform::Quat rotationSpeed;  // target sway rotation
    bool isMelee = false;          // melee views never aim (scene)
    float aimSpeed = 6.5f;
    float moveSpeed = 15;
    platform::Vec3 defaultPosition;  // hip (scene)
    platform::Vec3 zoomPosition;     // aimed (scene)
    platform::Ref<platform::Camera> gunCamera;
    float fovSpeed = 15;
    float zoomFov = 30;
    float defaultFov = 60;
    platform::Ref<platform::AudioSource> aimSound;
    bool soundHasPlayed = false;
    platform::Ref<platform::TouchControls> playerInput;
    platform::Ref<platform::CameraLook> playerCamera;
    platform::Vec2 lookAt;  // the smoothed look
    float aimSpeedF = 0;    // the sway factor in use

    void Start() override;
    void Update() override;
};

}  // namespace game
