/*
 * Turns UTF-8 text with size and colour tags into code points, each with an index into a list of
 * styles. Parse keeps one stack of open sizes and one of open colours, and after each accepted tag
 * combines their tops into the current style. Anything that is not a valid tag is kept as ordinary
 * characters, so mistyped markup stays visible. chars and styleOf grow together, and style 0 is
 * the default.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace platform {
namespace {

// One UTF-8 sequence at `i`; advances i.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    // The caller must make sure that i is inside the string.
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the first byte, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    // UTF-8 forbids encodings longer than needed (C0 80 for zero), surrogates and values above
    // 0x10FFFF. The whole sequence has been consumed by now and becomes one replacement character.
    const bool overlong = (len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque: #FF8000 gives 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
        const int hi = HexDigit(v[1 + 2 * k]), lo = HexDigit(v[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        bytes[k] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

bool ParseSize(std::string_view v, int& out) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Four digits at most, so n stays within 9999 and cannot overflow.
    if (v.empty() || v.size() > 4) return false;
    int n = 0;
    for (char c : v) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    // Zero is refused because Parse uses size 0 for text outside any size tag.
    if (n <= 0) return false;
    out = n;
    return true;
}

enum class TagKind { None, OpenSize, CloseSize, OpenColor, CloseColor };

// A recognised tag starting at s[i] == '<'; its length in `len`.
TagKind MatchTag(std::string_view s, size_t i, size_t& len, int& size, Color& color) {
    const size_t close = s.find('>', i);
    // The search for '>' runs through the rest of the text, so a distant one is turned down here
    // and the '<' stays text.
    if (close == std::string_view::npos || close - i > 24) return TagKind::None;
    const std::string_view body = s.substr(i + 1, close - i - 1);
    // Set even when the result is None, so callers must look at the kind before using it.
    len = close - i + 1;
    if (body == "/size") return TagKind::CloseSize;
    if (body == "/color") return TagKind::CloseColor;
    if (body.substr(0, 5) == "size=" && ParseSize(body.substr(5), size)) return TagKind::OpenSize;
    // Only hexadecimal colours parse; a tag with a colour name is left in the text.
    if (body.substr(0, 6) == "color=" && ParseColor(body.substr(6), color)) return TagKind::OpenColor;
    return TagKind::None;
}

uint16_t StyleIndex(StyledText& out, const TextStyle& style) {
    for (size_t k = 0; k < out.styles.size(); ++k)
        if (out.styles[k] == style) return static_cast<uint16_t>(k);
    // Once the index range is used up, further new styles fall back to the default one.
    if (out.styles.size() >= 0xFFFF) return 0;
    out.styles.push_back(style);
    return static_cast<uint16_t>(out.styles.size() - 1);
}

}  // namespace

void StyledText::Clear() {
    chars.clear();
    styleOf.clear();
    styles.clear();
}

void RichText::Parse(std::string_view source, bool rich, StyledText& out) {
    out.Clear();
    // Must be there before the first character, because current starts at 0 and StyleIndex can
    // fall back to it.
    out.styles.push_back(TextStyle{});
    // Separate stacks let tags overlap: after <size=20><color=#FF0000></size> the text is still
    // red but has no size of its own.
    std::vector<int> sizes;
    std::vector<Color> colors;
    uint16_t current = 0;
    size_t i = 0;
    while (i < source.size()) {
        if (rich && source[i] == '<') {
            size_t len = 0;
            int size = 0;
            Color color;
            const TagKind kind = MatchTag(source, i, len, size, color);
            bool consumed = true;
            switch (kind) {
                case TagKind::OpenSize: sizes.push_back(size); break;
                case TagKind::OpenColor: colors.push_back(color); break;
                case TagKind::CloseSize:
                    // A closing tag with nothing open is shown as text.
                    if (sizes.empty())
                        consumed = false;
                    else
                        sizes.pop_back();
                    break;
                case TagKind::CloseColor:
                    if (colors.empty())
                        consumed = false;
                    else
                        colors.pop_back();
                    break;
                case TagKind::None: consumed = false; break;
            }
            if (consumed) {
                TextStyle style;
                // Taking the top restores the outer value when an inner tag closes: size 30 inside
                // size 20 goes back to 20.
                style.size = sizes.empty() ? 0 : sizes.back();
                style.hasColor = !colors.empty();
                if (style.hasColor) style.color = colors.back();
                current = StyleIndex(out, style);
                i += len;
                continue;
            }
        }
        // For a rejected tag this emits just the '<' and goes on with the next character, so a
        // valid tag further along is still found.
        out.chars.push_back(DecodeUtf8(source, i));
        out.styleOf.push_back(current);
    }
}

// Does not check c, which must be a valid code point; what Parse produces is. U+20AC becomes E2 82
// AC.
void RichText::AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string RichText::Strip(std::string_view source) {
    StyledText styled;
    Parse(source, true, styled);
    std::string out;
    // Only a starting capacity: an invalid byte turns into a three-byte replacement character, so
    // the result can be longer than the source.
    out.reserve(source.size());
    for (char32_t c : styled.chars) AppendUtf8(c, out);
    return out;
}

}  // namespace platform
