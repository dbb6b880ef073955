#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace twinspot {

// Where the game keeps its files: --data-dir when given, else $XDG_DATA_HOME/twinspot, else
// ~/.local/share/twinspot. A relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
class DataFolder {
public:
    static constexpr std::string_view APPLICATION_FOLDER = "twinspot";

    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // The folder to use; nothing (with the reason in error) when no home can be found.
    static std::optional<std::filesystem::path> Resolve(const std::optional<std::filesystem::path>& override,
                                                        const Environment& environment, std::string& error);

    // Resolve with the process environment, then create the folder (and its parents) when missing.
    static std::optional<std::filesystem::path> Prepare(const std::optional<std::filesystem::path>& override,
                                                        std::string& error);

    static std::optional<std::string> ProcessEnvironment(std::string_view name);
};

} // namespace twinspot
