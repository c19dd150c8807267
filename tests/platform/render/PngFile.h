/*
 * Holds a decoded picture in memory for pixel checks and names the temporary files that pictures
 * are written to.
 */
#pragma once
// Reads back PNG screenshots in tests.
#include <unistd.h>
#include <string>
#include <vector>

struct PngFile {
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path);
    Rgb Pixel(int x, int y) const;
    bool AllOneColour() const;
};

// The process id keeps test processes running side by side from overwriting each other's pictures.
inline std::string TestPngPath(const std::string& name) {
    return std::string(EMBERLINE_TEST_TMP) + "/render-" + std::to_string(::getpid()) + "-" + name;
}
