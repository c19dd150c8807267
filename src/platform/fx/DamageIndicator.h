#pragma once
// The red arrow around the screen centre that points toward whoever just
// hurt the player, relative to where the main camera looks, and fades out.
// Angles are degrees clockwise from straight ahead: 0 ahead (arrow at the
// top), 90 right, 180 behind, -90 left.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class DamageIndicator : public Behaviour {
public:
    float duration = 1.5f;  // seconds to fade out
    float radius = 220;     // pixels from the screen centre at 1080 p
    float size = 64;        // arrow size in pixels at 1080 p
    Color color{0.85f, 0.05f, 0.05f, 0.9f};

    // Points at `attackerPosition` (world) and starts the fade again.
    void Show(Vec3 attackerPosition);
    void Hide();

    bool isShowing() const { return remaining_ > 0; }
    float angle() const { return angle_; }
    float alpha() const;          // 1 when shown, 0 once faded
    Vec2 screenPosition() const;  // where the arrow sits, pixels from the top left

    void LateUpdate() override;

private:
    void Aim();
    Vec3 attacker_{};
    float angle_ = 0;
    float remaining_ = 0;
};

}  // namespace platform
