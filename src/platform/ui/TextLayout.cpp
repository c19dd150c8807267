/*
 * Breaks styled characters into lines and places a glyph for each visible one, in three passes.
 * The first measures every character at its own pixel size, the second cuts the lines greedily,
 * and the last part sizes the lines, drops those that do not fit and aligns the rest. The passes
 * share px and advance, indexed like text.chars, so a line is just a range of characters. Sizes
 * used for unwrapped width and preferred height cover the whole text, even when lines are dropped.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"

namespace platform {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }
// Chinese and Japanese have no spaces: a line may break between any two of these.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

struct Line {
    size_t start = 0, end = 0;  // [start, end) of the characters
    float width = 0;
};

}  // namespace

void TextLayoutResult::Clear() {
    glyphs.clear();
    width = height = unwrappedWidth = preferredHeight = 0;
    lineCount = 0;
    missingGlyphs = 0;
}

// Rounds to whole pixels before clamping: 15 units at scale 1.5 is 22.5, which becomes 23.
int TextLayout::PixelSizeFor(int canvasSize, float pixelScale) {
    return FontLibrary::ClampSize(static_cast<int>(std::lround(canvasSize * pixelScale)));
}

void TextLayout::Layout(const StyledText& text, const TextLayoutSettings& s, TextLayoutResult& out) {
    out.Clear();
    FontLibrary& font = FontLibrary::Instance();
    const size_t n = text.chars.size();
    const int basePx = PixelSizeFor(s.fontSize, s.pixelScale);

    std::vector<int> px(n);
    std::vector<float> advance(n);
    for (size_t i = 0; i < n; ++i) {
        // Relies on styleOf having an entry for every character and on each entry being a valid
        // index into styles.
        const TextStyle& style = text.styles[text.styleOf[i]];
        px[i] = style.size > 0 ? PixelSizeFor(style.size, s.pixelScale) : basePx;
        const char32_t c = text.chars[i];
        // Line feeds and control characters other than tab keep an advance of 0, so they add no
        // width.
        if (c == U'\n' || (IsControl(c) && c != U'\t')) continue;
        const FontGlyphMetrics& g = font.Glyph(px[i], c);
        advance[i] = static_cast<float>(g.advance);
        if (i > 0 && px[i - 1] == px[i] && !IsControl(text.chars[i - 1]))
            advance[i] += static_cast<float>(font.Kerning(px[i], text.chars[i - 1], c));
        // Counted before lines are cut, so characters on truncated lines are included.
        if (!g.provided && !IsSpace(c)) ++out.missingGlyphs;
    }

    // Lines: greedy, breaking at the last opportunity that fits.
    std::vector<Line> lines;
    // Without wrapping the limit is infinite and only '\n' ends a line. A negative width counts as
    // 0.
    const float maxWidth = s.wrap ? std::max(0.0f, s.width) : INFINITY;
    size_t lineStart = 0;
    float x = 0;
    size_t breakAt = 0;  // a line may end before this character (0: none yet)
    float widthAtBreak = 0;
    float segment = 0;  // unwrapped width of the current '\n' segment
    auto finish = [&](size_t end, float width) { lines.push_back({lineStart, end, width}); };
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text.chars[i];
        if (c == U'\n') {
            finish(i, x);
            out.unwrappedWidth = std::max(out.unwrappedWidth, segment);
            segment = 0;
            lineStart = i + 1;
            x = 0;
            breakAt = 0;
            continue;
        }
        segment += advance[i];
        // The break goes before c, so the width so far excludes it. A space is left to the rule
        // further down, which breaks after it.
        if (i > lineStart && (BreaksAnywhere(c) || BreaksAnywhere(text.chars[i - 1])) && !IsSpace(c)) {
            breakAt = i;
            widthAtBreak = x;
        }
        // With advances of 10 and a limit of 35, "ab cd" overflows at 'c' (30 + 10) and breaks at
        // index 3, giving two lines of width 20. Spaces never start a new line, they hang past the
        // edge. Requiring i > lineStart keeps at least one character on a line, however narrow the
        // rectangle.
        if (x + advance[i] > maxWidth && i > lineStart && !IsSpace(c)) {
            if (breakAt > lineStart) {
                finish(breakAt, widthAtBreak);
                lineStart = breakAt;
            } else {
                finish(i, x);  // one word longer than the line: cut it
                lineStart = i;
            }
            while (lineStart < i && IsSpace(text.chars[lineStart])) ++lineStart;
            x = 0;
            // Characters between the new start and i were already passed, so their widths are
            // added again; c itself follows at the end of the loop.
            for (size_t k = lineStart; k < i; ++k) x += advance[k];
            breakAt = 0;
        }
        // The line may end after the space, but the width noted is the one before it. In a run of
        // spaces only the first sets the width while breakAt moves on, so "a  b" with advances of
        // 10 notes width 10 and break 3.
        if (IsSpace(c) && i > lineStart) {
            if (breakAt <= lineStart || !IsSpace(text.chars[i - 1])) widthAtBreak = x;
            breakAt = i + 1;
        }
        x += advance[i];
    }
    // The last line has no '\n' to end it. Empty text therefore gives one empty line, and a
    // trailing '\n' adds another.
    finish(n, x);
    out.unwrappedWidth = std::max(out.unwrappedWidth, segment);

    // Vertical metrics per line; drop the lines that do not fit when truncating.
    struct LineMetrics {
        float ascent, height;
    };
    std::vector<LineMetrics> metrics(lines.size());
    float total = 0;
    size_t kept = lines.size();
    for (size_t l = 0; l < lines.size(); ++l) {
        int ascent = 0, skip = 0;
        for (size_t i = lines[l].start; i < lines[l].end; ++i) {
            const FontLineMetrics m = font.Line(px[i]);
            ascent = std::max(ascent, m.ascent);
            skip = std::max(skip, m.lineSkip);
        }
        // An empty line has no characters to measure and takes the height of the base font.
        if (skip == 0) {
            const FontLineMetrics m = font.Line(basePx);
            ascent = m.ascent;
            skip = m.lineSkip;
        }
        metrics[l] = {static_cast<float>(ascent), skip * std::max(0.0f, s.lineSpacing)};
        // Tests the line's unscaled height, so extra spacing below the last line need not fit.
        // With height 50, skip 20 and spacing 1.5, lines at 0 and 30 stay and the one at 60 goes.
        // Once kept drops below the line count it stays fixed.
        if (s.truncate && total + static_cast<float>(skip) > s.height + 0.5f && kept == lines.size()) kept = l;
        if (kept == lines.size()) total += metrics[l].height;
        out.preferredHeight += metrics[l].height;
    }
    lines.resize(kept);
    out.lineCount = static_cast<int>(kept);
    out.height = total;
    for (const Line& line : lines) out.width = std::max(out.width, line.width);

    // Place the glyphs.
    float top = (s.height - total) * AnchorYFromTop(s.alignment);
    const float ax = AnchorX(s.alignment);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // The factor is the share of spare width left of the line: at 0.5, a 60 px line in 100 px
        // starts at 20.
        float pen = (s.width - line.width) * ax;
        // The tallest ascent sets one baseline for the line, so mixed sizes stand level.
        const float baseline = top + metrics[l].ascent;
        for (size_t i = line.start; i < line.end; ++i) {
            const char32_t c = text.chars[i];
            if (IsControl(c)) continue;
            if (!IsSpace(c)) out.glyphs.push_back({c, px[i], pen, baseline, text.styleOf[i]});
            pen += advance[i];
        }
        top += metrics[l].height;
    }
}

}  // namespace platform
