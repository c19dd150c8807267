/*
 * Parses small XML texts and checks how nodes are selected and read, then checks the lenient
 * number parsing that goes with them. Most document tests load the same table, select nodes by a
 * slash-separated path and read names, texts and attributes from them. Missing data reads as an
 * empty string or as zero, so callers need no checks, but they cannot tell a missing number from a
 * written 0.
 */
#include "platform/data/XmlDocument.h"

#include <gtest/gtest.h>

#include "platform/data/XmlNumber.h"

namespace platform {
namespace {

// Holds the awkward shapes the tests need: a wave with two zombies blocks, a level between the
// waves, a number padded with spaces and a name in CDATA.
const char* kTables = R"(<?xml version="1.0"?>
<!-- rows may come in any order -->
<Balance>
  <wave id="1"><moneyMultiplier> 1.5 </moneyMultiplier>
    <zombies><zombie type="0" count="4"/><zombie type="2" count="1"/></zombies>
    <zombies><zombie type="1" count="7"/></zombies>
  </wave>
  <level id="0"><moneyMultiplier>1.0</moneyMultiplier></level>
  <wave id="2"><zombies/></wave>
  <item id="31"><priceItem>150</priceItem><name><![CDATA[Medic <bag>]]></name></item>
</Balance>)";

TEST(XmlDocumentTest, BadTextIsAnErrorAndLeavesTheDocumentEmpty) {
    XmlDocument doc;
    // Starts from a filled document, so the first bad text also shows that a failed parse drops
    // the earlier content.
    ASSERT_TRUE(doc.Parse(kTables));
    ASSERT_TRUE(doc.HasChildNodes());
    // In order: nothing, blanks, text without an element, an unclosed wave and an attribute whose
    // quote does not end.
    for (const char* bad : {"", "   ", "just text", "<Balance><wave></Balance>", "<a x=\"1></a>"}) {
        std::string error;
        EXPECT_FALSE(doc.Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(doc.HasChildNodes()) << bad;
        EXPECT_TRUE(doc.Select("Balance/wave").empty()) << bad;
    }
    // A failed parse leaves the object usable for the next text.
    EXPECT_TRUE(doc.Parse("<Balance/>"));
    EXPECT_TRUE(doc.HasChildNodes());
    doc.Clear();
    EXPECT_FALSE(doc.HasChildNodes());
}

TEST(XmlDocumentTest, SelectsRelativePathsInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTables));
    // The path starts above the root element, so the root's name is its first step. The level
    // between the two waves is passed over.
    std::vector<XmlNode> waves = doc.Select("Balance/wave");
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].Attribute("id"), "1");
    EXPECT_EQ(waves[1].Attribute("id"), "2");

    // Relative to the row, across both <zombies> parents, in order.
    std::vector<XmlNode> zombies = waves[0].Select("zombies/zombie");
    // Two from the first block and one from the second make three; stopping at the first matching
    // parent would lose the last.
    ASSERT_EQ(zombies.size(), 3u);
    EXPECT_EQ(zombies[0].Attribute("count"), "4");
    EXPECT_EQ(zombies[1].Attribute("type"), "2");
    EXPECT_EQ(zombies[2].Attribute("count"), "7");
    EXPECT_TRUE(waves[1].Select("zombies/zombie").empty());

    EXPECT_EQ(doc.Select("Balance/level").size(), 1u);
    EXPECT_TRUE(doc.Select("wave").empty());  // not a top-level element
    // An empty step matches nothing. It is not a search at any depth, as a double slash would be
    // in XPath.
    EXPECT_TRUE(doc.Select("Balance//wave").empty());
    EXPECT_TRUE(doc.Select("").empty());
    // Selecting from a null node gives an empty list, so chained lookups need no null check.
    EXPECT_TRUE(XmlNode().Select("Balance").empty());
}

TEST(XmlDocumentTest, ReadsNamesTextsAndAttributes) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTables));
    XmlNode wave = doc.Select("Balance/wave")[0];
    EXPECT_EQ(wave.Name(), "wave");
    EXPECT_EQ(wave.Attribute("id"), "1");
    EXPECT_EQ(wave.Attribute("missing"), "");
    // Text comes back with its spaces; they are skipped only when it is read as a number, as
    // ChildFloat does below.
    EXPECT_EQ(wave.ChildText("moneyMultiplier"), " 1.5 ");
    EXPECT_EQ(wave.ChildText("damageMultiplier"), "");
    EXPECT_FLOAT_EQ(wave.ChildFloat("moneyMultiplier"), 1.5f);
    EXPECT_EQ(wave.ChildInt("damageMultiplier"), 0);
    EXPECT_EQ(wave.AttributeInt("id"), 1);

    XmlNode item = doc.Select("Balance/item")[0];
    // The angle brackets inside CDATA are plain characters and not a child element.
    EXPECT_EQ(item.ChildText("name"), "Medic <bag>");
    EXPECT_EQ(item.ChildInt("priceItem"), 150);

    XmlNode none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Attribute("id"), "");
    EXPECT_EQ(none.AttributeInt("id"), 0);
}

TEST(XmlDocumentTest, NodesSurviveMovingTheDocument) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kTables));
    std::vector<XmlNode> items = doc.Select("Balance/item");
    // The nodes were taken before the move, so they have to stay valid when the content changes
    // owner.
    XmlDocument moved = std::move(doc);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Attribute("id"), "31");
    EXPECT_TRUE(moved.HasChildNodes());
}

TEST(XmlDocumentTest, EntitiesAreNotExpanded) {
    XmlDocument doc;
    // Declares an entity that names a local file and refers to it in the element. The parse
    // succeeds, but the reference must not be replaced by the file's content.
    const char* text = R"(<!DOCTYPE a [<!ENTITY leak SYSTEM "file:///etc/passwd">]><a>&leak;</a>)";
    ASSERT_TRUE(doc.Parse(text));
    ASSERT_EQ(doc.Select("a").size(), 1u);
    // Looks for a string usual in that file, so finding it would mean the file had been read in.
    EXPECT_EQ(doc.Select("a")[0].Text().find("root:"), std::string::npos);
}

TEST(XmlNumberTest, ParsesLikeTheStandardLibraryAndNeverThrows) {
    struct IntCase {
        const char* text;
        int32_t value;
    };
    // Blanks around the number and one sign are accepted, then decimal digits only. 2147483647 is
    // the largest int32_t, and one more gives 0 instead of wrapping or stopping at the limit.
    const IntCase ints[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"007", 7},
        {"\n12\t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"4.5", 0},
        {"12abc", 0},
        {"", 0},
        {"-", 0},
        {"+-1", 0},
        {"0x10", 0},
        {"1 2", 0},
    };
    for (const IntCase& c : ints) EXPECT_EQ(XmlNumber::ToInt(c.text), c.value) << '"' << c.text << '"';

    struct FloatCase {
        const char* text;
        float value;
    };
    // More lenient than the integers about form, since "3." and ".5" both count, but nan and inf
    // give 0. So does 1e60, which is beyond the largest float of about 3.4e38.
    const FloatCase floats[] = {
        {"1.25", 1.25f}, {" -0.5 ", -0.5f}, {"+2", 2.0f},   {"2e3", 2000.0f}, {".5", 0.5f},
        {"3.", 3.0f},    {"1,5", 0.0f},     {"nan", 0.0f},  {"inf", 0.0f},    {"1e60", 0.0f},
        {"abc", 0.0f},   {"", 0.0f},        {"1.5x", 0.0f},
    };
    for (const FloatCase& c : floats) EXPECT_FLOAT_EQ(XmlNumber::ToFloat(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace platform
