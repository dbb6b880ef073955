#pragma once

#include <string>
#include <string_view>

// Text helpers for showing code names to people. Letters are ASCII; other bytes pass through unchanged.
namespace twinspot::StringExtensions {

// "_myVarName" -> "My Var Name": drops the first character, upper-cases the second and puts a space
// before every later upper-case letter. Texts of one character or none give an empty text.
std::string DisplayPrivateVarString(std::string_view input);

// "myVarName" -> "my Var Name": a space before every upper-case letter after the first character.
std::string DisplayCamelCaseString(std::string_view input);

// The input with its first character upper-cased. An empty input logs the error "input cannot be empty"
// and gives an empty text.
std::string FirstCharToUpper(std::string_view input);

// The first `count` characters (code points) of a UTF-8 text; never cuts a character in two.
std::string Utf8Prefix(std::string_view input, std::size_t count);

} // namespace twinspot::StringExtensions
