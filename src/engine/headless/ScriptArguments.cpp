/*
 * Checks the argument count and the numbers of a script line, wording the error from the caller's
 * own usage text.
 */
#include "engine/headless/ScriptArguments.h"

#include <charconv>
#include <cmath>

namespace twinspot {

bool ScriptArguments::Expect(std::size_t wanted, const char* usage, std::string& error) const {
    if (Count() != wanted) {
        error = "'" + Name() + "' expects " + usage;
        return false;
    }
    return true;
}

bool ScriptArguments::Number(std::size_t index, double& value, const char* what, std::string& error) const {
    const std::string& word = _words[index];
    const char* begin = word.data();
    const char* end = begin + word.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Reading must end at the last character, so "12px" fails; "inf" and "nan" do parse and are
    // refused by isfinite. The index is not checked, so call Expect first.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        error = "'" + word + "' is not " + what;
        return false;
    }
    return true;
}

} // namespace twinspot
