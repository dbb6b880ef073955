#pragma once

#include <string>
#include <string_view>

namespace twinspot {

class PlayerData;

// The JSON text of "save.data". Written compact, members in the fixed order, date-times as ISO 8601
// round-trip texts, floats always with a decimal point or an exponent, null texts as null. Read in any
// member order; absent members keep the new record's defaults; unknown members are ignored; a member of
// the wrong type fails the whole read.
class PlayerDataSerializer {
public:
    static std::string ToJson(const PlayerData& data);
    // Fills `into` (a new record) in place. False with the reason in `error` when the text is not JSON or
    // a member has the wrong type; `into` is then partly filled and must be dropped.
    static bool FromJson(std::string_view json, PlayerData& into, std::string& error);
    // The text a float is written as: the shortest text that reads back to the same float.
    static std::string FormatFloat(float value);
};

} // namespace twinspot
