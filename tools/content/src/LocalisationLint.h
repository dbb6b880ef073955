#pragma once

#include <filesystem>
#include <vector>

#include "Linter.h"

namespace twinspot::content {

// Checks the localisation tables when the folder has "Localisation/": "English.json" and "Russian.json"
// are there and are JSON objects of texts, each holds every key the game's texts list and the keys of
// the other table, and a text has the same "{0}"-style arguments in both languages.
void CheckLocalisation(const std::filesystem::path& root, std::vector<LintIssue>& issues);

}  // namespace twinspot::content
