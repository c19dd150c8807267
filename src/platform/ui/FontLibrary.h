#pragma once
// The game's one font: WenQuanYi Micro Hei, which covers Latin, Cyrillic,
// Hangul, kana and Chinese, so every language of the catalogue shapes with
// it. SDL_ttf measures and rasterizes glyphs without a window, so text layout
// is the same headless and on screen. Sizes are pixel sizes; each one is
// opened once and kept.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct FontLineMetrics {
    int ascent = 0;    // baseline to the top of the line, pixels
    int descent = 0;   // baseline to the bottom, pixels (negative)
    int lineSkip = 0;  // baseline-to-baseline distance
};

struct FontGlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box around the pen on the baseline (y up)
    int advance = 0;
    bool provided = false;  // the font has this glyph (else a box is drawn)
};

class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    // /usr/share/fonts/truetype/wqy/wqy-microhei.ttc unless EMBERLINE_UI_FONT names another file.
    static std::string DefaultPath();
    // Uses another font file (tests, tools); closes the sizes opened so far.
    void SetPath(std::string path);
    const std::string& path() const { return path_; }
    // False when the file cannot be opened: layout then uses estimated
    // metrics and draws boxes, and a warning is logged once.
    bool IsAvailable();

    bool HasGlyph(char32_t codepoint);
    FontLineMetrics Line(int pixelSize);
    const FontGlyphMetrics& Glyph(int pixelSize, char32_t codepoint);
    int Kerning(int pixelSize, char32_t left, char32_t right);

    // Coverage of one glyph cropped to its ink: width × height bytes, and the
    // crop's top-left relative to the pen on the baseline (x right, y down).
    // False (and zero size) for glyphs without ink, such as the space.
    bool Rasterize(int pixelSize, char32_t codepoint, std::vector<uint8_t>& alpha, int& width, int& height,
                   int& offsetX, int& offsetY);

    static int ClampSize(int pixelSize);  // 1 … 400

private:
    FontLibrary();
    void* FontFor(int pixelSize);  // TTF_Font*, null when unavailable
    void CloseAll();

    std::string path_;
    bool triedOpen_ = false;
    bool available_ = false;
    bool ttfStarted_ = false;
    std::unordered_map<int, void*> fonts_;
    std::unordered_map<uint64_t, FontGlyphMetrics> glyphs_;
    std::unordered_map<uint32_t, bool> provided_;
};

}  // namespace platform
