#pragma once

#include <filesystem>

#include "platform/notifications/INotificationDisplay.h"

namespace twinspot {

// Records what would be shown instead of showing it, for test runs: one JSON line per notification ("shown" with
// its title, text and icon, or "closed" when the shown ones are taken off) appended to a file.
class RecordingDisplay final : public INotificationDisplay {
public:
    static constexpr const char* FILE_NAME = "notifications-shown.jsonl";

    explicit RecordingDisplay(std::filesystem::path file) : _file(std::move(file)) {}

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override;
    void CloseAll() override;

private:
    void Append(const std::string& line) const;

    std::filesystem::path _file;
};

} // namespace twinspot
