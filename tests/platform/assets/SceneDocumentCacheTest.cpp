// A scene or prefab file is parsed once and its document handed out again
// while every file it came from is unchanged; a change to the scene or to
// any prefab it uses is read again.
#include <filesystem>
#include <fstream>

#include "platform/assets/SceneDocument.h"
#include "platform/core/AssetPaths.h"
#include "support/EngineFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Both tests write a scene "Yard" and a prefab "Crate" under a root of the fixture's own, then
// read them through SceneFiles. They compare the returned shared pointers: the same pointer means
// the kept document was handed out, another one means the files were parsed again. Write sets each
// file's time itself, so a test can age a file without waiting.
class SceneDocumentCacheTest : public EngineFixture {
protected:
    fs::path root;
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running side by side apart. Tests within one process
        // share this path, so what an earlier one left is removed first.
        root = fs::path(EMBERLINE_TEST_TMP) / ("document-cache-" + std::to_string(::getpid()));
        fs::remove_all(root);
        AssetPaths::SetRootForTests(root.string());
        SceneFiles::ForgetParsed();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AssetPaths::SetRootForTests("");
        SceneFiles::ForgetParsed();
        fs::remove_all(root);
    }
    // Writes a file that was last changed `minutesAgo` minutes ago.
    void Write(const std::string& relative, const std::string& text, int minutesAgo) {
        const fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }
    static std::string SceneUsing(const std::string& name) {
        return R"({"objects": [{"name": ")" + name + R"(", "prefab": "Crate"}]})";
    }
    // The tag's length follows `hp`: Crate(1) holds "T1" and Crate(22) holds "T22", so the second
    // file is one byte longer.
    static std::string Crate(int hp) { return R"({"name": "Crate", "tag": "T)" + std::to_string(hp) + R"("})"; }
    std::shared_ptr<const SceneDocument> Read() {
        std::string error;
        auto doc = SceneFiles::ReadScene("Yard", error);
        EXPECT_TRUE(doc) << error;
        return doc;
    }
};

}  // namespace

TEST_F(SceneDocumentCacheTest, AnUnchangedSceneIsParsedOnceAndAChangedFileIsReadAgain) {
    Write("scenes/Yard.json", SceneUsing("A"), 60);
    Write("prefabs/Crate.json", Crate(1), 60);
    auto first = Read();
    ASSERT_TRUE(first);
    EXPECT_EQ(Read(), first) << "nothing changed: the same document";

    Write("prefabs/Crate.json", Crate(22), 50);  // a prefab it uses, another size
    auto second = Read();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->prefabs.at("Crate")["tag"], "T22");
    EXPECT_EQ(first->prefabs.at("Crate")["tag"], "T1") << "a document handed out stays as it was";

    Write("scenes/Yard.json", SceneUsing("B"), 40);  // the same size, a later time
    auto third = Read();
    ASSERT_TRUE(third);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->root["objects"][0]["name"], "B");
    EXPECT_EQ(Read(), third);

    fs::remove(root / "prefabs/Crate.json");
    std::string error;
    // The scene file itself is unchanged here, so this fails only if a kept scene's prefabs are
    // checked as well.
    EXPECT_EQ(SceneFiles::ReadScene("Yard", error), nullptr) << "a prefab gone is missed, not remembered";
    EXPECT_NE(error.find("Crate"), std::string::npos) << error;
}

TEST_F(SceneDocumentCacheTest, FilesWrittenJustNowAreNotKeptAndPrefabsAreKeptToo) {
    // Only the scene is fresh; the prefab is an hour old. One fresh file is enough to keep the
    // whole document from being reused.
    Write("scenes/Yard.json", SceneUsing("A"), 0);
    Write("prefabs/Crate.json", Crate(1), 60);
    auto first = Read();
    ASSERT_TRUE(first);
    EXPECT_NE(Read(), first) << "a file may still change within its clock tick";

    std::string error;
    auto prefab = SceneFiles::ReadPrefab("Crate", error);
    ASSERT_TRUE(prefab) << error;
    EXPECT_EQ(SceneFiles::ReadPrefab("Crate", error), prefab);
    SceneFiles::ForgetParsed();
    // `prefab` still holds the old document, so a new one cannot land at its address and the
    // pointers must differ.
    EXPECT_NE(SceneFiles::ReadPrefab("Crate", error), prefab);
}
