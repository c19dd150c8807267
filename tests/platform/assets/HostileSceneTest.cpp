// Scene, prefab and animation-graph files written to break the loader: each
// gives a clear issue naming the file, the object and the field, and nothing
// throws or runs out of stack.
#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Offers an int, a float and a list field, so a scene file can put a wrong value into each kind.
class Sturdy : public Behaviour {
public:
    int hp = 10;
    float speed = 1;
    std::vector<int> steps;
};
EMBERLINE_REGISTER(Sturdy, Behaviour) {
    t.Field("hp", &Sturdy::hp).Field("speed", &Sturdy::speed).Field("steps", &Sturdy::steps);
}

// Creates missing folders first. The temporary stream is closed at the end of the statement, so
// the text is on disk before a loader opens the file.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Repeats the opening text, then the middle, then the closing text: Nested("[", "]", 2, "1") gives
// "[[1]]". It loops instead of recursing, so a depth of 100000 costs no stack here.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& middle = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += middle;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

class HostileSceneTest : public EngineFixture {
protected:
    std::filesystem::path root;
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's files;
        // leftovers under the same name are deleted next.
        root = std::filesystem::path(EMBERLINE_TEST_TMP) / ("hostile-assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        AssetPaths::SetRootForTests(root.string());
        // Graphs are cached, so one loaded earlier under the same name could otherwise be returned
        // in place of the file a test writes.
        AnimatorController::ClearCache();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AssetPaths::SetRootForTests("");
        // Keeps graphs read from the temporary folder from reaching later tests.
        AnimatorController::ClearCache();
        std::filesystem::remove_all(root);
    }
};

}  // namespace

TEST_F(HostileSceneTest, WrongTypesAreIssuesNamingFileObjectAndField) {
    struct Case {
        const char* objects;                // the scene's "objects" array
        std::vector<const char*> expected;  // parts of the summary
    };
    // Several cases hold more than one mistake, and each must be listed, so checking may not stop
    // at the first. The layer 4294967296 is 2^32, one more than 32 bits can hold, and 1e300 fits
    // neither an int nor a float. In "Sturdy.steps: [1]" the number is the zero-based index of the
    // bad element. Objects without a usable name appear as GameObject in the path.
    const Case cases[] = {
        {R"([{"name": 5}])", {"scenes/S.json: /GameObject", "name must be a string, not number"}},
        {R"([{"name": "A", "children": [{"name": ["x"]}]}])", {"/A/GameObject", "name must be a string, not array"}},
        {R"([{"name": "A", "tag": 3, "layer": 4294967296, "active": "yes"}])",
         {"scenes/S.json: /A", "tag must be a string", "layer must be an integer", "active must be true or false"}},
        {R"([{"name": "A", "transform": {"position": [1, "x", 3], "scale": {}}}])",
         {"/A", "transform.position", "transform.scale"}},
        {R"([{"name": "A", "components": [{"type": "Sturdy", "hp": 1e300, "speed": 1e300, "steps": [1, "two"]}]}])",
         {"/A", "Sturdy.hp", "Sturdy.speed", "Sturdy.steps: [1]"}},
        {R"([{"name": "A", "components": {"type": "Sturdy"}, "children": 7}])",
         {"/A", "components must be an array", "children must be an array"}},
        {R"([{"prefab": 12}, 7, {"name": "B", "prefab": "@notaprefab"}])",
         {"unknown prefab 12", "must be a JSON object"}},
    };
    for (const Case& c : cases) {
        // Reuses one file name for the cases; a fresh report per case keeps issues from carrying
        // over.
        Write(root / "scenes/S.json", std::string(R"({"objects": )") + c.objects + "}");
        ValidationReport report;
        ASSERT_NO_THROW(AssetValidator::ValidateScene("S", report)) << c.objects;
        const std::string summary = report.Summary();
        EXPECT_FALSE(report.ok()) << c.objects;
        for (const char* part : c.expected) EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
    }
}

TEST_F(HostileSceneTest, DeepNestingIsRefusedBeforeAnythingWalksIt) {
    struct Case {
        const char* file;
        std::string text;
        bool prefab;
    };
    // Each "[{" pair adds two levels, so 50000 repeats make 100000. The last case has 100 repeats,
    // or 200 levels, plus the outer object and the inner array: 202, below the JSON limit of 256,
    // which leaves the refusal to the object builder.
    const Case cases[] = {
        {"scenes/Deep.json", R"({"objects": [{"name": "A", "x": )" + Nested("[", "]", 100000) + "}]}", false},
        {"scenes/Deep.json", R"({"objects": )" + Nested("[{\"children\": ", "}]", 50000, "[]") + "}", false},
        {"prefabs/deep.json", Nested("{\"a\": ", "}", 100000, "1"), true},
        // Within the limit the document loads; the builder's own nesting bound speaks.
        {"scenes/Deep.json", R"({"objects": )" + Nested("[{\"children\": ", "}]", 100, "[]") + "}", false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case wrote, so the issues can come from the current file alone.
        std::filesystem::remove_all(root);
        Write(root / c.file, c.text);
        ValidationReport report;
        if (c.prefab)
            AssetValidator::ValidatePrefab("deep", report);
        else
            AssetValidator::ValidateScene("Deep", report);
        const std::string summary = report.Summary();
        ASSERT_FALSE(report.ok()) << c.file;
        // Tells the two kinds apart by size: the 100-level text is under 2000 characters, the
        // others are 200000 or more.
        const bool tooDeepForJson = c.text.size() > 10000;
        EXPECT_NE(summary.find(tooDeepForJson ? "nests deeper than 256 levels" : "objects nest too deep"),
                  std::string::npos)
            << summary.substr(0, 400);
        EXPECT_NE(summary.find(c.file), std::string::npos) << summary.substr(0, 400);
    }
    // A scene that uses a deep prefab is refused the same way, naming the prefab's file.
    Write(root / "prefabs/deep.json", cases[2].text);
    // This scene is itself shallow, so the refusal has to come from reading the prefab it refers
    // to, and the message must name that file.
    Write(root / "scenes/UsesDeep.json", R"({"objects": [{"prefab": "deep"}]})");
    std::string error;
    EXPECT_EQ(SceneFiles::ReadScene("UsesDeep", error), nullptr);
    EXPECT_NE(error.find("prefabs/deep.json:1: JSON nests deeper"), std::string::npos) << error;
}

TEST_F(HostileSceneTest, BrokenAnimationGraphsAreReportedByTheCheck) {
    // A correct graph among the faulty ones, used to show that the check does not report sound
    // files.
    Write(root / "anim/good.json", R"({"layers": [{"states": [{"name": "Idle"}]}]})");
    Write(root / "anim/broken.json", R"({"layers": []})");
    Write(root / "anim/deep.json", Nested("[", "]", 5000));
    Write(root / "anim/typed.json", R"({"layers": [{"states": [{"name": 4}]}]})");
    // Door names a graph that does not exist and Gate one that does, so one scene covers both
    // outcomes.
    Write(root / "scenes/S.json", R"({"objects": [
        {"name": "Door", "components": [{"type": "Animator", "controller": "missing"}]},
        {"name": "Gate", "components": [{"type": "Animator", "controller": "good"}]}]})");
    const ValidationReport report = AssetValidator::ValidateAll();
    const std::string summary = report.Summary();
    // The list holds faulty graphs as well as the good one, in alphabetical order and not in the
    // order written above.
    EXPECT_EQ(report.graphs, (std::vector<std::string>{"broken", "deep", "good", "typed"}));
    for (const char* part : {"anim/broken.json: ", "at least one layer", "anim/deep.json: ", "nests deeper than 256",
                             "anim/typed.json: ", "scenes/S.json: /Door: Animator.controller: no animation graph"})
        EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
    // The summary must stay silent about the good graph and the object using it.
    EXPECT_EQ(summary.find("anim/good.json"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("/Gate"), std::string::npos) << summary;
}
