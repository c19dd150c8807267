/*
 * Checks how the balance tables are chosen, read and looked up. GetSettings asks a server when on
 * a local network, falls back to the shipped file if the download is unusable, and returns false
 * if the shipped file is no good either. The tests drive it with a temporary shipped file, a local
 * HTTP server and a forced network state, then read the result through the lookup functions.
 * BalanceSettings keeps static state, so loops that switch servers reset it and set the paths
 * again before each load. A count of 4 zombies in wave 0 marks the shipped copy, 99 the server's.
 */
#include "core/BalanceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/NetworkReachability.h"

namespace game {
namespace {

using platform::LocalHttpServer;
using platform::NetworkReachability;
using platform::Reachability;

const std::string kServerPath = "/games/com.tarnwick.emberline/balancesettings-3.5.xml";

// The shipped copy and the server copy differ in wave 0 so a test can tell
// which one was read.
const char* kPackaged = R"(<Balance>
  <wave id="0"><moneyMultiplier>1.0</moneyMultiplier><damageMultiplier>1.0</damageMultiplier>
    <healthMultiplier>1.0</healthMultiplier><zombies><zombie type="0" count="4"/></zombies></wave>
</Balance>)";
const char* kServer = R"(<Balance>
  <wave id="0"><moneyMultiplier>2.5</moneyMultiplier><damageMultiplier>1.0</damageMultiplier>
    <healthMultiplier>1.0</healthMultiplier><zombies><zombie type="0" count="99"/></zombies></wave>
</Balance>)";

class BalanceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first, then the path: the path belongs to the static state, which is why tests
        // that reset again also set it again.
        BalanceSettings::ResetForTests();
        // A directory per test name keeps one test's shipped file from being overwritten by
        // another's.
        dir = std::filesystem::path(EMBERLINE_TEST_TMP) / "balance-settings" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        WritePackaged(kPackaged);
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
    }
    void TearDown() override {
        // Both are process-wide; a forced network state or loaded tables would otherwise carry
        // over into the next test.
        NetworkReachability::Override(std::nullopt);
        BalanceSettings::ResetForTests();
    }

    void WritePackaged(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next load reads it. With trunc nothing of a longer old text is left behind.
        std::ofstream(dir / "balancesettings-3.5.xml", std::ios::binary | std::ios::trunc) << text;
    }
    // Loads `xml` as the shipped copy with no network.
    void Load(const std::string& xml) {
        WritePackaged(xml);
        NetworkReachability::Override(Reachability::None);
        // A failed ASSERT leaves just this helper; the test that called it goes on to its own
        // checks.
        ASSERT_TRUE(BalanceSettings::GetSettings());
    }
    void StartServer(int status, const std::string& body) {
        // The route is in place before the server starts, and the address is read after the start.
        server.Serve(kServerPath, status, body);
        ASSERT_TRUE(server.Start());
        BalanceSettings::SetServerBaseUrl(server.BaseUrl());
    }

    std::filesystem::path dir;
    LocalHttpServer server;
};

TEST_F(BalanceSettingsTest, WithoutLocalNetworkTheServerIsNeverAsked) {
    StartServer(200, kServer);
    for (Reachability network : {Reachability::Mobile, Reachability::None}) {
        BalanceSettings::ResetForTests();
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
        BalanceSettings::SetServerBaseUrl(server.BaseUrl());
        NetworkReachability::Override(network);
        ASSERT_TRUE(BalanceSettings::GetSettings());
        EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4);
        EXPECT_FALSE(BalanceSettings::textXml.empty());
    }
    // Counts requests for any path over both rounds, so the server was not even probed.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(BalanceSettingsTest, LocalNetworkUsesTheServerCopy) {
    StartServer(200, kServer);
    // A base without a trailing slash gets one.
    std::string base = server.BaseUrl();
    base.pop_back();
    BalanceSettings::SetServerBaseUrl(base);
    // substr(1) removes the path's leading slash, so the expected address has a single slash where
    // the two parts meet.
    EXPECT_EQ(BalanceSettings::fileUrl, server.BaseUrl() + kServerPath.substr(1));
    NetworkReachability::Override(Reachability::LocalAreaNetwork);

    ASSERT_TRUE(BalanceSettings::GetSettings());
    // A good answer is fetched once; a second request would mean the tables were loaded twice.
    EXPECT_EQ(server.RequestCount(kServerPath), 1);
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 99);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(0, 0), 2.5f);
    EXPECT_TRUE(BalanceSettings::textXml.empty());  // the shipped copy was not needed
}

TEST_F(BalanceSettingsTest, UnusableServerCopyFallsBackToTheShippedOne) {
    // The 500 case sends tables that would load well, so the status alone has to rule them out.
    // The cases with status 200 work the other way round: the answer looks fine and the body has
    // to be found unusable.
    struct Case {
        const char* what;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"server error", 500, kServer},
        {"not found", 404, "<html><body>missing</body></html>"},
        {"garbage", 200, "this is not xml at all <<<"},
        {"truncated", 200, "<Balance><wave id=\"0\">"},
        {"empty answer", 200, ""},
        {"a portal page", 200, "<html><body>Sign in to the hotel Wi-Fi</body></html>"},
    };
    for (const Case& c : cases) {
        // A new server per case, so its request count starts at 0 and the 1 expected below belongs
        // to this case.
        LocalHttpServer faulty;
        faulty.Serve(kServerPath, c.status, c.body);
        ASSERT_TRUE(faulty.Start());
        BalanceSettings::ResetForTests();
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
        BalanceSettings::SetServerBaseUrl(faulty.BaseUrl());
        NetworkReachability::Override(Reachability::LocalAreaNetwork);

        ASSERT_TRUE(BalanceSettings::GetSettings()) << c.what;
        // A bad answer leads straight to the fallback and not to a second try.
        EXPECT_EQ(faulty.RequestCount(kServerPath), 1) << c.what;
        EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4) << c.what;
        // The shipped file has one wave, so a second one here would be left over from a half-read
        // download.
        EXPECT_EQ(BalanceSettings::waves.size(), 1u) << c.what;
    }
}

TEST_F(BalanceSettingsTest, StalledServerFallsBackAfterTheTimeout) {
    server.Route(kServerPath, [](const platform::LocalHttpRequest&) {
        platform::LocalHttpReply reply;
        reply.status = 200;
        reply.body = kServer;
        // Ten times the 0.3 s allowed below, so the load runs into the timeout and not into the
        // answer.
        reply.delaySeconds = 3;
        return reply;
    });
    ASSERT_TRUE(server.Start());
    BalanceSettings::SetServerBaseUrl(server.BaseUrl());
    BalanceSettings::downloadTimeoutSeconds = 0.3;
    NetworkReachability::Override(Reachability::LocalAreaNetwork);
    ASSERT_TRUE(BalanceSettings::GetSettings());
    // The timeout is static, so it is put back for the tests that follow.
    BalanceSettings::downloadTimeoutSeconds = 5.0;
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4);
    server.Stop();
}

TEST_F(BalanceSettingsTest, UnreachableServerFallsBackToTheShippedOne) {
    LocalHttpServer gone;
    // Started and stopped again to get an address at which nothing answers any more.
    ASSERT_TRUE(gone.Start());
    BalanceSettings::SetServerBaseUrl(gone.BaseUrl());
    gone.Stop();
    NetworkReachability::Override(Reachability::LocalAreaNetwork);
    ASSERT_TRUE(BalanceSettings::GetSettings());
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4);
}

TEST_F(BalanceSettingsTest, NoDocumentAtAllMeansFalse) {
    NetworkReachability::Override(Reachability::None);
    // A file that can be read but holds no element counts as no document, just like the missing
    // file below.
    for (const char* text : {"", "   \n", "<!-- nothing but a comment -->"}) {
        WritePackaged(text);
        EXPECT_FALSE(BalanceSettings::GetSettings()) << '"' << text << '"';
        EXPECT_TRUE(BalanceSettings::waves.empty());
    }
    BalanceSettings::SetPackagedPathForTests((dir / "does-not-exist.xml").string());
    EXPECT_FALSE(BalanceSettings::GetSettings());
}

// A complete wave row with the given multipliers and quota entries.
std::string WaveRow(int id, const std::string& zombies, const char* money = "1.0") {
    // The money value is text and not a number, so that a test can also pass something that does
    // not parse, such as fast. The zombie entries go in as given, and the other two multipliers
    // stay at 1.0.
    return "<wave id=\"" + std::to_string(id) + "\"><moneyMultiplier>" + money +
           "</moneyMultiplier><damageMultiplier>1.0</damageMultiplier><healthMultiplier>1.0</healthMultiplier>"
           "<zombies>" +
           zombies + "</zombies></wave>";
}
std::string LevelRow(int id, const char* damage) {
    // The damage value is text too; one test passes 1,5 with a decimal comma.
    return "<level id=\"" + std::to_string(id) + "\"><moneyMultiplier>1.0</moneyMultiplier><damageMultiplier>" +
           damage + "</damageMultiplier><healthMultiplier>1.0</healthMultiplier></level>";
}

TEST_F(BalanceSettingsTest, LaterDuplicateRowsWin) {
    // The two copies of a row differ in the values checked below, so a lookup that took the first
    // copy would show.
    Load("<Balance>" + WaveRow(3, R"(<zombie type="0" count="5"/>)") + LevelRow(1, "1.5") +
         R"(<item id="4"><priceItem>100</priceItem><priceUnit>10</priceUnit></item>)" +
         WaveRow(3, R"(<zombie type="2" count="6"/>)", "1.75") +
         R"(<item id="4"><priceItem>200</priceItem><priceUnit>20</priceUnit></item>)" + LevelRow(1, "2.5") +
         R"(<plank id="2"><plankHP>300</plankHP><plankPrice>900</plankPrice></plank>
            <plank id="2"><plankHP>350</plankHP><plankPrice>1500</plankPrice></plank></Balance>)");
    // Both rows stay in the table; it is the lookup that prefers the later one. The rows are not
    // merged either: the count of 5 in the first does not show through where the second has no
    // entry.
    EXPECT_EQ(BalanceSettings::waves.size(), 2u);
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(3, 0), 0);  // the later row has no kind-1 entry
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(3, 2), 6);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(3, 0), 1.75f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(1, 1), 2.5f);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(4, 0), 200);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(4, 1), 20);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(2, 0), 350);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(2, 1), 1500);
}

TEST_F(BalanceSettingsTest, QuotaEntriesFillOnlyTheirKind) {
    Load("<Balance>" + WaveRow(7, R"(<zombie type="1" count="3"/><zombie type="1" count="8"/>)") + "</Balance>");
    // Kinds without an entry in an existing row read as 0, and so does type 3, which a table may
    // not even contain.
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(7, 0), 0);
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(7, 1), 8);  // a later entry of the same type overwrites
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(7, 2), 0);
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(7, 3), 0);
}

// Tables with holes would leave quotas or prices silently at 0: a download
// like that falls back to the shipped copy, a shipped copy like that blocks
// the game for the run (the start button shows the server error).
TEST_F(BalanceSettingsTest, IncompleteTablesAreNotUsed) {
    // In order: multipliers left out, a type beyond 2, a count and a multiplier in words, a wave
    // without an id, an item without its priceUnit, an id that is no number, and a decimal comma.
    const std::string broken[] = {
        "<Balance><wave id=\"0\"><moneyMultiplier>1</moneyMultiplier></wave></Balance>",
        "<Balance>" + WaveRow(0, R"(<zombie type="3" count="4"/>)") + "</Balance>",
        "<Balance>" + WaveRow(0, R"(<zombie type="0" count="many"/>)") + "</Balance>",
        "<Balance>" + WaveRow(0, "", "fast") + "</Balance>",
        "<Balance><wave><moneyMultiplier>1</moneyMultiplier></wave></Balance>",
        R"(<Balance><item id="4"><priceItem>100</priceItem></item></Balance>)",
        R"(<Balance><plank id="x"><plankHP>1</plankHP><plankPrice>2</plankPrice></plank></Balance>)",
        "<Balance>" + LevelRow(1, "1,5") + "</Balance>",
    };
    // Two rounds for each document, first as the download and then as the shipped file. The reset
    // between them removes the tables loaded in the first.
    for (const std::string& doc : broken) {
        LocalHttpServer faulty;
        faulty.Serve(kServerPath, 200, doc);
        ASSERT_TRUE(faulty.Start());
        BalanceSettings::ResetForTests();
        // Written anew each time, because the second round of the previous document left its own
        // text in the same file.
        WritePackaged(kPackaged);
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
        BalanceSettings::SetServerBaseUrl(faulty.BaseUrl());
        NetworkReachability::Override(Reachability::LocalAreaNetwork);
        ASSERT_TRUE(BalanceSettings::GetSettings()) << doc;
        EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4) << "the shipped copy is used instead of " << doc;

        BalanceSettings::ResetForTests();
        WritePackaged(doc);
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
        NetworkReachability::Override(Reachability::None);
        EXPECT_FALSE(BalanceSettings::GetSettings()) << doc;
    }
}

TEST_F(BalanceSettingsTest, DefaultsForMissingRowsAndOtherTypes) {
    // The wave has no zombies element and still loads, so the quotas may be left out while the
    // multipliers may not.
    Load(R"(<Balance>
      <wave id="2"><moneyMultiplier>1.25</moneyMultiplier><damageMultiplier>1.5</damageMultiplier>
        <healthMultiplier>2.0</healthMultiplier></wave>
      <level id="0"><moneyMultiplier>1.0</moneyMultiplier><damageMultiplier>1.1</damageMultiplier>
        <healthMultiplier>1.2</healthMultiplier></level>
      <item id="2"><priceItem>0</priceItem><priceUnit>20</priceUnit></item>
      <plank id="0"><plankHP>100</plankHP><plankPrice>0</plankPrice></plank>
    </Balance>)");
    // Existing rows: the three valid types, then 1 for anything else.
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(2, 0), 1.25f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(2, 1), 1.5f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(2, 2), 2.0f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(2, 5), 1.0f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(0, 2), 1.2f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(0, -1), 1.0f);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(2, 1), 20);
    // Items and planks know two types, 0 and 1, so 2 is already past the end here, while for waves
    // and levels it is the health multiplier.
    EXPECT_EQ(BalanceSettings::GetItemsSettings(2, 2), 1);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(0, 0), 100);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(0, 9), 1);

    // Missing rows: 0 for the valid types, still 1 for the others.
    for (int type : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(9, type), 0.0f);
        EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(9, type), 0.0f);
    }
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(9, 5), 1.0f);
    EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(9, 3), 1.0f);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(77, 0), 0);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(77, 1), 0);
    EXPECT_EQ(BalanceSettings::GetItemsSettings(77, 2), 1);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(5, 0), 0);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(5, 1), 0);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(5, 2), 1);
}

TEST_F(BalanceSettingsTest, MissingWaveRowGivesNoZombiesAndWarnsOnce) {
    Load(kPackaged);
    std::mutex mutex;
    std::vector<std::string> warnings;
    // An earlier test in the same process may have used up the once-only warning; the reset lets
    // it appear again.
    platform::Log::ResetOnceKeys();
    auto previous = platform::Log::SetSink([&](platform::LogLevel level, std::string_view line) {
        // Guards the list in case a line is logged from another thread.
        std::lock_guard lock(mutex);
        if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    // Nine lookups, three for each type, and still one warning for wave 42.
    for (int i = 0; i < 3; ++i)
        for (int type : {0, 1, 2}) EXPECT_EQ(BalanceSettings::GetZombiesSettings(42, type), 0);
    // Restored before the checks: the sink refers to locals of this test, and a failed ASSERT
    // would leave the function at once.
    platform::Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("42"), std::string::npos);
}

TEST_F(BalanceSettingsTest, LookupsBeforeALoadFindNothing) {
    // With no tables loaded a valid type gives 0, the same as a missing row, so a caller cannot
    // tell the two apart by the value.
    EXPECT_EQ(BalanceSettings::GetItemsSettings(2, 0), 0);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(0, 0), 0.0f);
    EXPECT_EQ(BalanceSettings::GetPlanksSettings(0, 1), 0);
}

TEST_F(BalanceSettingsTest, ShippedTablesCoverEveryRowTheGameUses) {
    BalanceSettings::SetPackagedPathForTests("");
    // From here on the real tables are read, not the small file that SetUp wrote.
    EXPECT_NE(BalanceSettings::PackagedPath().find("balance/balancesettings-3.5.xml"), std::string::npos);
    NetworkReachability::Override(Reachability::None);
    ASSERT_TRUE(BalanceSettings::GetSettings()) << BalanceSettings::PackagedPath();

    // Starting at -1 lets wave 0, which has no wave before it, pass the comparison of totals.
    int previousTotal = -1;
    for (int wave = 0; wave <= 20; ++wave) {
        int total = 0;
        for (int type = 0; type < 3; ++type) {
            const int count = BalanceSettings::GetZombiesSettings(wave, type);
            EXPECT_GE(count, 0) << "wave " << wave;
            // For each type the count may stay level from one wave to the next but not drop.
            if (wave > 0) {
                EXPECT_GE(count, BalanceSettings::GetZombiesSettings(wave - 1, type)) << "wave " << wave;
            }
            total += count;
        }
        EXPECT_GT(total, 0) << "a wave without zombies never ends: " << wave;
        EXPECT_GE(total, previousTotal) << "wave " << wave;
        previousTotal = total;
        for (int type = 0; type < 3; ++type) EXPECT_GE(BalanceSettings::GetMultiplierSettings(wave, type), 1.0f);
    }
    // Counts that never changed would pass the loop above, so growth from the first wave to the
    // last is checked on its own.
    EXPECT_GT(BalanceSettings::GetZombiesSettings(20, 0), BalanceSettings::GetZombiesSettings(0, 0));
    // The loop has checked that no count is below 0, so a sum of 0 means that both types are
    // absent from wave 0.
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 1) + BalanceSettings::GetZombiesSettings(0, 2), 0);

    EXPECT_FLOAT_EQ(BalanceSettings::GetLevelSettings(0, 0), 1.0f);
    // Stricter than for the waves: each level has to exceed the one before in all three
    // multipliers, and standing still is not enough.
    for (int level = 1; level <= 5; ++level)
        for (int type = 0; type < 3; ++type)
            EXPECT_GT(BalanceSettings::GetLevelSettings(level, type),
                      BalanceSettings::GetLevelSettings(level - 1, type))
                << "level " << level;

    std::vector<int> ids;
    for (int id = 1; id <= 20; ++id) ids.push_back(id);
    ids.push_back(31);
    for (int id : ids) {
        // Rows are counted because a lookup would hide a duplicate: the later row would simply
        // win.
        int rows = 0;
        for (const auto& item : BalanceSettings::items) rows += item.id == id;
        EXPECT_EQ(rows, 1) << "item " << id;
    }
    EXPECT_GT(BalanceSettings::GetItemsSettings(31, 0), 0);
    EXPECT_GT(BalanceSettings::GetItemsSettings(31, 1), 0);

    // Each plank from 1 to 4 has to be both stronger and dearer than the one before. For plank 0
    // only the hit points are checked, below, so its price may be 0.
    for (int plank = 1; plank <= 4; ++plank) {
        EXPECT_GT(BalanceSettings::GetPlanksSettings(plank, 0), BalanceSettings::GetPlanksSettings(plank - 1, 0));
        EXPECT_GT(BalanceSettings::GetPlanksSettings(plank, 1), BalanceSettings::GetPlanksSettings(plank - 1, 1));
    }
    EXPECT_GT(BalanceSettings::GetPlanksSettings(0, 0), 0);
}

// Tables that parse but no game could be played with: the download counts as
// failed, the log names the row and the field, the shipped copy is used.
TEST_F(BalanceSettingsTest, ServerValuesPastTheirSaneRangeFallBackToTheShippedCopy) {
    // Builds a wave that is valid apart from the values under test. Its id is 3 while the shipped
    // file has just wave 0, so a lookup tells which copy was used.
    auto wave = [](const char* money, const char* count) {
        return std::string(R"(<Balance><wave id="3"><moneyMultiplier>)") + money +
               "</moneyMultiplier><damageMultiplier>1</damageMultiplier><healthMultiplier>1</healthMultiplier>"
               R"(<zombies><zombie type="1" count=")" +
               count + R"("/></zombies></wave></Balance>)";
    };
    auto item = [](const char* price) {
        return std::string(R"(<Balance><item id="7"><priceItem>)") + price +
               "</priceItem><priceUnit>1</priceUnit></item></Balance>";
    };
    struct Case {
        std::string body;
        const char* logged;  // part of the log line
    };
    // The log shows six significant digits, so 100000001 appears as 1e+08 and reads the same as
    // its limit. inf and nan are reported as not a number. The last case puts 1048576 spaces
    // between tags of 19 characters, which makes it 19 bytes too large.
    const Case cases[] = {
        {wave("1", "-5"), "wave 3: zombie type 1 count -5 is below 0"},
        {wave("1", "2000000000"), "wave 3: zombie type 1 count 2e+09 is above 10000"},
        {wave("1e30", "1"), "wave 3: moneyMultiplier 1e+30 is above 1000"},
        {wave("-1", "1"), "wave 3: moneyMultiplier -1 is below 0"},
        {wave("inf", "1"), "wave 3: moneyMultiplier is missing or not a number"},
        {item("-1500"), "item 7: priceItem -1500 is below 0"},
        {item("100000001"), "item 7: priceItem 1e+08 is above 1e+08"},
        {R"(<Balance><plank id="1"><plankHP>-1</plankHP><plankPrice>5</plankPrice></plank></Balance>)",
         "plank 1: plankHP -1 is below 0"},
        {R"(<Balance><level id="2"><moneyMultiplier>1</moneyMultiplier><damageMultiplier>nan</damageMultiplier>)"
         R"(<healthMultiplier>1</healthMultiplier></level></Balance>)",
         "level 2: damageMultiplier is missing or not a number"},
        {"<Balance>" + std::string(BalanceSettings::kMaxDocumentBytes, ' ') + "</Balance>",
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        LocalHttpServer insane;
        insane.Serve(kServerPath, 200, c.body);
        ASSERT_TRUE(insane.Start());
        BalanceSettings::ResetForTests();
        BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
        BalanceSettings::SetServerBaseUrl(insane.BaseUrl());
        NetworkReachability::Override(Reachability::LocalAreaNetwork);
        std::vector<std::string> lines;
        auto previous =
            platform::Log::SetSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
        const bool loaded = BalanceSettings::GetSettings();
        // The old sink is put back before the first ASSERT, because the temporary one writes to
        // lines, which ends with this round of the loop.
        platform::Log::SetSink(previous);
        ASSERT_TRUE(loaded) << c.logged;
        EXPECT_EQ(BalanceSettings::GetZombiesSettings(0, 0), 4) << c.logged << ": the shipped copy";
        // The shipped file has no items or planks, so a row here would come from the rejected
        // download.
        EXPECT_TRUE(BalanceSettings::items.empty() && BalanceSettings::planks.empty()) << c.logged;
        bool found = false;
        // Other messages may be logged during the load, so the expected text is looked for
        // anywhere in each line.
        for (const std::string& line : lines) found = found || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.logged << "\n" << (lines.empty() ? "" : lines.back());
    }
    // The ceilings themselves are still playable.
    LocalHttpServer edge;
    // Exactly the limits named in the messages above, 1000 for the multiplier and 10000 for the
    // count, so both limits are inclusive.
    edge.Serve(kServerPath, 200, wave("1000", "10000"));
    ASSERT_TRUE(edge.Start());
    BalanceSettings::ResetForTests();
    BalanceSettings::SetPackagedPathForTests((dir / "balancesettings-3.5.xml").string());
    BalanceSettings::SetServerBaseUrl(edge.BaseUrl());
    // The network state forced in the loop still holds, so the server is asked. The shipped file
    // has no wave 3 and would give 0 below.
    ASSERT_TRUE(BalanceSettings::GetSettings());
    EXPECT_EQ(BalanceSettings::GetZombiesSettings(3, 1), 10000);
    EXPECT_FLOAT_EQ(BalanceSettings::GetMultiplierSettings(3, 0), 1000.0f);
}

}  // namespace
}  // namespace game
