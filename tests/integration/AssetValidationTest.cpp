#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetValidator.h"
#include "platform/core/AssetRequirements.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

using namespace platform;

class AssetValidationTest : public EngineFixture {};

// Every scene and prefab under assets/ builds without a single problem, and
// every name, tag or component that code looks up is there.
TEST_F(AssetValidationTest, EveryShippedSceneAndPrefabIsValid) {
    ValidationReport report = AssetValidator::ValidateAll();
    for (const char* scene : {"MenuScene", "GameScene"})
        EXPECT_NE(std::find(report.scenes.begin(), report.scenes.end(), scene), report.scenes.end()) << scene;
    EXPECT_TRUE(report.ok()) << report.Summary();
}

// The program checks the data against everything it looks up, the bot's
// buttons included: the shipped data passes; a menu whose start button was
// renamed fails with a line that says who looks for it.
TEST(AssetCheckTest, TheProgramChecksTheDataAgainstWhatItsBotLooksUp) {
    const GameRun shipped = RunGame("--check-assets", "");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.stdoutText;
    EXPECT_NE(shipped.stdoutText.find("no problems"), std::string::npos) << shipped.stdoutText;

    const std::filesystem::path copy = TestTempPath("assets");
    std::filesystem::remove_all(copy);
    std::filesystem::copy(EMBERLINE_ASSET_DIR, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path menu = copy / "scenes" / "MenuScene.json";
    std::stringstream text;
    text << std::ifstream(menu).rdbuf();
    std::string scene = text.str();
    const std::string from = "\"name\": \"ButtonStart\"";
    ASSERT_NE(scene.find(from), std::string::npos);
    scene.replace(scene.find(from), from.size(), "\"name\": \"ButtonBegin\"");
    std::ofstream(menu) << scene;

    const GameRun broken = RunGame("--check-assets", "", copy.string());
    std::filesystem::remove_all(copy);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.stdoutText.find("MenuScene: AutoPlay looks up ButtonStart"), std::string::npos)
        << broken.stdoutText;
}
