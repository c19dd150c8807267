/*
 * Projects the object's position through the main camera each LateUpdate and draws the text there
 * as an overlay label, scaled to the screen height.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/OverlayLabel.h"

namespace platform {

void TextMesh::LateUpdate() {
    // Cleared first, so every early return below leaves it false.
    shown_ = false;
    if (text.empty()) return;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 at = transform()->position();
    const Vec3 screen = cam->WorldToScreenPoint(at);
    if (screen.z <= 0.05f || screen.z > maxDistance) return;
    const float h = static_cast<float>(Screen::height());
    // Truncated to whole pixels: font size 40 on a 720-high screen gives 26.
    const int size = static_cast<int>(static_cast<float>(fontSize) * h / 1080.0f);
    // Allows one full size per byte of text, so five ASCII letters at size 40 get a box 200 wide
    // and 80 high, centred on the projected point.
    const float w = static_cast<float>(size) * static_cast<float>(text.size());
    const UiRect rect{screen.x - w * 0.5f, screen.y - static_cast<float>(size), w, static_cast<float>(size) * 2};
    OverlayLabel::Draw(rect, text, size, color, TextAnchor::MiddleCenter);
    shown_ = true;
}

EMBERLINE_REGISTER(TextMesh, Behaviour) {
    t.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("maxDistance", &TextMesh::maxDistance);
}

}  // namespace platform
