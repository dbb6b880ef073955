#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace twinspot::content {

// Synthesises the game's sounds into "Sounds/<name>.wav": the short effects ("OpenClick", "tick",
// "booster", "diff-found", "error", "win", "curtains") and the two seamless looping themes
// ("menu-theme", "gameplay-theme").
class SoundWriter {
public:
    SoundWriter(std::filesystem::path root, std::uint64_t seed);

    bool Write(std::ostream& err) const;
    // The samples of one sound by name (empty for an unknown name).
    std::vector<float> Render(const std::string& name) const;
    static const std::vector<std::string>& Names();

private:
    std::filesystem::path _root;
    std::uint64_t _seed;
};

}  // namespace twinspot::content
