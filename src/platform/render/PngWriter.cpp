/*
 * Checks that the pixel buffer covers the picture, then has stb_image_write, compiled privately
 * into this source, encode it.
 */
#include "platform/render/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool PngWriter::Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string& error) {
    // Multiplied as size_t rather than int; a 2 × 2 picture needs 16 bytes, and surplus bytes are
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Rows are packed without padding, so the stride is width * 4 bytes; stb returns 0 on failure.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
