/*
 * Tests the key-value store against real SQLite files: typed values, pending writes, commits, and
 * recovery from files it cannot use. Writes show at once in the store that made them and reach the
 * file on Commit, on closing, or at the end of a frame through the commit system. Many tests
 * therefore close the store or open a second one on the same path, because only a new store proves
 * what is in the file. Other tests hold a lock, kill a process or plant damaged files to see what
 * survives.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/core/FrameLoop.h"
#include "platform/store/StoreCommitSystem.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreTestDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Files in `dir` whose name starts with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
    // test. The folder is listed in no particular order, so callers must not rely on one.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

// Every test works on its own store path in a fresh folder, and may open that path several times.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestDir();
        path = dir + "/store.db";
    }
    // Each call makes a separate store with its own view of the file, so a second one shows
    // committed data rather than the first one's memory.
    std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(path); }

    std::string dir;
    std::string path;
};

TEST_F(KeyValueStoreTest, EveryKindSurvivesReopen) {
    // NaN is unequal even to itself, so after reopening it is checked with isnan instead of a
    // comparison.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        // The inner block destroys this store before the next is opened, so all values below come
        // from disk.
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("PlayerMoney", 500);
        store->SetInt("Max", std::numeric_limits<int32_t>::max());
        store->SetInt("Min", std::numeric_limits<int32_t>::min());
        store->SetFloat("Volume", 0.1f);
        store->SetFloat("Huge", std::numeric_limits<float>::infinity());
        store->SetFloat("Broken", nan);
        store->SetString("TimeLastShow", "621355968000000000");
        store->SetString("Empty", "");
        // The length is given because the text holds a zero byte, where a plain C string would
        // end: 3 bytes for the character, 5 for " zero", 1 for the zero and 4 for "byte" make 13.
        store->SetString("Unicode", std::string("\xE5\xA4\xA9 zero\0byte", 13));
        store->SetIntArray("WavesOnLevels", {0, 3, -7, std::numeric_limits<int32_t>::min()});
        store->SetIntArray("NoLevels", {});
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("PlayerMoney"), 500);
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store->GetFloat("Huge"), std::numeric_limits<float>::infinity());
    // The default is an ordinary number, so a NaN lost on the way to disk cannot pass as one that
    // was kept.
    EXPECT_TRUE(std::isnan(store->GetFloat("Broken", 1.0f)));
    EXPECT_EQ(store->GetString("TimeLastShow"), "621355968000000000");
    // An empty text is an entry of its own, not an absent key; the default "x" in the next check
    // would give a lost entry away.
    EXPECT_EQ(store->KindOf("Empty"), EntryKind::Text);
    EXPECT_EQ(store->GetString("Empty", "x"), "");
    EXPECT_EQ(store->GetString("Unicode"), std::string("\xE5\xA4\xA9 zero\0byte", 13));
    EXPECT_EQ(store->GetIntArray("WavesOnLevels"),
              (std::vector<int32_t>{0, 3, -7, std::numeric_limits<int32_t>::min()}));
    EXPECT_EQ(store->KindOf("NoLevels"), EntryKind::IntArray);
    // An empty array likewise must come back empty instead of falling back to the default {9}.
    EXPECT_EQ(store->GetIntArray("NoLevels", {9}), std::vector<int32_t>{});
    EXPECT_EQ(store->Keys().size(), 11u);
}

TEST_F(KeyValueStoreTest, ReadsOfAbsentKeysOrAnotherKindGiveTheDefault) {
    auto store = Open();
    store->SetInt("Count", 7);
    store->SetString("Name", "12");
    store->SetFloat("Speed", 2.5f);
    store->SetIntArray("List", {1});
    // Set up after the writes, so it catches what the reads log: a missing key or another kind is
    // an ordinary answer and stays silent.
    LogCatcher log;
    EXPECT_EQ(store->GetInt("Name", -1), -1);  // no parsing of text as a number
    EXPECT_EQ(store->GetInt("Speed", -1), -1);
    EXPECT_EQ(store->GetInt("List", -1), -1);
    // Numbers are not converted either: an int read as a float gives the default, not 7.0.
    EXPECT_EQ(store->GetFloat("Count", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Count", "d"), "d");
    EXPECT_EQ(store->GetIntArray("Count", {4}), std::vector<int32_t>{4});
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_EQ(store->GetInt("count", 3), 3);  // keys are case-sensitive
    EXPECT_TRUE(log.lines.empty());
    // A write of another kind replaces the entry.
    store->SetString("Count", "seven");
    // A key holds one kind at a time, so the old int is gone and reading it gives the default
    // again.
    EXPECT_EQ(store->KindOf("Count"), EntryKind::Text);
    EXPECT_EQ(store->GetInt("Count", -1), -1);
}

TEST_F(KeyValueStoreTest, WritesAreVisibleAtOnceAndPendingUntilCommit) {
    auto store = Open();
    EXPECT_EQ(store->PendingWrites(), 0u);
    store->SetInt("KillCount", 3);
    EXPECT_TRUE(store->HasKey("KillCount"));
    EXPECT_EQ(store->GetInt("KillCount"), 3);
    store->SetInt("KillCount", 4);
    store->SetInt("PlayerScore", 10);
    // Pending writes are counted by key, not by call: three sets on two keys leave two.
    EXPECT_EQ(store->PendingWrites(), 2u);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->PendingWrites(), 0u);
    store->SetInt("KillCount", 4);  // the same value: nothing to write
    EXPECT_EQ(store->PendingWrites(), 0u);

    // A second reader of the file sees only what was committed.
    store->SetInt("PlayerScore", 11);
    auto reader = Open();
    EXPECT_EQ(reader->GetInt("KillCount"), 4);
    EXPECT_EQ(reader->GetInt("PlayerScore"), 10);
}

TEST_F(KeyValueStoreTest, DeleteKeyLandsOnCommit) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->Commit();
        store->DeleteKey("A");
        EXPECT_FALSE(store->HasKey("A"));
        // Deleting a key that was never there queues nothing, so only the removal of A is pending.
        store->DeleteKey("Never");
        EXPECT_EQ(store->PendingWrites(), 1u);
        store->Commit();
    }
    auto store = Open();
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"B"});
}

// Names and values full of SQL must be bound as data. Pasted into a statement, one of them could
// end it early and drop or empty a table; the empty name must work as a key too.
TEST_F(KeyValueStoreTest, KeysThatLookLikeSqlAreJustKeys) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE entries; --", "x' OR '1'='1", "\"quoted\"", "semi;colon", "?1", "", "OpenLevel3"};
    {
        auto store = Open();
        // Values start at 100, so none equals the 0 that a missing key would give.
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], int32_t(i) + 100);
        store->SetString("'); DELETE FROM checks; --", "'; DROP TABLE entries; --");
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    // A damaged file would be moved aside or replaced by memory; still being persistent and
    // holding all eight entries shows the tables came through whole.
    ASSERT_TRUE(store->IsPersistent());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i]), int32_t(i) + 100) << keys[i];
    EXPECT_EQ(store->GetString("'); DELETE FROM checks; --"), "'; DROP TABLE entries; --");
    EXPECT_EQ(store->Keys().size(), keys.size() + 1);
}

// A process killed outright keeps every write of its last commit and loses
// only what came after it.
TEST_F(KeyValueStoreTest, KillRightAfterCommitKeepsCommittedWrites) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Open();
        for (int i = 0; i < 200; ++i) store->SetInt("Wave" + std::to_string(i), i);
        store->SetString("TimeLastLoot1", "-8584000000000000000");
        store->SetIntArray("NextLootWave", {5, 6, 7});
        // Exit code 3 tells a failed commit apart from the expected death by signal; 4 would mean
        // the kill did not work.
        if (!store->Commit()) _exit(3);
        store->SetInt("Wave0", 999);  // the frame after: never committed
        store->SetInt("Uncommitted", 1);
        // SIGKILL cannot be caught and runs no destructors. A normal close would commit the two
        // late writes and spoil the test.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = Open();
    // Wave0 must read 0, its committed value, and not the later 999; the default of -1 keeps a
    // missing key from passing as 0.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(store->GetInt("Wave" + std::to_string(i), -1), i);
    EXPECT_EQ(store->GetString("TimeLastLoot1"), "-8584000000000000000");
    EXPECT_EQ(store->GetIntArray("NextLootWave"), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_FALSE(store->HasKey("Uncommitted"));
}

// A commit that cannot land (here: another process holds the file) says so
// and keeps the writes for the next frame's try.
TEST_F(KeyValueStoreTest, AFailedCommitKeepsItsWritesForTheNextTry) {
    StoreOptions options;
    // A short wait for the lock, so each blocked commit fails after about 10 ms.
    options.busyTimeoutMs = 10;
    auto store = KeyValueStore::Open(path, options);
    store->SetInt("CurrentWave", 5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. A second connection in the same process blocks the store just as another process
    // would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCatcher log;
        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Commit());
        EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);  // once, not every frame
    }
    // The failed commits neither dropped the write nor queued it twice.
    EXPECT_EQ(store->PendingWrites(), 1u);
    EXPECT_EQ(store->GetInt("CurrentWave"), 5);
    // Ends the other transaction and frees the lock, so the same pending write can land without
    // being set again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(Open()->GetInt("CurrentWave"), 5);
}

TEST_F(KeyValueStoreTest, ClosingCommitsWhatIsPending) {
    {
        auto store = Open();
        // No Commit follows: the store's destructor at the end of the block has to write this
        // value.
        store->SetInt("PlayerMoney", 200);
    }
    EXPECT_EQ(Open()->GetInt("PlayerMoney"), 200);
}

// Files that are not a store we can use are kept, byte for byte, beside a fresh one.
TEST_F(KeyValueStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"random bytes", [&](const std::string& p) { WriteBytes(p, noise); }},
        {"text file", [](const std::string& p) { WriteBytes(p, "PlayerMoney=500\n"); }},
        {"someone else's database",
         [](const std::string& p) {
             // A sound SQLite file, but without the store's table: being readable as a database is
             // not enough to be adopted.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"unknown store version",
         [](const std::string& p) {
             // The table name fits here, so the version number is what marks the file as unknown.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE entries(k); PRAGMA user_version=42;", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"store with a broken table",
         [](const std::string& p) {
             // Here the table has the expected name but not the expected columns, so checking
             // names alone would let it through.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE entries(other TEXT); PRAGMA user_version=1;", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so the count of moved files below belongs to this
        // case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        // Must be read before the store opens, since opening moves the file and puts a new one in
        // its place.
        const std::string original = ReadBytes(path);

        LogCatcher log;
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        const auto moved = FilesStartingWith(dir, "store.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file differs from the original";
        const auto errors = log.At(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The one error must name the new path, which is how anyone finds the old file again.
        EXPECT_NE(errors[0].find(moved[0]), std::string::npos) << errors[0];

        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("PlayerMoney", 500);
        ASSERT_TRUE(store->Commit());
        // Closes the fresh store before it is reopened, showing that it works as an ordinary store
        // on disk.
        store.reset();
        EXPECT_EQ(Open()->GetInt("PlayerMoney"), 500);
    }
}

TEST_F(KeyValueStoreTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Two broken files within the same second keep two copies.
    for (const char* bytes : {"first broken file .............", "second broken file ............"}) {
        // In the second round this overwrites the fresh store that the first round left at the
        // same path.
        WriteBytes(path, bytes);
        LogCatcher quiet;
        // The returned store is a temporary and closes at once; opening is needed only for moving
        // the broken file aside.
        Open();
    }
    auto moved = FilesStartingWith(dir, "store.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    // The folder gives the copies in no fixed order, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first broken file .............");
    EXPECT_EQ(contents[1], "second broken file ............");
}

TEST_F(KeyValueStoreTest, AnUnusablePlaceRunsInMemory) {
    // A regular file stands where the store's folder should be, so nothing can be created beneath
    // it, not even by root.
    WriteBytes(dir + "/not-a-folder", "x");
    LogCatcher log;
    auto store = KeyValueStore::Open(dir + "/not-a-folder/store.db");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    store->SetInt("PlayerMoney", 500);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 500);
    // In memory a commit has nothing to save and still succeeds, so callers need no special case
    // for it.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(ReadBytes(dir + "/not-a-folder"), "x");
}

TEST_F(KeyValueStoreTest, DumpShowsGameKeysWithTheirValues) {
    auto store = Open();
    store->SetInt("CurrentWave", 12);
    store->SetString("TimeLastShow", "621355968000000000");
    store->SetIntArray("WavesOnLevels", {1, 2});
    store->SetFloat("Volume", 0.5f);
    // A check is kept beside the entry under the same key; it must not appear in the dump or
    // change the value shown.
    store->SetCheck("CurrentWave", "ab12");
    // Volume is 0.5 because that is exact as both float and double; 0.1f would not equal the JSON
    // number 0.1.
    const Json expected = {
        {"CurrentWave", 12}, {"TimeLastShow", "621355968000000000"}, {"Volume", 0.5}, {"WavesOnLevels", {1, 2}}};
    EXPECT_EQ(store->DumpJson(), expected);
}

TEST_F(KeyValueStoreTest, TheCommitSystemLandsTheFrameAtItsEnd) {
    // The frame loop is shared by the whole process, so systems left by earlier tests are cleared
    // first.
    FrameLoop::Instance().Reset();
    auto store = Open();
    // The commit system is built without a store and works on the current one, so this must be set
    // before the frame runs. The test keeps ownership.
    KeyValueStore::SetCurrent(store.get());
    FrameLoop::Instance().AddSystem(std::make_unique<StoreCommitSystem>());
    store->SetInt("CurrentLevel", 2);
    // No Commit is called here: one step of the loop has to empty the pending list and reach the
    // file.
    FrameLoop::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(Open()->GetInt("CurrentLevel"), 2);
    // Removes the commit system before its store is destroyed, so no frame can run it in between.
    FrameLoop::Instance().Reset();
    store.reset();
    EXPECT_EQ(KeyValueStore::Current(), nullptr);  // a closed store is no longer current
}

TEST(KeyValueStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    // The process number keeps test programs running side by side out of each other's folders.
    const std::string root = std::string(EMBERLINE_TEST_TMP) + "/store-default-path-" + std::to_string(getpid());
    fs::remove_all(root);
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned; afterwards the old pointers only
    // tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    setenv("HOME", (root + "/home").c_str(), 1);
    EXPECT_EQ(KeyValueStore::DefaultPath(), root + "/xdg/emberline/store.db");
    // Asking for the path also creates its folder, so a store can be opened there directly.
    EXPECT_TRUE(fs::is_directory(root + "/xdg/emberline"));

    // A relative XDG_DATA_HOME is passed over as if unset, so the path falls back to HOME and does
    // not depend on the working folder.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(KeyValueStore::DefaultPath(), root + "/home/.local/share/emberline/store.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(KeyValueStore::DefaultPath(), root + "/home/.local/share/emberline/store.db");
    EXPECT_TRUE(fs::is_directory(root + "/home/.local/share/emberline"));

    // XDG_DATA_HOME is unset by now, so it needs restoring only if it had a value before.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform
