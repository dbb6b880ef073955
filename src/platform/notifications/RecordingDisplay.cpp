/*
 * Turns each display call into one compact JSON object and appends it to the file, so the lines
 * keep the order of the calls.
 */
#include "platform/notifications/RecordingDisplay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"

namespace twinspot {

bool RecordingDisplay::Show(const std::string& title, const std::string& text, const std::string& icon) {
    Append(nlohmann::json{{"event", "shown"}, {"title", title}, {"text", text}, {"icon", icon}}.dump());
    return true;
}

void RecordingDisplay::CloseAll() { Append(nlohmann::json{{"event", "closed"}}.dump()); }

void RecordingDisplay::Append(const std::string& line) const {
    // Opened for appending at each call, which keeps the lines already there, those of earlier
    // runs included.
    std::ofstream out(_file, std::ios::app);
    out << line << '\n';
    if (!out) {
        Log::Error("RecordingDisplay", "cannot write " + _file.string());
    }
}

} // namespace twinspot
