/*
 * Checks DateTime as text, as a packed 64-bit integer and as system clock time. A value is a tick
 * count plus a kind, so the tests compare both after each round trip. One tick is 100 nanoseconds,
 * which is why text carries up to seven fraction digits.
 */
#include "userdata/DateTime.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

TEST(DateTime, RoundTripTextForms) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The fraction is written without trailing zeros: 1'234'500 ticks of 10'000'000 per second
    // give .12345, and a whole second has no fraction. Z appears for the Utc kind and is absent
    // for Unspecified.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::UtcFromCivil(2026, 12, 23, 1, 6, 39), "2026-12-23T01:06:39Z"},
        {DateTime::UtcFromCivil(2024, 2, 29, 23, 59, 59) + Ticks(1'234'500), "2024-02-29T23:59:59.12345Z"},
        {DateTime::UtcFromCivil(2000, 1, 1) + Ticks(1), "2000-01-01T00:00:00.0000001Z"},
        {DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
        {DateTime(DateTime::UNIX_EPOCH_TICKS + 5'000'000, DateTimeKind::Unspecified), "1970-01-01T00:00:00.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        const auto parsed = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->TicksCount(), c.value.TicksCount()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
    }
}

TEST(DateTime, OffsetsBecomeUtcAndBadTextsAreRefused) {
    // The offset is subtracted: 03:06:39.5 at +02:00 is 01:06:39.5 in UTC.
    const auto shifted = DateTime::ParseRoundTrip("2026-12-23T03:06:39.5+02:00");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(shifted->ToRoundTripString(), "2026-12-23T01:06:39.5Z");

    // Besides malformed text, this covers values that look right but do not exist: 29 February in
    // 2025, hour 24, year 0, and an offset that would move the earliest moment below the minimum.
    for (const char* bad : {"", "2026-12-23", "2026-13-01T00:00:00Z", "2025-02-29T00:00:00Z", "2026-12-23T24:00:00Z",
                            "2026-12-23T01:06:39.Z", "2026-12-23T01:06:39.12345678Z", "2026-12-23T01:06:39Zx",
                            "2026-12-23T01:06:39 ", "0000-01-01T00:00:00", "0001-01-01T00:00:00+01:00", "abc"}) {
        EXPECT_FALSE(DateTime::ParseRoundTrip(bad)) << bad;
    }
}

TEST(DateTime, BinaryFormCarriesTicksAndKind) {
    const DateTime utc = DateTime::UtcFromCivil(2026, 12, 23, 1, 6, 39);
    // The top two bits hold the kind, with 1 for Utc, and the lower 62 hold the ticks.
    EXPECT_EQ(utc.ToBinary(), utc.TicksCount() | (std::int64_t{1} << 62));
    const auto back = DateTime::FromBinary(utc.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, utc);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(0)->Kind(), DateTimeKind::Unspecified);
    // The shift is done unsigned because 3 << 62 reaches the sign bit.
    EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>((std::uint64_t{3} << 62) | 5))->Kind(), DateTimeKind::Local);
    // Ticks beyond 9999-12-31 are no date-time.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
}

TEST(DateTime, SystemClockConversion) {
    const UtcTime now = std::chrono::system_clock::now();
    const DateTime converted = DateTime::FromUtcTime(now);
    EXPECT_EQ(converted.Kind(), DateTimeKind::Utc);
    // The clock may be finer than a tick, so the trip back can lose a fraction of one; exact
    // equality would be too strict.
    EXPECT_LT(std::chrono::abs(converted.ToUtcTime() - now), std::chrono::microseconds(1));
    EXPECT_EQ(DateTime::FromUtcTime(UtcTime{}).TicksCount(), DateTime::UNIX_EPOCH_TICKS);
    // The minimum value lies before what the system clock can hold: it saturates instead of wrapping.
    EXPECT_LT(DateTime::MinValue().ToUtcTime(), UtcTime{});
}

} // namespace
} // namespace twinspot
