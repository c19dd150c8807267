/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling adds a camera to one shared list, and disabling or destroying takes it out; main() and
 * allCameras() read that list. The screen conversions only scale by the pixel size around the
 * viewport ones, and the two viewport directions use the same clamped field of view so that their
 * arithmetic mirrors.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

EMBERLINE_REGISTER(Camera, Behaviour) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("isMain", &Camera::isMain);
}

// Covers a camera destroyed while still listed; after OnDisable the index is -1 and this does
// nothing.
Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
    // A second enable without a disable must not list the camera twice.
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(List().size());
    // A camera switched off and on again goes to the back.
    List().push_back(this);
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    // Keep creation order (the main-camera lookup depends on it); cameras are few.
    list.erase(list.begin() + listIndex_);
    // Cameras behind the gap moved down a slot: after removing index 1 of 4, the old 2 and 3 must
    // become 1 and 2.
    for (size_t i = static_cast<size_t>(listIndex_); i < list.size(); ++i) list[i]->listIndex_ = static_cast<int>(i);
    listIndex_ = -1;
}

const std::vector<Camera*>& Camera::allCameras() { return List(); }

Camera* Camera::main() {
    for (Camera* c : List())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : List())
        if (c->isMain) return c;
    return nullptr;
}

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Mat4 Camera::worldToCameraMatrix() const {
    // The camera's pose without scale: a scaled parent must not squash the view.
    return Mat4::TRS(transform()->position(), transform()->rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, so the depth range never collapses: 0 and 0
    // become 0.0001 and 0.0011.
    const float n = nearClip > 1e-4f ? nearClip : 1e-4f;
    const float f = farClip > n + 1e-3f ? farClip : n + 1e-3f;
    const float fov = Clamp(fieldOfView, 1e-3f, 179.0f);
    return Mat4::Perspective(fov, aspect(), n, f);
}

Mat4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = transform()->InverseTransformDirection(world - transform()->position());
    // Perspective divide by the depth; points behind mirror through the centre, as usual.
    const float tanHalf = std::tan(Clamp(fieldOfView, 1e-3f, 179.0f) * kDeg2Rad * 0.5f);
    // Keeps the divide finite at the camera's own plane; the returned z is still the real depth.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float ndcX = local.x / (z * tanHalf * aspect());
    const float ndcY = local.y / (z * tanHalf);
    // ndcY grows upward but viewport y downward, so ndcY 1, the top edge, gives 0.
    return {(ndcX + 1) * 0.5f, (1 - ndcY) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float tanHalf = std::tan(Clamp(fieldOfView, 1e-3f, 179.0f) * kDeg2Rad * 0.5f);
    const float ndcX = viewport.x * 2 - 1;
    const float ndcY = 1 - viewport.y * 2;
    // Undoes the divide: with a 90 degree view, the right edge at depth 10 lies 10 * aspect to the
    // side.
    const Vec3 local{ndcX * tanHalf * aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    return transform()->position() + transform()->TransformDirection(local);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    // The ray starts on the near plane, like a bullet leaving the lens.
    const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    // One unit deeper on the same line of sight gives the direction, even when nearClip is 0.
    const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip + 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

}  // namespace platform
