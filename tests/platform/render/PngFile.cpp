/*
 * Decodes a PNG through a private copy of stb_image into packed 8-bit RGB and answers questions
 * about its pixels.
 */
#include "PngFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

bool PngFile::Load(const std::string& path) {
    int n = 0;
    // The final 3 forces three channels whatever the PNG holds; n merely receives the file's own
    // count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    stbi_image_free(data);
    return true;
}

PngFile::Rgb PngFile::Pixel(int x, int y) const {
    // No real channel is negative, so -1 marks a position outside the picture.
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    // Rows have no padding: at width 1920, pixel (2, 1) starts at byte (1920 + 2) * 3 = 5766.
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
}

bool PngFile::AllOneColour() const {
    // An empty picture skips the loop and counts as one colour.
    for (size_t i = 3; i + 2 < rgb.size(); i += 3)
        if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) return false;
    return true;
}
