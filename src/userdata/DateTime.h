#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/IUtcClock.h"

namespace twinspot {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2
};

// 100-nanosecond units, the resolution of a DateTime.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A calendar date-time as ticks of 100 ns since 0001-01-01T00:00:00 (proleptic Gregorian) and a kind.
// This is the form persisted times take: the default value is the minimum (0 ticks, unspecified), which
// records use for "never set". Comparisons look at the ticks only, not the kind.
class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MAX_TICKS] are clamped into it.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : _ticks(ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks)), _kind(kind) {}

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime FromUtcTime(UtcTime time);
    static DateTime UtcFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr std::int64_t TicksCount() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    constexpr bool IsMinValue() const { return _ticks == 0; }
    // The same instant as a system clock time, saturated to what that clock can represent.
    UtcTime ToUtcTime() const;

    // The 64-bit date form: the ticks in the low 62 bits, the kind in the top 2 bits.
    std::int64_t ToBinary() const;
    // Nothing when the ticks are out of range.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    // ISO 8601 round-trip text: "yyyy-MM-ddTHH:mm:ss", a fraction of up to 7 digits without trailing
    // zeros (and no point when it is zero), then "Z" for UTC and no suffix otherwise.
    std::string ToRoundTripString() const;
    // Reads that form; a "+hh:mm" or "-hh:mm" suffix is converted to UTC. Nothing for any other text.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    friend constexpr DateTime operator+(DateTime time, Ticks by) { return {time._ticks + by.count(), time._kind}; }
    friend constexpr Ticks operator-(DateTime a, DateTime b) { return Ticks(a._ticks - b._ticks); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace twinspot
