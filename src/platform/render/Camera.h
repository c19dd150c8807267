#pragma once
// A camera renders the layers of its culling mask from its object's pose,
// looking along +Z. Cameras draw in `depth` order: the world camera first,
// then the weapon camera with its own field of view, which clears depth only
// so the arms stay in front of walls. Screen points are pixels with the
// origin at the top left (as pointer events) and z the distance in front of
// the camera; viewport points are the same in 0 … 1.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;  // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    bool isMain = false;                 // the main camera when none is tagged "MainCamera"

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera", else the first enabled one
    // flagged `isMain`; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();  // enabled, on active objects

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }
    float aspect() const;  // of the screen
    int pixelWidth() const;
    int pixelHeight() const;
    Mat4 worldToCameraMatrix() const;  // view: world to camera space (+Z ahead)
    Mat4 projectionMatrix() const;     // GL clip space
    Mat4 viewProjectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen.z: distance in front of the camera
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

private:
    int listIndex_ = -1;
    void Unlist();
};

}  // namespace platform
