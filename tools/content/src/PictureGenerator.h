#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CatalogueIndex.h"
#include "CataloguePlan.h"
#include "Difference.h"
#include "Linter.h"

namespace twinspot::content {

struct PictureReport {
    int number = 0;
    std::string theme;
    int layout = 0;
    int attempts = 0;
    double seconds = 0.0;
    std::vector<Difference> differences;
    PictureMeasures measures;

    // The picture's entry of the catalogue index.
    CatalogueIndex::Picture IndexEntry(const PicturePlan& plan) const;
};

// Draws one picture pair with its differences and writes its description, atlas and two JPEG images
// under the content root. The picture is then checked like `lint` does; a picture that fails is drawn
// again from the next stream of its seed.
class PictureGenerator {
public:
    PictureGenerator(std::filesystem::path root, std::uint64_t seed);

    bool Generate(const PicturePlan& plan, PictureReport& report, std::string& error) const;

private:
    bool Attempt(const PicturePlan& plan, int attempt, PictureReport& report, std::string& error) const;

    std::filesystem::path _root;
    std::uint64_t _seed;
};

}  // namespace twinspot::content
