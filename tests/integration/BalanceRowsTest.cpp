#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/BalanceSettings.h"
#include "platform/core/Json.h"

using platform::Json;

namespace {

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// Every value of `field` on components of type `type` (any type when empty), anywhere in the file.
void Collect(const Json& node, const std::string& type, const std::string& field, std::set<int>& out) {
    if (node.is_object()) {
        if ((type.empty() || node.value("type", std::string()) == type) && node.contains(field) &&
            node[field].is_number_integer())
            out.insert(node[field].get<int>());
        for (const auto& [key, value] : node.items()) Collect(value, type, field, out);
    } else if (node.is_array()) {
        for (const Json& e : node) Collect(e, type, field, out);
    }
}

// The number of entries of the list `field` on the first component of type `type`, or 0.
size_t ListSize(const Json& node, const std::string& type, const std::string& field) {
    if (node.is_object()) {
        if (node.value("type", std::string()) == type && node.contains(field) && node[field].is_array())
            return node[field].size();
        for (const auto& [key, value] : node.items())
            if (size_t n = ListSize(value, type, field)) return n;
    } else if (node.is_array()) {
        for (const Json& e : node)
            if (size_t n = ListSize(e, type, field)) return n;
    }
    return 0;
}

}  // namespace

// Every level of the level table, every item record and every plank kind the
// shipped scenes and prefabs hold has its row in the shipped balance tables:
// a level without one would run with zombies of no health that pay nothing.
TEST(BalanceRowsTest, EveryLevelItemAndPlankOfTheScenesHasItsRow) {
    game::BalanceSettings::ResetForTests();
    ASSERT_TRUE(game::BalanceSettings::GetSettings());
    std::set<int> levelRows, itemRows, plankRows;
    for (const auto& l : game::BalanceSettings::levels) levelRows.insert(l.id);
    for (const auto& i : game::BalanceSettings::items) itemRows.insert(i.id);
    for (const auto& p : game::BalanceSettings::planks) plankRows.insert(p.id);

    const std::filesystem::path assets = EMBERLINE_ASSET_DIR;
    std::set<int> items, planks;
    size_t levels = 0, plankKinds = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& file : std::filesystem::directory_iterator(assets / folder)) {
            if (file.path().extension() != ".json") continue;
            const Json data = ReadJson(file.path());
            ASSERT_FALSE(data.is_discarded()) << file.path();
            Collect(data, "ItemData", "itemID", items);
            Collect(data, "", "plankID", planks);
            levels = std::max(levels, ListSize(data, "GameplayManager", "levels"));
            plankKinds = std::max(plankKinds, ListSize(data, "PlankManager", "planks"));
        }
    ASSERT_GE(levels, 7u) << "the game scene's level table";
    ASSERT_FALSE(items.empty());
    for (int i = 0; i < static_cast<int>(levels); ++i) EXPECT_TRUE(levelRows.count(i)) << "level " << i;
    for (int id : items) EXPECT_TRUE(itemRows.count(id)) << "item " << id;
    for (int k = 0; k < static_cast<int>(plankKinds); ++k) planks.insert(k);
    for (int id : planks) EXPECT_TRUE(plankRows.count(id)) << "plank kind " << id;
    game::BalanceSettings::ResetForTests();
}
