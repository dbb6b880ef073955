/*
 * Decides whether a display name is acceptable and computes the key that makes names unique.
 * CheckDisplayName normalises first and then walks the code points, so its length and character
 * rules apply to the text that is returned. DisplayNameKey folds more strongly, and its result is
 * for comparison, not for display. A bad name comes back as a problem text, while an ICU failure
 * throws.
 */
#include "service/DisplayNames.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>
#include <stdexcept>

namespace twinspot::server {

namespace {

constexpr int MIN_CHARS = 3;
constexpr int MAX_CHARS = 25;
// More marks on one letter than any script needs stack into unreadable towers.
constexpr int MAX_MARKS_PER_LETTER = 4;

// Lets unique_ptr close the checker when its thread ends or when opening fails.
struct SpoofDeleter {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// The checker only computes skeletons, which it does without changing state; one per thread all the same, as ICU
// documents a checker as not shareable while it is used.
USpoofChecker& Checker() {
    // If opening throws, the variable stays uninitialised and the thread's next call tries again.
    thread_local std::unique_ptr<USpoofChecker, SpoofDeleter> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofDeleter> made(uspoof_open(&status));
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("cannot open the confusables checker: ") + u_errorName(status));
        }
        return made;
    }();
    return *checker;
}

bool IsMark(std::int8_t category) {
    return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK || category == U_ENCLOSING_MARK;
}

// Symbols are not in the list, so "+" and "$" are refused while "_" and "-" pass. The plain space
// is handled before this is asked.
bool IsAllowedBase(std::int8_t category) {
    switch (category) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION: return true;
    default: return false;
    }
}

DisplayNameCheck Refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

} // namespace

DisplayNameCheck CheckDisplayName(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto source = icu::UnicodeString::fromUTF8(text);
    std::string roundTrip;
    source.toUTF8String(roundTrip);
    // ICU turns malformed bytes into U+FFFD, so converting back gives different text exactly when
    // the input was not valid UTF-8.
    if (roundTrip != text) {
        return Refuse("The DisplayName field must be valid UTF-8.");
    }
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    const auto normal = U_SUCCESS(status) ? nfc->normalize(source, status) : icu::UnicodeString();
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("NFC normalisation failed: ") + u_errorName(status));
    }
    // Counts code points, so a letter stored as two UTF-16 units counts once.
    const int length = normal.countChar32();
    if (length < MIN_CHARS || length > MAX_CHARS) {
        return Refuse("The DisplayName field must be between 3 and 25 characters long.");
    }
    // Zero stands for "nothing before", which makes a mark at the very start refusable.
    UChar32 previous = 0;
    int marks = 0;
    for (int i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) {
        const UChar32 c = normal.char32At(i);
        const auto category = static_cast<std::int8_t>(u_charType(c));
        if (c == ' ') {
            // Refuses a space at the start, at the end or after another space.
            if (i == 0 || i + 1 == normal.length() || previous == ' ') {
                return Refuse("The DisplayName field may hold single spaces between words only.");
            }
        } else if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                   u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) || u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT)) {
            // This branch must come before the mark test: variation selectors are marks by
            // category but also ignorable, and would otherwise pass as marks.
            return Refuse("The DisplayName field must not hold invisible, format or direction characters.");
        } else if (IsMark(category)) {
            // The count rises only when there is something to carry the mark; the fifth mark in a
            // row is refused.
            if (previous == 0 || previous == ' ' || ++marks > MAX_MARKS_PER_LETTER) {
                return Refuse("The DisplayName field must not hold a mark without a letter to carry it.");
            }
        } else if (!IsAllowedBase(category)) {
            return Refuse("The DisplayName field may hold letters, digits, marks, punctuation and spaces only.");
        }
        // Any other character starts a new count, so the limit holds per letter and not per name.
        if (!IsMark(category)) {
            marks = 0;
        }
        previous = c;
    }
    std::string out;
    normal.toUTF8String(out);
    return {std::move(out), {}};
}

std::string DisplayNameKey(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const auto folded = U_SUCCESS(status) ? fold->normalize(icu::UnicodeString::fromUTF8(name), status)
                                          : icu::UnicodeString();
    icu::UnicodeString skeleton;
    if (U_SUCCESS(status)) {
        // The skeleton is taken from the folded text, so case variants meet before lookalikes are
        // merged. Changing either step changes the keys, and DISPLAY_NAME_KEY_VERSION has to
        // change with it.
        uspoof_getSkeletonUnicodeString(&Checker(), 0, folded, skeleton, &status);
    }
    // One check covers all the steps, since each runs only while the status is still good.
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot make a display name key: ") + u_errorName(status));
    }
    std::string key;
    skeleton.toUTF8String(key);
    return key;
}

} // namespace twinspot::server
