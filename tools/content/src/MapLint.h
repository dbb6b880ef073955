#pragma once

#include <filesystem>
#include <vector>

#include "Linter.h"

namespace twinspot::content {

// Checks the level map's art and its configuration when the folder has either ("Map/" or
// "config/Episodes.json"): the manifest parses and lists at least twelve episodes, each with a backdrop
// of its stated size drawn from a known theme and a path of whole Bezier segments inside the backdrop
// that enters at the left edge and leaves at the right one at the height where every path meets; every
// map sprite is listed and its PNG has its stated size; the configuration gives each episode a level
// count of at least one.
void CheckMapArt(const std::filesystem::path& root, std::vector<LintIssue>& issues);

// The fewest episodes a map may have.
constexpr std::size_t MIN_MAP_EPISODES = 12;

}  // namespace twinspot::content
