#pragma once
// Writes RGBA pixels (row 0 at the top) to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PngWriter {
public:
    static bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string& error);
};

}  // namespace platform
