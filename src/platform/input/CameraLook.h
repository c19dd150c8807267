#pragma once
// Mouse-look for the first-person camera. The look input turns the body
// (the camera's parent) left and right and tilts the camera up and down,
// within the pitch limits. mouseX and mouseY are where the look is heading
// (degrees, accumulated; mouseY up is positive); the view follows them with
// `smoothing` (a rate per second: the higher, the snappier; 0 follows at
// once). The body's own rotation is never cached: code that turns the
// player (a spawn point, a teleport) keeps its turn. While the body's
// FirstPersonController is off or its movement is switched off, the look
// stands still too.
#include "platform/core/Behaviour.h"

namespace platform {

class Transform;

class CameraLook final : public Behaviour {
public:
    float sensitivity = 0.15f;  // degrees per look unit (a screen pixel of drag)
    float smoothing = 15;
    float minimumPitch = -85;  // degrees, looking up
    float maximumPitch = 85;   // degrees, looking down
    float mouseX = 0;          // yaw target
    float mouseY = 0;          // pitch target (up positive)

    // Catches the view up with its targets at once and drops any turn still
    // being smoothed (after a teleport or a scripted turn).
    void Settle();
    // Looks straight ahead again (pitch 0) at once.
    void ResetPitch();

    Transform* body() const;                   // what turns left and right: the parent, or the camera itself
    float pitch() const { return -smoothY_; }  // the camera's tilt now (degrees, down positive)

    void Update() override;

private:
    bool LookAllowed() const;

    float smoothX_ = 0, smoothY_ = 0;  // where the view is
    float appliedX_ = 0;               // yaw already given to the body
};

}  // namespace platform
