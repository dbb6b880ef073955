#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

class PlayerData;

// The JSON text of "save.data". Written compact, members in the fixed order, date-times as ISO 8601
// round-trip texts, floats always with a decimal point or an exponent, null texts as null. Read in any
// member order; absent members keep the new record's defaults; unknown members are ignored. Only a text
// that is not JSON, or not an object, fails the read: a damaged member (wrong type, out of its range: a
// balance must be finite, 0 to 1e9; counts and levels are not negative) is noted and keeps the default,
// a damaged list element is noted and left out.
class PlayerDataSerializer {
public:
    static std::string ToJson(const PlayerData& data);
    // Fills `into` (a new record) in place. False with the reason in `error` when the text is not a JSON
    // object; `into` is then partly filled and must be dropped. Damaged members go to `problems`.
    static bool FromJson(std::string_view json, PlayerData& into, std::string& error,
                         std::vector<std::string>* problems = nullptr);
    // The text a float is written as: the shortest text that reads back to the same float.
    static std::string FormatFloat(float value);
};

} // namespace twinspot
