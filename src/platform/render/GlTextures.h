#pragma once
// Textures by name, loaded once from PNG files under the asset folder
// (materials: textures/NAME.png; UI sprites: ui/NAME.png, then textures/).
// A missing image is logged once and drawn plain white.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GlTextures {
public:
    ~GlTextures();
    unsigned int White();  // 1×1 white
    unsigned int Material(std::string_view name);
    unsigned int Sprite(std::string_view name);
    void Release();

private:
    struct Entry {
        std::string key;
        unsigned int texture = 0;
    };
    unsigned int Find(std::string_view kind, std::string_view name);
    unsigned int Load(const std::vector<std::string>& candidates);
    std::vector<Entry> entries_;
    unsigned int white_ = 0;
};

}  // namespace platform
