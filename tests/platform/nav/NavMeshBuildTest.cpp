/*
 * Builds navmeshes from triangle lists and checks how the builder treats odd and bad geometry,
 * that separate tiles form one connected mesh, and that finished meshes are reused from memory or
 * disk. The builder tests call it directly and read its result; the cache tests go through the
 * fixture and judge by its counters, the log lines and the files in a folder. Memory is asked
 * before the disk, so the memory cache has to be cleared before a test can see a file being read.
 * The cache tests work in folders emptied beforehand, since they count the files.
 */
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"

using namespace platform;
using navtest::Soup;

namespace {

// Makes an empty folder named after the tag, the running test and the process id, so parallel runs
// do not share files. Anything left under that name is deleted first. It works only inside a
// running test, because the test's name is part of the path.
std::string FreshDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(EMBERLINE_TEST_TMP) /
                                      ("nav-" + tag + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The order of a directory listing is unspecified, so taking element 0 makes sense only while the
// folder holds a single file.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().string());
    return out;
}

}  // namespace

TEST(NavMeshBuilderTest, FloorBecomesWalkableWhicheverWayItIsWound) {
    Soup up, down;
    up.Floor(-5, -5, 5, 5);
    down = up;
    // Swapping the last two corners turns a triangle over: 0, 1, 2 becomes 0, 2, 1 and faces the
    // other way.
    for (size_t i = 0; i < down.tris.size(); i += 3) std::swap(down.tris[i + 1], down.tris[i + 2]);
    for (const Soup* s : {&up, &down}) {
        NavBuildResult r = NavMeshBuilder::Build(s->verts, s->tris, NavBuildSettings{});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_GT(r.mesh.polyCount, 0);
        EXPECT_FALSE(r.mesh.empty());
    }
}

TEST(NavMeshBuilderTest, NothingWalkableIsAnEmptyMeshNotAnError) {
    Soup steep;  // a 60° ramp is over the 45° limit
    // The ramp rises 6.93 over 4, and atan(6.93 / 4) is 60 degrees.
    steep.verts = {{0, 0, 0}, {0, 0, 4}, {4, 6.93f, 4}, {4, 6.93f, 0}};
    steep.tris = {0, 1, 2, 0, 2, 3};
    // No triangles at all and only steep ones must end alike: ok is true and the mesh is empty, so
    // callers have to check both.
    for (const Soup& s : {Soup{}, steep}) {
        NavBuildResult r = NavMeshBuilder::Build(s.verts, s.tris, NavBuildSettings{});
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.mesh.empty());
        EXPECT_EQ(r.mesh.polyCount, 0);
    }
}

TEST(NavMeshBuilderTest, BadInputFailsWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavBuildSettings vertical;
    vertical.maxSlope = 90;
    NavBuildSettings tinyTiles;
    tinyTiles.tileSize = 4;
    struct Case {
        const char* name;
        std::vector<Vec3> verts;
        std::vector<int> tris;
        NavBuildSettings settings;
        const char* errorPart;
    };
    // Three vertices, one triangle. The valid indices are 0 to 2, so the 3 in the range case is
    // the first one past the end.
    const std::vector<Vec3> quad = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    // Each case breaks one thing and leaves the rest valid, so the error has to name that very
    // cause.
    const Case cases[] = {
        {"index count", quad, {0, 1}, {}, "multiple of 3"},
        {"index range", quad, {0, 1, 3}, {}, "out of range"},
        {"negative index", quad, {0, -1, 2}, {}, "out of range"},
        {"nan vertex", {{0, 0, 0}, {0, nan, 1}, {1, 0, 1}}, {0, 1, 2}, {}, "finite"},
        {"cell size", quad, {0, 1, 2}, zeroCell, "cellSize"},
        {"slope", quad, {0, 1, 2}, vertical, "maxSlope"},
        {"tile size", quad, {0, 1, 2}, tinyTiles, "tileSize"},
    };
    for (const Case& c : cases) {
        NavBuildResult r = NavMeshBuilder::Build(c.verts, c.tris, c.settings);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        // A failed build must not hand back a half-made mesh.
        EXPECT_TRUE(r.mesh.empty()) << c.name;
    }
}

TEST(NavMeshBuilderTest, LevelWiderThanATileIsSplitAndStaysConnected) {
    Soup s;
    s.Floor(-30, -30, 30, 30);
    NavBuildResult r = NavMeshBuilder::Build(s.verts, s.tris, NavBuildSettings{});  // 25.6 m tiles
    ASSERT_TRUE(r.ok) << r.error;
    // 60 m / 25.6 m is 2.34, rounded up to 3 tiles a side and 9 in all.
    EXPECT_EQ(r.mesh.tilesX, 3);
    EXPECT_EQ(r.mesh.tilesZ, 3);
    EXPECT_EQ(r.mesh.tiles.size(), 9u);

    NavWorld world;
    std::string error;
    ASSERT_TRUE(world.AddMesh("wide", r.mesh, error)) << error;
    std::vector<Vec3> corners;
    // The two ends lie near opposite corners of the floor, about 71.8 m apart, so the path exists
    // only if neighbouring tiles are linked.
    ASSERT_TRUE(world.CalculatePath({-28, 0, -20}, {28, 0, 25}, corners, &error)) << error;
    // Open floor: about as long as the straight line (A* over polygons may
    // clip a tile corner), across every tile seam.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    EXPECT_NEAR(length, Distance({-28, 0, -20}, {28, 0, 25}), 0.7f);
    EXPECT_NEAR(corners.back().x, 28, 0.05f);
    EXPECT_NEAR(corners.back().z, 25, 0.05f);
}

class NavMeshCacheTest : public navtest::NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        // The sink holds a pointer to this fixture and adds to its list, so it must not outlive
        // the test.
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // Removed before the base class shuts down; a line logged after the fixture is gone would
        // be written into a destroyed vector.
        Log::SetSink({});
        NavFixture::TearDown();
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

TEST_F(NavMeshCacheTest, EveryBuildIsKeptInMemoryAndOnDisk) {
    const std::string dir = FreshDir("cache");
    nav->SetCacheDirectory(dir);
    const Soup level = navtest::DoorwayLevel();

    Build(level);
    const int polys = NavMesh::PolyCount();
    ASSERT_GT(polys, 0);
    EXPECT_EQ(nav->counts().built, 1);
    ASSERT_EQ(FilesIn(dir).size(), 1u) << "a quick build is written too";
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 tests whether the line starts with the text. The time after it varies
    // and is left out.
    EXPECT_EQ(lines.back().rfind("navmesh Level: " + std::to_string(polys) + " polys in ", 0), 0u) << lines.back();
    // A bracketed note tells where a reused mesh came from, so a fresh build must have none.
    EXPECT_EQ(lines.back().find("("), std::string::npos) << lines.back();

    // The same geometry again in this run: taken from memory, no file read.
    std::filesystem::remove(FilesIn(dir)[0]);
    Build(level);
    EXPECT_NE(lines.back().find("(reused)"), std::string::npos) << lines.back();
    EXPECT_EQ(nav->counts().reused, 1);
    EXPECT_EQ(nav->counts().built, 1);
    EXPECT_TRUE(FilesIn(dir).empty());

    // A new run (empty memory) reads the file its first build wrote.
    nav->ClearMemoryCache();
    // Memory and folder are both empty now, so this is a real build that writes the file again.
    // Only the next one, after another clear, can read it.
    Build(level);
    EXPECT_EQ(nav->counts().built, 2);
    nav->ClearMemoryCache();
    Build(level);
    EXPECT_NE(lines.back().find("(from cache)"), std::string::npos) << lines.back();
    EXPECT_EQ(nav->counts().fromDisk, 1);
    EXPECT_EQ(NavMesh::PolyCount(), polys);
    std::vector<Vec3> corners;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, corners));

    // Other settings are other input: built, not taken from either cache.
    NavBuildSettings wide;
    // The settings are part of the key, so the same geometry with a wider agent gets a file of its
    // own beside the first.
    wide.agentRadius = 0.8f;
    Build(level, wide);
    EXPECT_EQ(nav->counts().built, 3);
    EXPECT_EQ(FilesIn(dir).size(), 2u);
}

// Files that must never be trusted: each is refused, the level is built
// afresh and a good file takes its place.
TEST_F(NavMeshCacheTest, DamagedOrForeignFilesAreRebuiltNotTrusted) {
    const Soup level = navtest::DoorwayLevel();
    Soup other = level;
    other.Floor(-3, 12, 3, 15);
    // Has to be made from the same geometry and settings that Build uses, or the file looked for
    // below would not exist; the assertion on it guards that.
    const uint64_t key = NavMeshCache::Key(level.verts, level.tris, NavBuildSettings{});
    struct Case {
        const char* name;
        const char* reason;  // in the warning
        void (*spoil)(const std::string& file, const std::string& foreign);
    };
    const Case cases[] = {
        {"one flipped byte", "damaged",
         [](const std::string& file, const std::string&) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
             const int c = f.peek();
             // XOR with a nonzero value changes the byte whatever it was, so the file is sure to
             // differ while its size stays the same.
             f.put(static_cast<char>(c ^ 0x5a));
         }},
        {"cut short", "",
         [](const std::string& file, const std::string&) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
         }},
        {"empty", "truncated",
         [](const std::string& file, const std::string&) { std::ofstream(file, std::ios::trunc); }},
        {"another level's file under this name", "other geometry",
         [](const std::string& file, const std::string& foreign) {
             std::filesystem::copy_file(foreign, file, std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address difference is the case's index, which gives each case a folder of its own.
        const std::string dir = FreshDir(std::string("bad-") + std::to_string(&c - cases));
        nav->SetCacheDirectory(dir);
        nav->ClearMemoryCache();
        // Built first, while the folder is empty, so that the one file in it is known to belong to
        // the other level.
        Build(other);
        const std::string foreign = FilesIn(dir)[0];
        Build(level);
        const int polys = NavMesh::PolyCount();
        const std::string file = NavMeshCache::PathFor(dir, key);
        ASSERT_TRUE(std::filesystem::exists(file));
        c.spoil(file, foreign);

        // Otherwise the mesh would come from memory and the spoiled file would never be opened.
        nav->ClearMemoryCache();
        lines.clear();
        // The counter runs on through the cases, so only its increase is checked.
        const int builtBefore = nav->counts().built;
        Build(level);
        EXPECT_EQ(nav->counts().built, builtBefore + 1);
        EXPECT_TRUE(Logged("rebuilding, cache not used: ")) << (lines.empty() ? "" : lines.front());
        EXPECT_TRUE(Logged(c.reason));
        EXPECT_EQ(NavMesh::PolyCount(), polys);
        NavMeshData reread;
        std::string why;
        // Loading the file directly shows that the rebuild replaced the spoiled one on disk and
        // did not just succeed in memory.
        EXPECT_TRUE(NavMeshCache::Load(file, key, reread, why)) << "rewritten: " << why;
        EXPECT_EQ(reread.polyCount, polys);
    }
}

// Every changed level leaves a file: the folder keeps the ones used last.
TEST_F(NavMeshCacheTest, TheFolderKeepsTheMeshesUsedLast) {
    const std::string dir = FreshDir("prune");
    nav->SetCacheDirectory(dir);
    // Six more than the folder may hold, so files have to be removed along the way.
    const int levels = NavMeshCache::kMaxFiles + 6;
    std::string firstFile;
    for (int i = 0; i < levels; ++i) {
        Soup level;
        level.Floor(0, 0, 4.0f + 0.01f * static_cast<float>(i), 4);  // each a little wider: another key
        Build(level);
        // At this point the folder holds one file, so element 0 is the first level's.
        if (i == 0) firstFile = FilesIn(dir)[0];
        // The file's modification time stands for its last use. Set an hour ahead, it makes the
        // oldest file the newest, so the levels written after it are removed instead.
        if (i == 1) {
            // The first level is read again later than the second was written: it stays.
            std::filesystem::last_write_time(firstFile,
                                             std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
        }
    }
    EXPECT_EQ(static_cast<int>(FilesIn(dir).size()), NavMeshCache::kMaxFiles);
    EXPECT_TRUE(std::filesystem::exists(firstFile)) << "used last, kept";
}
