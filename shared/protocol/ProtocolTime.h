/*
 * Converts between epoch milliseconds and UTC text by plain calendar arithmetic, with no local
 * time zone involved. FormatUtc splits the number into whole seconds and a millisecond rest, while
 * ParseUtc checks the text and adds the same parts up again.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace twinspot::protocol {

// Times on the wire are UTC texts "YYYY-MM-DDTHH:MM:SS.mmmZ"; in memory they are milliseconds since the Unix epoch.
using UnixMillis = std::int64_t;

inline std::string FormatUtc(UnixMillis millis) {
    // Rounds down, not toward zero, so that the rest below stays within 0 to 999 before 1970 too:
    // -1 gives second -1 and rest 999, printed as 1969-12-31T23:59:59.999Z.
    const auto seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
    const auto rest = static_cast<int>(millis - static_cast<UnixMillis>(seconds) * 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, rest);
    return text;
}

// Reads the format written by FormatUtc, with or without the milliseconds; nothing for any other text.
inline std::optional<UnixMillis> ParseUtc(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6) {
        return std::nullopt;
    }
    int millis = 0;
    auto rest = text.substr(static_cast<std::size_t>(consumed));
    if (rest.size() == 5 && rest[0] == '.' && rest[4] == 'Z') {
        millis = std::stoi(rest.substr(1, 3));
    } else if (rest != "Z") {
        return std::nullopt;
    }
    // Second 60 is let through for leap seconds and simply counts on into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days that the month lacks, such as February 30, which the range check above lets
    // pass.
    if (!date.ok()) {
        return std::nullopt;
    }
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    // For 1970-01-02T00:01:02.003Z, days is 1, which makes 1441 minutes and the result 86462003.
    return ((static_cast<UnixMillis>(days) * 24 + hour) * 60 + minute) * 60000 + second * 1000 + millis;
}

} // namespace twinspot::protocol
