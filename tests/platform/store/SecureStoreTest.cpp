/*
 * Tests a checked layer over the plain key-value store. Writes through `secure` store the value
 * plus a check made with a secret, while writes through `store` change the value alone. `Verify`
 * and `TamperedKeys` compare the two, and reads return what is stored whatever the check says.
 * Several tests commit, reopen both objects on the same path and look again, which shows what
 * depends on the file, the key file or the options.
 */
#include "platform/store/SecureStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/store/StoreTestDir.h"

namespace platform {
namespace {

class SecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestDir();
        path = dir + "/store.db";
        Reopen();
    }
    // Stands in for a restart of the program. `secure` was opened on `*store`, so it must go
    // before the store does, and both are gone before the same path is opened again. Called
    // without options, it uses the default settings, not those of the previous call.
    void Reopen(const StoreOptions& options = {}) {
        secure.reset();
        store.reset();
        store = KeyValueStore::Open(path, options);
        secure = SecureStore::Open(*store, options);
    }

    std::string dir;
    std::string path;
    std::unique_ptr<KeyValueStore> store;
    // Declared after `store`, so it is destroyed first when the fixture goes away.
    std::unique_ptr<SecureStore> secure;
};

TEST_F(SecureStoreTest, VerifiedWritesReadBackThroughBothRoutesAfterReopen) {
    secure->SetInt("PlayerMoney", 500);
    secure->SetBool("NeedTutorial", true);
    secure->SetBool("PlayerDead", false);
    secure->SetString("TimeLastLoot2", "-8584000000000000000");
    secure->SetIntArray("WavesOnLevels", {0, 4, 2});
    // Visible at once, before any commit, to the layer and to plain reads.
    EXPECT_EQ(store->GetInt("NeedTutorial"), 1);
    EXPECT_TRUE(secure->HasKey("WavesOnLevels"));
    // The values have to be in the file before `Reopen` drops the objects that hold them.
    store->Commit();
    Reopen();

    EXPECT_EQ(secure->GetInt("PlayerMoney"), 500);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 500);
    EXPECT_TRUE(secure->GetBool("NeedTutorial"));
    // The default of -1 tells a stored 0 from a missing key; the next line does the same with a
    // default of true.
    EXPECT_EQ(store->GetInt("PlayerDead", -1), 0);
    EXPECT_FALSE(secure->GetBool("PlayerDead", true));
    EXPECT_EQ(secure->GetString("TimeLastLoot2"), "-8584000000000000000");
    EXPECT_EQ(secure->GetIntArray("WavesOnLevels"), (std::vector<int32_t>{0, 4, 2}));
    for (const char* key : {"PlayerMoney", "NeedTutorial", "PlayerDead", "TimeLastLoot2", "WavesOnLevels"})
        EXPECT_TRUE(secure->Verify(key)) << key;
    // Check entries are not game keys.
    EXPECT_EQ(store->Keys().size(), 5u);
    EXPECT_EQ(store->DumpJson().size(), 5u);
}

TEST_F(SecureStoreTest, BooleansAreTrueOnlyForExactlyOne) {
    // `write` brings key "B" into the wanted state and `def` is the default handed to `GetBool`.
    // The cases share one store and run in order, so each write must replace whatever the case
    // before it left.
    struct Case {
        const char* name;
        std::function<void()> write;
        bool def;
        bool expected;
    };
    const Case cases[] = {
        {"1", [&] { store->SetInt("B", 1); }, false, true},
        {"0", [&] { store->SetInt("B", 0); }, true, false},
        {"2", [&] { store->SetInt("B", 2); }, false, false},
        {"-1", [&] { store->SetInt("B", -1); }, true, false},
        {"absent, default false", [&] { store->DeleteKey("B"); }, false, false},
        {"absent, default true", [&] { store->DeleteKey("B"); }, true, true},
        {"text \"1\" is another kind", [&] { store->SetString("B", "1"); }, false, false},
        {"verified true", [&] { secure->SetBool("B", true); }, false, true},
    };
    // The defaults are chosen to show when they count: 0 and -1 give false although the default is
    // true, so a stored integer does not fall back. Only the absent key returns its default of
    // true.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(secure->GetBool("B", c.def), c.expected) << c.name;
    }
}

TEST_F(SecureStoreTest, TamperingShowsInTheCheckButReadsStayAsStored) {
    secure->SetInt("PlayerMoney", 500);
    secure->SetString("Name", "Ash");
    secure->SetIntArray("NextLootWave", {3, 5});
    // "NeverWritten" is listed but has no value. The empty result below shows that a missing key
    // does not count as tampered.
    secure->SetKeyList({"PlayerMoney", "Name", "NextLootWave", "NeverWritten"});
    EXPECT_TRUE(secure->TamperedKeys().empty());

    // Edits straight into the engine store, as a player with a file editor would.
    store->SetInt("PlayerMoney", 999999);
    store->SetIntArray("NextLootWave", {3, 6});
    EXPECT_FALSE(secure->Verify("PlayerMoney"));
    EXPECT_FALSE(secure->Verify("NextLootWave"));
    EXPECT_TRUE(secure->Verify("Name"));
    EXPECT_EQ(secure->GetInt("PlayerMoney"), 999999);
    EXPECT_EQ(secure->GetIntArray("NextLootWave"), (std::vector<int32_t>{3, 6}));
    // The expected order is alphabetical, not the order in which the keys were listed.
    EXPECT_EQ(secure->TamperedKeys(), (std::vector<std::string>{"NextLootWave", "PlayerMoney"}));

    // A check moved to another key, or another kind with the same text, does not pass.
    store->SetCheck("Name", *store->FindCheck("PlayerMoney"));
    EXPECT_FALSE(secure->Verify("Name"));
    secure->SetInt("Seven", 7);
    // Kept to show that the plain writes below leave the check entry alone. It fails for the text
    // "7" and passes again once the integer 7 is back, because it depends on the key, the kind and
    // the value, not on which route wrote them.
    const std::string sevenCheck = *store->FindCheck("Seven");
    store->SetString("Seven", "7");
    EXPECT_FALSE(secure->Verify("Seven"));
    store->SetInt("Seven", 7);
    EXPECT_TRUE(secure->Verify("Seven"));
    EXPECT_EQ(*store->FindCheck("Seven"), sevenCheck);

    // Plain writes without a check never verify.
    store->SetInt("CountLaunch", 3);
    EXPECT_FALSE(secure->Verify("CountLaunch"));
    EXPECT_FALSE(secure->Verify("Missing"));
}

TEST_F(SecureStoreTest, TheKeyListChangesNoRead) {
    secure->SetInt("CurrentWave", 4);
    // Written past the secure layer, so the key has no check. Listing it makes it show up in
    // `TamperedKeys` but does not block the read.
    store->SetInt("CountLaunch", 2);
    secure->SetKeyList({"CurrentWave", "CountLaunch"});
    EXPECT_TRUE(secure->IsListed("CountLaunch"));
    EXPECT_FALSE(secure->IsListed("PlayerMoney"));
    EXPECT_EQ(secure->GetInt("CurrentWave"), 4);
    EXPECT_EQ(secure->GetInt("CountLaunch"), 2);  // listed, no check, still read as stored
    EXPECT_EQ(secure->TamperedKeys(), std::vector<std::string>{"CountLaunch"});
}

TEST_F(SecureStoreTest, KeyFileIsPrivateAndReused) {
    const std::string keyPath = path + ".key";
    struct stat st {};
    ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that `st_mode` also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string key = ReadBytes(keyPath);
    EXPECT_EQ(key.size(), 65u);  // 32 bytes in hex and a newline

    secure->SetInt("PlayerScore", 1234);
    // The commit puts the score and its check on disk, so the later `Verify` calls depend on the
    // secret alone.
    store->Commit();
    Reopen();
    EXPECT_EQ(ReadBytes(keyPath), key);
    EXPECT_TRUE(secure->Verify("PlayerScore"));  // same secret as the last run

    // A loosened file is tightened; a malformed one is kept aside and replaced.
    chmod(keyPath.c_str(), 0644);
    Reopen();
    ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(secure->Verify("PlayerScore"));

    WriteBytes(keyPath, "not a key");
    {
        // The catcher lives only in this block, so it counts just the lines of this one reopening.
        LogCatcher log;
        Reopen();
        EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    }
    EXPECT_EQ(ReadBytes(keyPath).size(), 65u);
    // The replacement file holds a new secret, so the old check no longer matches, yet the score
    // still reads as 1234.
    EXPECT_FALSE(secure->Verify("PlayerScore"));
    EXPECT_EQ(secure->GetInt("PlayerScore"), 1234);
    bool keptAside = false;
    // Looks for a file whose name starts with the prefix (`rfind` at position 0) and whose bytes
    // are still the malformed ones. The rest of the name is left open.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        keptAside |= e.path().filename().string().rfind("store.db.key.corrupt-", 0) == 0 &&
                     ReadBytes(e.path().string()) == "not a key";
    EXPECT_TRUE(keptAside);
}

TEST_F(SecureStoreTest, TheSettingWinsOverTheKeyFileAndIsNeverLogged) {
    StoreOptions options;
    options.hmacKey = "a-secret-from-the-command-line";
    {
        LogCatcher log;
        Reopen(options);
        secure->SetInt("PlayerMoney", 10);
        store->Commit();
        // Covers opening, writing and committing, at every level the sink receives.
        for (const auto& line : log.lines) EXPECT_EQ(line.text.find(options.hmacKey), std::string::npos);
    }
    Reopen();  // the key file's secret
    EXPECT_FALSE(secure->Verify("PlayerMoney"));
    Reopen(options);
    EXPECT_TRUE(secure->Verify("PlayerMoney"));
    // A third secret: the check written under the first setting must fail here as well, not just
    // under the key file's secret.
    options.hmacKey = "another-secret";
    Reopen(options);
    EXPECT_FALSE(secure->Verify("PlayerMoney"));
}

TEST(SecureStoreMemoryTest, AStoreInMemoryMakesNoKeyFile) {
    StoreOptions options;
    options.inMemory = true;
    auto store = KeyValueStore::Open("", options);
    auto secure = SecureStore::Open(*store, options);
    secure->SetString("Language", "3");
    EXPECT_TRUE(secure->Verify("Language"));
    // `SetCurrent` gets a bare pointer and `secure` keeps the ownership. Destroying the object
    // must therefore clear `Current()`, or it would point at freed memory.
    SecureStore::SetCurrent(secure.get());
    EXPECT_EQ(SecureStore::Current(), secure.get());
    secure.reset();
    EXPECT_EQ(SecureStore::Current(), nullptr);
}

}  // namespace
}  // namespace platform
