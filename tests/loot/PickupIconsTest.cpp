// Every pickup in the shipped scenes and prefabs names the icon its loot
// line shows, and the icon is there; so do the car parts and the skins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = EMBERLINE_ASSET_DIR;

// Goes through the tree depth first and collects pairs of a label and an icon name, such as
// "file.json MoneyLoot.icon". The type comes from the object that holds the key. A plain "icon"
// counts just in types with "Loot" in their name, since other types may use that key for something
// else; the other four keys count in any type.
void Walk(const platform::Json& node, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_object()) {
        const std::string type = node.value("type", "");
        for (const char* key : {"icon", "moneyIcon", "detailsIcon", "image", "imageShortcut"})
            if (node.contains(key) && node[key].is_string() &&
                (type.find("Loot") != std::string::npos || std::string(key) != "icon"))
                out.emplace_back(where + " " + type + "." + key, node[key].get<std::string>());
        for (const auto& [k, v] : node.items()) Walk(v, where, out);
    } else if (node.is_array()) {
        for (const auto& v : node) Walk(v, where, out);
    }
}

}  // namespace

TEST(PickupIconsTest, EveryPickupCarPartAndSkinShowsAnIconThatExists) {
    std::vector<std::pair<std::string, std::string>> icons;
    for (const char* dir : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(kAssets / dir)) {
            std::ifstream in(entry.path());
            Walk(platform::Json::parse(in), entry.path().filename().string(), icons);
        }
    int pickups = 0;
    for (const auto& [where, icon] : icons) {
        // The match needs a type ending in "Loot" and the key "icon", so moneyIcon is not counted
        // as a second pickup.
        if (where.find("Loot.icon") != std::string::npos) ++pickups;
        EXPECT_FALSE(icon.empty()) << where;
        EXPECT_TRUE(fs::exists(kAssets / "ui" / (icon + ".png"))) << where << ": " << icon;
    }
    // Without this lower bound the test would also pass if Walk found nothing.
    EXPECT_GE(pickups, 4) << "money, medic bag, skin part and car-part piece";
}
