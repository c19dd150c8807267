// Texts measured, wrapped and rasterized with the real font, in every language.
#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiDrawList.h"

using namespace platform;

namespace {
// Gives the number of glyphs a text should produce: its characters after parsing, less the spaces,
// which get no glyph. "Wave 12" gives 6. Only the plain space is left out, so a line break would
// be counted.
size_t InkedCharacters(const std::string& utf8) {
    StyledText s;
    RichText::Parse(utf8, false, s);
    return static_cast<size_t>(std::count_if(s.chars.begin(), s.chars.end(), [](char32_t c) { return c != U' '; }));
}

// Bounds of a shaped text's glyphs (pixels from its rectangle's top-left).
UiRect InkBounds(const Text& t) {
    const auto& g = t.shaper().glyphs();
    // The bounds start inside out so that the first glyph replaces all four. A text without glyphs
    // would return these values with a negative size, so callers shape a text with visible letters
    // first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ShapedGlyph& s : g) {
        x0 = std::min(x0, s.rect.x);
        y0 = std::min(y0, s.rect.y);
        x1 = std::max(x1, s.rect.xMax());
        y1 = std::max(y1, s.rect.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

class TextTest : public UiFixture {};

TEST_F(TextTest, RichTextMeasuresAndWrapsWithoutShowingItsTags) {
    GameObject* canvas = MakeCanvas();
    Text* plain = MakeText("Plain", canvas, 0, 0, 1500, 100, "Start game now");
    Text* rich = MakeText("Rich", canvas, 0, 200, 1500, 100, "Start <color=#ff0000>game</color> now");
    EXPECT_EQ(rich->shownText(), "Start game now");
    // Colour does not change any letter's size, so the tagged text must measure exactly like the
    // plain one.
    EXPECT_FLOAT_EQ(rich->preferredWidth(), plain->preferredWidth());
    EXPECT_GT(plain->preferredWidth(), 100);
    Frames(1);
    // One glyph per visible letter: the tags produce none.
    EXPECT_EQ(rich->shaper().glyphs().size(), InkedCharacters("Startgamenow"));

    // In the draw list "game" is red and the rest keeps the text's colour.
    const UiDrawList& list = *UI::DrawList();
    // Texts are listed in the order they were created under the canvas, so index 1 is the tagged
    // one.
    ASSERT_EQ(list.texts().size(), 2u);
    const UiTextRun& run = list.texts()[1];
    ASSERT_EQ(run.glyphCount, 12u);
    for (uint32_t i = 0; i < run.glyphCount; ++i) {
        const Color c = list.glyphs()[run.firstGlyph + i].color;
        // Spaces have no glyph, so "Start" takes glyphs 0 to 4, "game" 5 to 8 and "now" 9 to 11.
        const bool inGame = i >= 5 && i < 9;
        EXPECT_EQ(c == Color(1, 0, 0, 1), inGame) << "glyph " << i;
    }

    // A bigger size tag makes the line taller; unknown tags are ordinary text.
    Text* sized = MakeText("Sized", canvas, 0, 400, 1500, 100, "Start <size=64>game</size> now");
    // 64 is twice the default size of 32. Asking for only 1.5 times the height keeps the check
    // free of the font's exact line metrics.
    EXPECT_GT(sized->preferredHeight(), plain->preferredHeight() * 1.5f);
    EXPECT_GT(sized->preferredWidth(), plain->preferredWidth());
    // None of these is a valid tag: b is not a known one, the closing size has no opening, and abc
    // is not a number. Strip must therefore return the string unchanged.
    EXPECT_EQ(RichText::Strip("<b>x</b> </size> <size=abc>y"), "<b>x</b> </size> <size=abc>y");

    // Wrapped in a narrow rectangle: several lines, none wider than it, tags or not.
    const std::string sentence = "The <color=#33ff33>zombies</color> are coming, <size=40>nail</size> the planks";
    Text* narrow = MakeText("Narrow", canvas, 0, 600, 260, 400, sentence);
    Text* narrowPlain = MakeText("NarrowPlain", canvas, 300, 600, 260, 400, RichText::Strip(sentence));
    narrowPlain->text = RichText::Strip(sentence);
    Frames(1);
    EXPECT_GE(narrow->lineCount(), 3);
    // Ink is measured from the text's own left edge, so xMax compares directly with the width of
    // 260; the extra half unit allows for rounding.
    EXPECT_LE(InkBounds(*narrow).xMax(), 260.5f);
    EXPECT_GT(narrow->preferredHeight(), 3 * 32.0f);
    EXPECT_EQ(narrow->shaper().glyphs().size(), InkedCharacters(RichText::Strip(sentence)));
    // A word longer than the line is cut rather than overflowing.
    Text* longWord = MakeText("Long", canvas, 600, 600, 120, 400, "Unbreakablewordhere");
    Frames(1);
    EXPECT_GE(longWord->lineCount(), 2);
    EXPECT_LE(InkBounds(*longWord).xMax(), 120.5f);
}

TEST_F(TextTest, EveryLanguageShapesWithTheOneFont) {
    // Stops here if the font did not load, since every check below would then fail for that one
    // reason.
    ASSERT_TRUE(FontLibrary::Instance().IsAvailable()) << FontLibrary::Instance().path();
    GameObject* canvas = MakeCanvas();
    const char* labels[] = {"Start game",     "Играть",          "Empezar juego",  "Spiel beginnen",
                            "Começar o jogo", "게임을 시작하다", "ゲームを始める", "开始游戏"};
    std::vector<Text*> texts;
    // The size is read before the new text is added, so the labels sit at y = 0, 100, up to 700,
    // and at 90 high they do not overlap.
    for (const char* label : labels) texts.push_back(MakeText(label, canvas, 0, 100.0f * texts.size(), 900, 90, label));
    Frames(1);
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(texts[i]->missingGlyphCount(), 0);
        EXPECT_EQ(texts[i]->lineCount(), 1);
        EXPECT_EQ(texts[i]->shaper().glyphs().size(), InkedCharacters(labels[i]));
        StyledText s;
        RichText::Parse(labels[i], false, s);
        // This goes over the spaces too: they have no glyph in the shaped text, but the font must
        // still know them.
        for (char32_t c : s.chars) EXPECT_TRUE(FontLibrary::Instance().HasGlyph(c)) << static_cast<uint32_t>(c);
    }
    // The check can fail: Thai and emoji are not in the font.
    Text* foreign = MakeText("Foreign", canvas, 0, 900, 900, 90, "ok ก 😀");
    // The letters of "ok" are found. The emoji counts once, because characters are whole code
    // points and not UTF-8 bytes.
    EXPECT_EQ(foreign->missingGlyphCount(), 2);

    // Every glyph's atlas cell holds ink.
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Index 7 is the Chinese label. Its texture coordinates run from 0 to 1, so multiplying by the
    // atlas size gives the pixel cell, with the end row and column excluded.
    for (const ShapedGlyph& g : texts[7]->shaper().glyphs()) {
        const int x0 = static_cast<int>(g.uvMin.x * atlas.Size()), y0 = static_cast<int>(g.uvMin.y * atlas.Size());
        const int x1 = static_cast<int>(g.uvMax.x * atlas.Size()), y1 = static_cast<int>(g.uvMax.y * atlas.Size());
        // Each pixel above 128 adds one, so a cell that is blank or holds only faint edges fails.
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += atlas.Pixels()[y * atlas.Size() + x] > 128;
        EXPECT_GT(ink, 10);
    }
}

TEST_F(TextTest, AlignmentTruncationAndBestFit) {
    GameObject* canvas = MakeCanvas();
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // where the ink's centre should sit, as fractions of the leftover room
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(TextAnchorName(c.anchor));
        Text* t = MakeText(TextAnchorName(c.anchor), canvas, 0, 0, 800, 300, "Wave 12");
        t->alignment = c.anchor;
        Frames(1);
        const UiRect ink = InkBounds(*t);
        // The room left over is shared out by the fraction: ink 120 wide and centred starts at
        // (800 - 120) × 0.5 = 340. The vertical tolerance is larger because a line is taller than
        // the ink of its letters.
        EXPECT_NEAR(ink.x, (800 - ink.width) * c.fx, 6);
        EXPECT_NEAR(ink.y, (300 - ink.height) * c.fy, 12);
        // All cases use the same rectangle, so a finished text is switched off before the next one
        // is made.
        t->gameObject()->SetActive(false);
    }

    const std::string many = "one\ntwo\nthree\nfour\nfive";
    Text* cut = MakeText("Cut", canvas, 0, 0, 800, 100, many);
    cut->overflow = TextOverflow::Truncate;
    Text* spill = MakeText("Spill", canvas, 0, 0, 800, 100, many);
    Frames(1);
    EXPECT_EQ(spill->lineCount(), 5);
    EXPECT_EQ(cut->lineCount(), 2);  // 32 px lines of about 38 px: two fit in 100
    // The preferred height is that of the whole text, cut lines included, so a layout can still
    // learn how much room it would need.
    EXPECT_EQ(cut->preferredHeight(), spill->preferredHeight());

    Text* fit = MakeText("Fit", canvas, 0, 0, 200, 40, "A rather long caption");
    // With wrapping off the caption cannot move to a second line, so a smaller font is the only
    // way to fit it into 200 units.
    fit->wrap = false;
    fit->bestFit = true;
    fit->fontSize = 40;
    Frames(1);
    EXPECT_LT(fit->shownFontSize(), 40);
    EXPECT_GE(fit->shownFontSize(), fit->bestFitMinSize);
    EXPECT_LE(InkBounds(*fit).xMax(), 201);
}

TEST_F(TextTest, UnchangedTextsAreNotShapedAgain) {
    GameObject* canvas = MakeCanvas();
    Text* t = MakeText("Money", canvas, 0, 0, 400, 60, "$350");
    Frames(1);
    // The first frame has already shaped the text, so the checks below compare against this count
    // and not against zero.
    const uint64_t shaped = t->shaper().shapeCount();
    Frames(10);
    EXPECT_EQ(t->shaper().shapeCount(), shaped);
    t->color = Color::Red();  // colour is applied when drawing
    Frames(1);
    EXPECT_EQ(t->shaper().shapeCount(), shaped);
    t->text = "$400";
    // Three frames but one more shaping: the new text is shaped once and then reused.
    Frames(3);
    EXPECT_EQ(t->shaper().shapeCount(), shaped + 1);
    // The rectangle's size also decides the layout, so a resize costs one shaping even though the
    // text stays the same.
    t->GetComponent<RectTransform>()->SetSizeDelta({100, 60});
    Frames(1);
    EXPECT_EQ(t->shaper().shapeCount(), shaped + 2);
}
