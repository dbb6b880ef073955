#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twinspot {

// Where the window was and how large, kept in "window.txt" in the data folder between starts:
// one line "x y width height fullscreen". A file that does not parse, or holds sizes outside
// 64..16384, is ignored (the window opens at its default size, centred).
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window.txt";
    static constexpr int MIN_SIZE = 64;
    static constexpr int MAX_SIZE = 16384;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;

    static std::optional<WindowPlacement> Parse(const std::string& text);
    std::string Format() const;

    static std::optional<WindowPlacement> Load(const std::filesystem::path& dataFolder);
    // False with the reason logged when the file cannot be written.
    bool Save(const std::filesystem::path& dataFolder) const;
};

} // namespace twinspot
