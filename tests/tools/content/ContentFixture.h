#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CataloguePlan.h"
#include "engine/TempFolder.h"

namespace twinspot::content::testing {

using TempFolder = twinspot::test::TempFolder;

// Generates the given pictures (seed 7) into root and writes a "Pictures" configuration listing them and
// the catalogue index.
void GeneratePictures(const std::filesystem::path& root, const std::vector<PicturePlan>& plans);

// The plan of one normal picture with `differences` differences.
PicturePlan OnePicture(int number, int differences, Orientation orientation, std::size_t theme);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);

} // namespace twinspot::content::testing
