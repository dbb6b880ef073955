#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace twinspot::server {

// When a statistic starts a new version: "Week" (Monday 00:00 UTC), "Day", "Hour", "Never", or "Minutes:N" (every N
// minutes from the epoch, for tests). Periods of one rule all have the same length.
class ResetRule {
public:
    static std::optional<ResetRule> Parse(const std::string& text);
    static ResetRule Never() { return ResetRule("Never", 0, 0); }

    const std::string& Text() const { return _text; }
    bool Resets() const { return _length > 0; }
    std::int64_t LengthMillis() const { return _length; }
    // The first reset strictly after `now`; nothing for a statistic that never resets.
    std::optional<std::int64_t> NextReset(std::int64_t now) const;

private:
    ResetRule(std::string text, std::int64_t length, std::int64_t offset)
        : _text(std::move(text)), _length(length), _offset(offset) {}

    std::string _text;
    std::int64_t _length;
    std::int64_t _offset;
};

} // namespace twinspot::server
