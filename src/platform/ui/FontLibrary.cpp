/*
 * Opens one font file at each pixel size asked for and serves measurements, kerning and glyph
 * coverage from it. The public queries go through FontFor, which starts SDL_ttf on first use and
 * remembers both the opened sizes and a failure. When there is no font, Line, Glyph and Rasterize
 * fall back to figures computed from the pixel size, so callers get usable boxes either way. Glyph
 * metrics and coverage answers are cached until SetPath switches the file.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

TTF_Font* AsFont(void* f) { return static_cast<TTF_Font*>(f); }

// Tells which characters get a full square in the estimated metrics: blocks of Hangul, kana,
// Chinese and fullwidth forms. It plays no part once a real font supplies the measurements.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : path_(DefaultPath()) {}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (ttfStarted_) TTF_Quit();
}

std::string FontLibrary::DefaultPath() {
    const char* env = std::getenv("EMBERLINE_UI_FONT");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : kDefaultFont;
}

void FontLibrary::SetPath(std::string path) {
    // Cached metrics and coverage belong to the old file, so they go with its fonts. Resetting the
    // two flags lets FontFor try the new file even after an earlier failure.
    CloseAll();
    path_ = std::move(path);
    triedOpen_ = false;
    available_ = false;
}

void FontLibrary::CloseAll() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(AsFont(font));
    fonts_.clear();
    glyphs_.clear();
    provided_.clear();
}

int FontLibrary::ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 400); }

bool FontLibrary::IsAvailable() {
    // Any size would do to learn whether the file opens; HasGlyph uses the same one, so it is
    // opened only once.
    if (!triedOpen_) FontFor(16);
    return available_;
}

void* FontLibrary::FontFor(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // A failed first attempt is final until SetPath, which avoids going back to the disk for every
    // glyph.
    if (triedOpen_ && !available_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            // With available_ still false, this makes later calls return early.
            triedOpen_ = true;
            Log::WarningOnce("ui-font-init", std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    // Only the first open decides whether the font counts as available. If a later size fails,
    // null is cached for that size alone and the others keep working.
    if (!triedOpen_) {
        triedOpen_ = true;
        available_ = font != nullptr;
        if (!font) {
            Log::WarningOnce("ui-font-open:" + path_,
                             "text: cannot open the font " + path_ + "; texts are measured roughly and drawn as boxes");
            return nullptr;
        }
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = font;
    return font;
}

bool FontLibrary::HasGlyph(char32_t codepoint) {
    if (auto it = provided_.find(codepoint); it != provided_.end()) return it->second;
    // Coverage is the same at every size of one file, so the cache is keyed by codepoint only.
    TTF_Font* font = AsFont(FontFor(16));
    const bool has = font && TTF_GlyphIsProvided32(font, codepoint) != 0;
    provided_[codepoint] = has;
    return has;
}

FontLineMetrics FontLibrary::Line(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    FontLineMetrics m;
    if (TTF_Font* font = AsFont(FontFor(pixelSize))) {
        m.ascent = TTF_FontAscent(font);
        m.descent = TTF_FontDescent(font);
        m.lineSkip = TTF_FontLineSkip(font);
    } else {
        // Estimates in sixteenths of the size, the 8 rounding to nearest: size 16 gives ascent 15,
        // descent -4 and a line skip of 19.
        m.ascent = (pixelSize * 15 + 8) / 16;
        m.descent = -(pixelSize * 4 + 8) / 16;
        m.lineSkip = m.ascent - m.descent;
    }
    return m;
}

const FontGlyphMetrics& FontLibrary::Glyph(int pixelSize, char32_t codepoint) {
    pixelSize = ClampSize(pixelSize);
    // Size in the upper 32 bits, codepoint in the lower, so no two pairs share a key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    FontGlyphMetrics g;
    TTF_Font* font = AsFont(FontFor(pixelSize));
    if (font && TTF_GlyphMetrics32(font, codepoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) == 0) {
        // Metrics can succeed for a character the font lacks, as they may describe its replacement
        // glyph, so coverage is asked separately.
        g.provided = HasGlyph(codepoint);
    } else {
        // No font: a box of a plausible width, so wrapping still behaves.
        g.advance = IsWide(codepoint) ? pixelSize : (pixelSize * 9 + 8) / 16;
        // At size 16 a narrow character advances 9 and its box spans 1 to 8 across and 0 to 11
        // upward; a wide one advances 16 and spans 1 to 15.
        g.minX = pixelSize / 16;
        g.maxX = std::max(g.minX + 1, g.advance - pixelSize / 16);
        g.minY = 0;
        g.maxY = (pixelSize * 11 + 8) / 16;
        g.provided = false;
    }
    // References into an unordered_map survive later insertions, so the result stays valid until
    // SetPath clears the cache.
    return glyphs_.emplace(key, g).first->second;
}

int FontLibrary::Kerning(int pixelSize, char32_t left, char32_t right) {
    TTF_Font* font = AsFont(FontFor(pixelSize));
    return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

bool FontLibrary::Rasterize(int pixelSize, char32_t codepoint, std::vector<uint8_t>& alpha, int& width, int& height,
                            int& offsetX, int& offsetY) {
    pixelSize = ClampSize(pixelSize);
    // Cleared up front so that each return of false leaves a zero size and no coverage.
    width = height = offsetX = offsetY = 0;
    alpha.clear();
    TTF_Font* font = AsFont(FontFor(pixelSize));
    if (!font) {
        if (codepoint == U' ' || codepoint == U'\t') return false;
        // A hollow box stands in for every glyph.
        const FontGlyphMetrics& g = Glyph(pixelSize, codepoint);
        width = std::max(1, g.maxX - g.minX);
        height = std::max(1, g.maxY - g.minY);
        alpha.assign(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1) alpha[y * width + x] = 255;
        offsetX = g.minX;
        // Metrics count upward and offsets downward, hence the sign: a top at 11 becomes -11.
        offsetY = -g.maxY;
        return true;
    }
    // Drawn in white because only the alpha channel, which holds the coverage, is read.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    SDL_Surface* argb = surface;
    // alphaAt reads alpha from the top byte of a 32-bit pixel, so other layouts are converted
    // first. The source surface is freed whether or not that works.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return false;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so rows are stepped through a byte
        // pointer.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Starts as an inside-out box that the first inked pixel turns into a real one; if x1 is still
    // -1 afterwards, the glyph has no ink.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    bool inked = x1 >= 0;
    if (inked) {
        width = x1 - x0 + 1;
        height = y1 - y0 + 1;
        alpha.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) alpha[y * width + x] = alphaAt(x0 + x, y0 + y);
        // SDL_ttf puts the pen at x = max(0, -minX) and the baseline at the ascent.
        int minX = 0, maxX, minY, maxY, adv;
        TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &adv);
        // With minX -2 the pen sits at column 2, so ink starting in column 0 gives -2; with minX 1
        // the pen is at column 0 and ink in column 1 gives 1.
        offsetX = x0 - std::max(0, -minX);
        // Ink starting in row 5 under an ascent of 15 gives -10, ten pixels above the baseline.
        offsetY = y0 - TTF_FontAscent(font);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return inked;
}

}  // namespace platform
