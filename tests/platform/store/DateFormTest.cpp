/*
 * Checks how dates become 64-bit numbers and decimal text, and how they are read from and written
 * to the plain and the secure store. Calendar dates are stored as bare tick counts, while moments
 * of "now" are stored as UTC ticks with the top bit set and decode to local time. The clock is
 * held still and moved by hand, so offsets and elapsed times come out exact. Both stores live in
 * memory, the secure one opened on top of the plain one, which lets a test write through one and
 * inspect through the other.
 */
#include "platform/store/DateForm.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreTestDir.h"

namespace platform {
namespace {

// One hour in ticks, the unit of every DateTime count here; it comes to 36000000000.
constexpr int64_t kHour = 3600 * DateTime::TicksPerSecond;

class DateFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // From here the clock moves only when a test sets or advances it, so differences can be
        // compared exactly.
        Clock::FollowRealTime(false);
        StoreOptions memory;
        memory.inMemory = true;
        store = KeyValueStore::Open("", memory);
        secure = SecureStore::Open(*store, memory);
    }
    void TearDown() override { Clock::ResetToHost(); }

    // Declared before the secure store that is opened on it: members are destroyed in reverse
    // order, so the secure store goes first.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;
};

TEST_F(DateFormTest, TheDefaultIsTheCalendarFormOf1970) {
    // Day 719162 after the first day of year 1, times 864000000000 ticks a day, gives this number.
    EXPECT_EQ(DateForm::EncodeCalendar(DateForm::DefaultDate()), 621355968000000000);
    EXPECT_EQ(DateForm::EncodeCalendar(DateTime::FromCivil(1970, 1, 1)), 621355968000000000);
    EXPECT_EQ(DateForm::Encode(DateForm::DefaultDate()), DateForm::kDefaultDateValue);
    const DateTime back = DateForm::Decode(621355968000000000);
    EXPECT_EQ(back.ticks, 621355968000000000);
    // With neither of the top bits set the number carries no zone, so the date comes back without
    // a kind.
    EXPECT_EQ(back.kind, DateKind::Unspecified);
    EXPECT_EQ(back.ToIso(), "1970-01-01T00:00:00");
}

// A "now" moment keeps its UTC instant and comes back as local wall time,
// whatever the zone.
TEST_F(DateFormTest, NowMomentsCarryTheTopBitAndDecodeToLocalTime) {
    const DateTime utc = DateTime::FromCivil(2024, 3, 15, 12, 30, 0, DateKind::Utc);
    ASSERT_EQ(utc.ticks, 638461026000000000);
    for (int offsetHours : {0, 2, -5, 14}) {
        SCOPED_TRACE(offsetHours);
        Clock::SetLocalOffsetSeconds(offsetHours * 3600);
        const int64_t value = DateForm::EncodeNow(utc);
        // The top bit weighs -2^63 in a signed number: -9223372036854775808 + 638461026000000000
        // gives this value.
        EXPECT_EQ(value, -8584911010854775808);  // the same number in every zone
        EXPECT_LT(value, 0);
        const DateTime local = DateForm::Decode(value);
        EXPECT_EQ(local.kind, DateKind::Local);
        // Only the wall clock reading moves with the zone: at -5 hours 12:30 UTC decodes to 07:30
        // local, and converting back restores the UTC ticks.
        EXPECT_EQ(local.ticks, utc.ticks + offsetHours * kHour);
        EXPECT_EQ(Clock::ToUtc(local).ticks, utc.ticks);
        // Handing in the local moment encodes the same instant.
        EXPECT_EQ(DateForm::Encode(Clock::ToLocal(utc)), value);
    }
}

TEST_F(DateFormTest, ANegativeUtcCountIsShiftedBy2To62) {
    // 01:00 on the first day of year 1, two hours east of UTC, is an hour before tick zero.
    Clock::SetLocalOffsetSeconds(2 * 3600);
    // Local tick count of one hour minus the offset of two gives -36000000000 in UTC, a count that
    // would disturb the top bits if stored as it is.
    const DateTime local{1 * kHour, DateKind::Local};
    const int64_t value = DateForm::Encode(local);
    // Worked out in unsigned arithmetic, where setting bit 63 is well defined: 2^62 less one hour,
    // then the top bit.
    EXPECT_EQ(value, static_cast<int64_t>(((uint64_t(1) << 62) - uint64_t(kHour)) | (uint64_t(1) << 63)));
    EXPECT_EQ(value, -4611686054427387904);
    // Decoding has to take the 2^62 off again before adding the offset, or the date would land
    // thousands of years away.
    const DateTime back = DateForm::Decode(value);
    EXPECT_EQ(back.kind, DateKind::Local);
    EXPECT_EQ(back.ticks, local.ticks);
}

TEST_F(DateFormTest, TextIsWholeDecimalOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // The lowest 64-bit number is accepted and 2^63, one above the highest, is refused. Spaces, a
    // plus sign, a fraction or trailing letters also make the whole text fail.
    const Case cases[] = {
        {"621355968000000000", true, 621355968000000000},
        {"-8584911010854775808", true, -8584911010854775808},
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"0", true, 0},
        {"", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"+5", false, 0},
        {"9223372036854775808", false, 0},
        {"1970-01-01", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value that no case parses to: finding it unchanged shows that a failed parse
        // leaves the output alone.
        int64_t value = 77;
        EXPECT_EQ(DateForm::TryParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
        if (c.ok) {
            // Accepted texts are already in their canonical form, so formatting the number must
            // give the same characters.
            EXPECT_EQ(DateForm::ToText(value), c.text);
        }
    }
}

TEST_F(DateFormTest, ElapsedSecondsCompareWallClockTicks) {
    Clock::SetLocalOffsetSeconds(3 * 3600);
    Clock::SetLocal(DateTime::FromCivil(2025, 6, 1, 12, 0, 0, DateKind::Local));
    const DateTime now = Clock::Now();
    // Goes through the stored form on purpose, so the date compared is local and three hours ahead
    // of the UTC moment it came from.
    const DateTime stored = DateForm::Decode(DateForm::EncodeNow(Clock::UtcNow().AddSeconds(-90.5)));
    EXPECT_DOUBLE_EQ(DateForm::ElapsedSeconds(stored, now), 90.5);
    // If the UTC reading were subtracted unconverted, the result would be three hours, or 10800
    // seconds, too small.
    EXPECT_DOUBLE_EQ(DateForm::ElapsedSeconds(stored, Clock::UtcNow()), 90.5);  // UTC "now" is made local
    // A calendar date counts as the same wall clock reading.
    const DateTime noonCalendar = DateTime::FromCivil(2025, 6, 1, 11, 0, 0);
    // The calendar date reads 11:00 and the clock 12:00, so the difference is one hour with no
    // zone offset applied.
    EXPECT_DOUBLE_EQ(DateForm::ElapsedSeconds(noonCalendar, now), 3600.0);
    // From 1970 to June 2025 is about 55.4 years, or roughly 1.75e9 seconds; a never-set date
    // therefore counts as long past.
    EXPECT_GT(DateForm::ElapsedSeconds(DateForm::DefaultDate(), now), 1.7e9);
}

TEST_F(DateFormTest, AnAbsentDateIsStoredOnFirstRead) {
    Clock::SetLocal(DateTime::FromCivil(2025, 6, 1, 12, 0, 0, DateKind::Local));
    EXPECT_FALSE(secure->HasKey("TimeLastLoot4"));
    const DateTime first = DateForm::ReadDate(*secure, "TimeLastLoot4");
    EXPECT_EQ(first, DateForm::DefaultDate());
    // Read through the plain store, this shows that the default was written by the read itself and
    // under the same key.
    EXPECT_EQ(store->GetString("TimeLastLoot4"), "621355968000000000");
    EXPECT_TRUE(secure->Verify("TimeLastLoot4"));

    // The plain-store route does the same for its own keys.
    EXPECT_EQ(DateForm::ReadDate(*store, "TimeLastShow"), DateForm::DefaultDate());
    EXPECT_EQ(store->GetString("TimeLastShow"), "621355968000000000");

    DateForm::WriteNow(*secure, "TimeLastLoot4");
    Clock::Advance(30);
    // The clock stands still between the write and the advance, so exactly 30 seconds pass.
    EXPECT_DOUBLE_EQ(DateForm::ElapsedSeconds(DateForm::ReadDate(*secure, "TimeLastLoot4"), Clock::Now()), 30.0);
    DateForm::WriteNow(*store, "TimeLastShow");
    // A stored "now" has its top bit set and so reads as a negative number, unlike the default it
    // replaces.
    EXPECT_LT(std::stoll(store->GetString("TimeLastShow")), 0);
}

TEST_F(DateFormTest, AMalformedDateReadsAsTheDefaultAndIsKept) {
    LogCatcher log;
    store->SetString("LevelSaleOfferTimer", "yesterday");
    // Unlike an absent date, a malformed one is not overwritten: the caller gets the default and
    // the entry stays as found.
    EXPECT_EQ(DateForm::ReadDate(*secure, "LevelSaleOfferTimer"), DateForm::DefaultDate());
    EXPECT_EQ(store->GetString("LevelSaleOfferTimer"), "yesterday");
    store->SetInt("LevelSaleNotificationLastDate", 5);  // not text at all
    EXPECT_EQ(DateForm::ReadDate(*secure, "LevelSaleNotificationLastDate"), DateForm::DefaultDate());
    EXPECT_EQ(store->GetInt("LevelSaleNotificationLastDate"), 5);
    // One warning for each of the two bad reads.
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace platform
