/*
 * Builds display texts from code names and cuts UTF-8 text between characters. The two Display
 * functions place their first letter themselves and leave the rest to a shared loop, so the text
 * never starts with an added space.
 */
#include "core/utils/StringExtensions.h"

#include "core/log/Log.h"

namespace twinspot::StringExtensions {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Appends `input` from `from` on, with a space before every upper-case letter.
void AppendSpacedBeforeCapitals(std::string& out, std::string_view input, std::size_t from) {
    for (std::size_t i = from; i < input.size(); ++i) {
        if (IsUpper(input[i])) {
            // Runs of capitals are not kept together: "_myURL" becomes "My U R L".
            out.push_back(' ');
        }
        out.push_back(input[i]);
    }
}

} // namespace

std::string DisplayPrivateVarString(std::string_view input) {
    std::string text;
    if (input.size() < 2) {
        return text;
    }
    text.push_back(ToUpper(input[1]));
    AppendSpacedBeforeCapitals(text, input, 2);
    return text;
}

std::string DisplayCamelCaseString(std::string_view input) {
    std::string text;
    if (input.empty()) {
        return text;
    }
    text.push_back(input[0]);
    AppendSpacedBeforeCapitals(text, input, 1);
    return text;
}

std::string FirstCharToUpper(std::string_view input) {
    if (input.empty()) {
        Log::Error("StringExtensions", "input cannot be empty");
        return {};
    }
    std::string text(input);
    text[0] = ToUpper(text[0]);
    return text;
}

std::string Utf8Prefix(std::string_view input, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < input.size(); ++end) {
        const auto byte = static_cast<unsigned char>(input[end]);
        const bool continuation = (byte & 0xC0u) == 0x80u;
        // The count is compared before it is raised, so the loop stops at the lead byte of the
        // first character too many. For "aéb" and a count of 2 it stops at "b" with end at 3, as
        // "é" takes two bytes.
        if (!continuation && characters++ == count) {
            break;
        }
    }
    return std::string(input.substr(0, end));
}

} // namespace twinspot::StringExtensions
