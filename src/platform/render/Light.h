#pragma once
// A light in the scene. Point lights shine from the object's position up to
// `range`; directional lights along the object's forward (+Z) everywhere;
// spot lights from the position along forward within `spotAngle`. The lit
// shader takes the strongest few per object (up to 8, fewer at low quality).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

// Numbered as designers know them from other editors.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
    LightType lightType = LightType::Point;  // "type" names the component in scene files
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone angle in degrees

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Light*>& Enabled();  // enabled, on active objects

private:
    int listIndex_ = -1;
    void Unlist();
};

}  // namespace platform
