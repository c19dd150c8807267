#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets/AssetValidator.h"
#include "platform/core/AssetRequirements.h"
#include "support/EngineFixture.h"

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
