#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/utils/StringExtensions.h"

namespace twinspot {

// The member names of an enumeration, for parsing it from text. Specialise next to the enumeration:
//   template <> struct EnumNames<Booster> {
//       static constexpr std::array<std::pair<std::string_view, Booster>, 3> MEMBERS{
//           {{"Aim", Booster::Aim}, {"Compass", Booster::Compass}, {"Zoom", Booster::Zoom}}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::MEMBERS.begin()->first } -> std::convertible_to<std::string_view>;
    { EnumNames<E>::MEMBERS.begin()->second } -> std::convertible_to<E>;
};

namespace StringToEnum {

// Parses a member name written with a lower-case first letter ("zoom" -> Zoom): sets `result` to the
// enumeration's zero value, upper-cases the first character and looks the text up among the member names
// (exact case). Returns whether it was found. An empty input has no first character: that is an error,
// logged by FirstCharToUpper, and nothing is found.
template <NamedEnum E>
bool TryConvertLowCaseString(std::string_view inputStr, E& result) {
    result = E{};
    const std::string name = StringExtensions::FirstCharToUpper(inputStr);
    const auto& members = EnumNames<E>::MEMBERS;
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const auto& member) { return std::string_view(member.first) == name; });
    if (found == members.end()) {
        return false;
    }
    result = found->second;
    return true;
}

} // namespace StringToEnum
} // namespace twinspot
