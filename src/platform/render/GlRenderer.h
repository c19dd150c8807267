#pragma once
// Draws a frame with GLES 3.0 (or desktop GL 3.3): each camera in depth
// order into the 3D picture (at the render resolution), then the UI, the
// effect marks and the film grain at full resolution. Needs a current GL
// context (Window); no GL type leaks out of this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class VisibilitySet;

class GlRenderer {
public:
    // Builds shaders, meshes and buffers in the current context; null with a reason on failure.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string& error);
    ~GlRenderer();

    // Renders the frame into the renderer's own picture of width × height pixels.
    void Render(const VisibilitySet& visibility, int width, int height);
    // Copies the picture onto the window's surface (the caller swaps).
    void Present(int windowWidth, int windowHeight);
    // The last rendered picture, RGBA, row 0 at the top.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    std::string description() const;  // GL version and renderer, for the log

private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
