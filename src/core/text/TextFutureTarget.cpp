/*
 * Builds the text in _line and hands it to the target, which is locked for the length of the call
 * so that it can't be destroyed halfway through SetText.
 */
#include "core/text/TextFutureTarget.h"

#include "core/utils/Format.h"

#include <stdexcept>

namespace twinspot {

void TextFutureTarget::Compose(long long value, std::string_view prefix, int minDigits) {
    _line.assign(prefix);
    if (value < 0) {
        _line.push_back('-');
    }
    // Negating as unsigned also works for the lowest long long, whose positive counterpart doesn't
    // fit the signed type.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    int digits = 1;
    for (unsigned long long rest = magnitude; rest >= 10; rest /= 10) {
        ++digits;
    }
    // The sign isn't counted as a digit: -7 with minDigits 2 becomes "-07".
    for (; digits < minDigits; ++digits) {
        _line.push_back('0');
    }
    Format::AppendNumber(_line, magnitude);
}

void TextFutureTarget::WriteNumber(long long value, std::string_view prefix, int minDigits) {
    const auto target = _target.lock();
    if (!target) {
        throw std::logic_error("text future: the text target was destroyed");
    }
    Compose(value, prefix, minDigits);
    target->SetText(_line);
}

void TextFutureTarget::WriteNumberIfAlive(long long value) {
    if (const auto target = _target.lock()) {
        Compose(value, {}, 1);
        target->SetText(_line);
    }
}

} // namespace twinspot
