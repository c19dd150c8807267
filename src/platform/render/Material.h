#pragma once
// How a mesh looks: a base colour, an emitted colour that ignores lights, an
// optional texture (a PNG under assets/textures/ by name) and whether it is
// see-through. Materials are plain values: swapping a look is an assignment.
#include <string>

#include "platform/core/Math.h"

namespace platform {

struct Material {
    Color color = Color::White();
    Color emission = Color::Black();
    std::string texture;       // empty: no texture
    bool transparent = false;  // drawn after opaque things, blended by colour alpha

    bool operator==(const Material&) const = default;

    template <class V>
    static void Reflect(V& v) {
        v("color", &Material::color);
        v("emission", &Material::emission);
        v("texture", &Material::texture);
        v("transparent", &Material::transparent);
    }
};

}  // namespace platform
