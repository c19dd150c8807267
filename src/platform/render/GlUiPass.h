#pragma once
// Draws the UI module's draw list and overlay labels through the 2D batch.
// When the build has no UI module this pass draws nothing.
#include <cstdint>

namespace platform {

class Gl2DBatch;
class GlTextures;

struct GlUiResources {
    unsigned int atlasTexture = 0;  // the glyph atlas on the GPU
    int atlasSize = 0;
    uint32_t atlasGeneration = 0xFFFFFFFFu;
};

class GlUiPass {
public:
    static void Draw(Gl2DBatch& batch, GlTextures& textures, GlUiResources& resources, int width, int height);
    static void Release(GlUiResources& resources);
    // Tells the canvases the size of the picture they are laid out for.
    static void ShareScreenSize(int width, int height);
};

}  // namespace platform
