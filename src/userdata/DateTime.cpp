/*
 * Converts a tick count and its kind to and from chrono time, civil fields, a 64-bit binary form
 * and round-trip text. Ticks count from 0001-01-01, and seven fractional digits of a second are
 * exactly one tick apart. Text goes through ReadDigits and Expect, which share a moving position,
 * and then through CivilToTicks, which checks the date. Bad binary or text gives nullopt, while
 * text with an offset comes back converted to UTC.
 */
#include "userdata/DateTime.h"

#include <charconv>

namespace twinspot {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_DAYS = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;
// The kind sits in the top two bits and the ticks in the 62 below them.
constexpr int KIND_SHIFT = 62;
constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << KIND_SHIFT) - 1;

// Reads exactly `count` decimal digits at `pos`; advances `pos`.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    // Checked for the whole field at once, so the loop cannot read past the end of the text.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // Moved only after every digit has passed, so a failed read leaves pos at the start of the
    // field.
    pos += count;
    return value;
}

// Moves pos only on a match, which lets the parser probe for an optional '.' or 'Z' without losing
// its place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<std::int64_t> CivilToTicks(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days that the month does not have, such as 29 February 2023.
    if (!date.ok()) {
        return std::nullopt;
    }
    // The chrono count is negative before 1970; the shift makes it count from 0001-01-01, so that
    // day gives 0 and 1970-01-02 gives UNIX_EPOCH_DAYS + 1.
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + UNIX_EPOCH_DAYS;
    // For 01:02:03 the bracket is (60 + 2) * 60 + 3 = 3723 seconds.
    return days * DateTime::TICKS_PER_DAY + ((hour * 60 + minute) * std::int64_t{60} + second) * DateTime::TICKS_PER_SECOND;
}

} // namespace

DateTime DateTime::FromUtcTime(UtcTime time) {
    // Floor rather than truncation, so times before 1970 also round to the earlier tick: half a
    // tick before the epoch becomes -1, not 0.
    const auto sinceEpoch = std::chrono::floor<Ticks>(time.time_since_epoch());
    return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count(), DateTimeKind::Utc);
}

// Fields that form no valid date give tick 0, the same value as 0001-01-01 00:00:00, so the result
// alone does not show the failure.
DateTime DateTime::UtcFromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(CivilToTicks(year, month, day, hour, minute, second).value_or(0), DateTimeKind::Utc);
}

UtcTime DateTime::ToUtcTime() const {
    using Duration = UtcTime::duration;
    // UtcTime may span fewer years than DateTime, so the ticks are clamped to what it can hold.
    // Floor rounds the minimum down to a tick below the range, hence the + 1. With nanoseconds,
    // for example, the minimum floors to -92233720368547759 ticks, which would overflow, while
    // -92233720368547758 fits. The maximum already rounds inwards.
    constexpr auto lowest = std::chrono::floor<Ticks>(Duration::min()).count() + 1;
    constexpr auto highest = std::chrono::floor<Ticks>(Duration::max()).count();
    std::int64_t sinceEpoch = _ticks - UNIX_EPOCH_TICKS;
    sinceEpoch = sinceEpoch < lowest ? lowest : (sinceEpoch > highest ? highest : sinceEpoch);
    return UtcTime(std::chrono::duration_cast<Duration>(Ticks(sinceEpoch)));
}

// Joining the parts with OR works because the ticks stay below bit 62. A kind that sets the top
// bit makes the result negative, which is still a valid value.
std::int64_t DateTime::ToBinary() const {
    const auto bits = static_cast<std::uint64_t>(_ticks) | (static_cast<std::uint64_t>(_kind) << KIND_SHIFT);
    return static_cast<std::int64_t>(bits);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    // The mask leaves the ticks non-negative, so only the upper bound needs a test.
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    // Top bits 2 and 3 both read as Local.
    const auto kindBits = bits >> KIND_SHIFT;
    const DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified
                                            : (kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
    return DateTime(ticks, kind);
}

std::string DateTime::ToRoundTripString() const {
    const std::int64_t days = _ticks / TICKS_PER_DAY;
    const std::int64_t inDay = _ticks % TICKS_PER_DAY;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - UNIX_EPOCH_DAYS}}};
    const std::int64_t seconds = inDay / TICKS_PER_SECOND;
    std::int64_t fraction = inDay % TICKS_PER_SECOND;

    // "yyyy-MM-ddTHH:mm:ss", then ".FFFFFFF" without trailing zeros, then "Z" for UTC.
    char text[29] = "0000-00-00T00:00:00.0000000Z";
    // Fills the field from its right end and pads with zeros: 7 in a width of 2 becomes "07".
    const auto put = [&text](std::size_t at, std::int64_t value, std::size_t width) {
        for (std::size_t i = width; i-- > 0; value /= 10) {
            text[at + i] = static_cast<char>('0' + value % 10);
        }
    };
    put(0, static_cast<int>(date.year()), 4);
    put(5, static_cast<unsigned>(date.month()), 2);
    put(8, static_cast<unsigned>(date.day()), 2);
    put(11, seconds / 3600, 2);
    put(14, seconds / 60 % 60, 2);
    put(17, seconds % 60, 2);
    std::size_t length = 19;
    // A zero fraction is left out altogether; it would also keep the loop below from ending. For
    // 1200000 the loop drops five zeros, leaving 12 with 2 digits, so ".12" is written and length
    // is 22. Digits count the leading zeros too: 500 becomes 5 with 5 digits, ".00005".
    if (fraction != 0) {
        std::size_t digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        put(20, fraction, digits);
        length = 20 + digits;
    }
    // Local and Unspecified both end without a suffix, so ParseRoundTrip reads either back as
    // Unspecified. The 'Z' goes to index 27 at most, inside the buffer.
    if (_kind == DateTimeKind::Utc) {
        text[length++] = 'Z';
    }
    return std::string(text, length);
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    const auto year = ReadDigits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = ReadDigits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = ReadDigits(text, pos, 2);
    if (!day || !Expect(text, pos, 'T')) {
        return std::nullopt;
    }
    const auto hour = ReadDigits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = ReadDigits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto second = ReadDigits(text, pos, 2);
    if (!second) {
        return std::nullopt;
    }
    auto ticks = CivilToTicks(*year, *month, *day, *hour, *minute, *second);
    if (!ticks) {
        return std::nullopt;
    }
    if (Expect(text, pos, '.')) {
        std::int64_t fraction = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is finer than a tick, so the text is refused rather than rounded.
            if (digits == 7) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction to ticks: ".5" is read as 5 with one digit and becomes 5000000.
        for (; digits < 7; ++digits) {
            fraction *= 10;
        }
        *ticks += fraction;
    }
    if (pos == text.size()) {
        return DateTime(*ticks, DateTimeKind::Unspecified);
    }
    if (Expect(text, pos, 'Z')) {
        return pos == text.size() ? std::optional(DateTime(*ticks, DateTimeKind::Utc)) : std::nullopt;
    }
    // There is a character to read here: the end of the text and a 'Z' have both returned above.
    const char sign = text[pos];
    if (sign != '+' && sign != '-') {
        return std::nullopt;
    }
    ++pos;
    const auto offsetHours = ReadDigits(text, pos, 2);
    if (!offsetHours || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto offsetMinutes = ReadDigits(text, pos, 2);
    if (!offsetMinutes || pos != text.size() || *offsetHours > 14 || *offsetMinutes > 59) {
        return std::nullopt;
    }
    const std::int64_t offset = (*offsetHours * 60 + *offsetMinutes) * 60 * TICKS_PER_SECOND;
    // A positive offset is ahead of UTC and is taken away: 12:00:00+02:00 becomes 10:00:00 UTC.
    const std::int64_t utcTicks = sign == '+' ? *ticks - offset : *ticks + offset;
    // The shift can leave the range although the civil date was valid, as
    // 0001-01-01T00:00:00+01:00 does by falling below 0.
    if (utcTicks < 0 || utcTicks > MAX_TICKS) {
        return std::nullopt;
    }
    return DateTime(utcTicks, DateTimeKind::Utc);
}

} // namespace twinspot
