#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace twinspot {

// Where an address points inside the content root. An address is a relative path with '/' separators
// ("Pictures/Jsons/Diff_7.json"), optionally naming one entry of a sprite atlas in brackets
// ("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]").
struct AssetLocation {
    std::filesystem::path file;
    // The bracketed entry name, empty when the address names a whole file.
    std::string entry;
};

class AssetAddress {
public:
    // The file an address names, or nothing with the reason in error. Refused: empty addresses, absolute
    // paths, backslashes, "." and ".." segments and control characters. Only the text is looked at (no
    // file system access); StaysInside checks symbolic links before the file is read.
    static std::optional<AssetLocation> Resolve(const std::filesystem::path& root, std::string_view address,
                                                std::string& error);

    // A relative path found inside a content file (e.g. an atlas naming its images), resolved against
    // folder under the same rules, symbolic links included; the result must stay inside root.
    static std::optional<std::filesystem::path> ResolveRelative(const std::filesystem::path& root,
                                                                const std::filesystem::path& folder,
                                                                std::string_view relative, std::string& error);

    // Whether path, with every symbolic link followed, is inside root (with its links followed too).
    static bool StaysInside(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace twinspot
