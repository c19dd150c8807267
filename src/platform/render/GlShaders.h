#pragma once
// The renderer's shader programs. Sources are written once for GLSL ES 3.00
// and GLSL 3.30 (only the version line differs), so the same shaders run on
// phones, in browsers and on desktop drivers.
#include <string>

namespace platform {

enum class GlProgramKind { Lit, Sky, Billboard, Flat2D, Grain, Count };

class GlShaders {
public:
    // Compiles and links one program for the current context; 0 with a message on failure.
    static unsigned int Build(GlProgramKind kind, bool gles, std::string& error);
};

}  // namespace platform
