/*
 * Joins the filled parts of an error into one line of text, leaving out a zero code and an empty
 * message.
 */
#include "platform/backend/client/PlayFabError.h"

namespace twinspot {

std::string PlayFabError::GenerateErrorReport(const std::string& operation) const {
    std::string report = operation + " failed: " + (Error.empty() ? "no answer" : Error);
    if (ErrorCode != 0) {
        report += " (" + std::to_string(ErrorCode) + ")";
    }
    if (!ErrorMessage.empty()) {
        report += ": " + ErrorMessage;
    }
    // A field with two messages adds two parts, each with the field's name: "; Name: too short;
    // Name: taken".
    for (const auto& [field, messages] : ErrorDetails) {
        for (const auto& message : messages) {
            report += "; " + field + ": " + message;
        }
    }
    return report;
}

} // namespace twinspot
