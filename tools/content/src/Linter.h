#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <map>

#include "ChangeMeasure.h"
#include "PictureRecord.h"
#include "RgbImage.h"

namespace twinspot::content {

// One failure found in a content folder; difference is -1 when the failure is not about one difference.
struct LintIssue {
    std::string picture;
    int difference = -1;
    std::string message;

    std::string Text() const;
};

// What lint measured of one picture.
struct PictureMeasures {
    bool measured = false;
    bool easy = false;
    Orientation orientation = Orientation::Horizontal;
    std::vector<ChangeMeasure> differences;
    double difficulty = 0.0;
};

// What lint measured over a whole catalogue (with its index): the kinds of change, the differences
// sizes and lightness steps against MIN_CHANGE_DIAMETER and MIN_LIGHTNESS_STEP, the taps the hit rule
// credits to another difference, the themes with their layouts and the mean difficulty of easy and
// normal pictures.
struct CatalogueMeasures {
    int pictures = 0;
    int differences = 0;
    std::map<std::string, int> kinds;
    double smallestDiameter = 0.0;
    double medianDiameter = 0.0;
    double lowestLightnessStep = 0.0;
    int belowDiameter = 0;
    int belowLightness = 0;
    int creditedElsewhere = 0;
    int creditedElsewhereAreas = 0;
    std::map<std::string, int> picturesPerTheme;
    std::map<std::string, int> layoutsPerTheme;
    double easyDifficulty = 0.0;
    double normalDifficulty = 0.0;

    std::string Text() const;
};

// Checks a content folder: every picture description parses into the stored form with numbers 0 to n-1,
// its atlas names two images of the same size, the images clearly differ inside every area and are
// equal (up to compression noise) outside all of them, no two areas overlap, every area is large
// enough to tap, and every picture the configuration lists exists (and the level balance can be filled);
// the level map's art with its configuration (MapLint.h), and the localisation tables
// (LocalisationLint.h).
class Linter {
public:
    explicit Linter(std::filesystem::path root, unsigned threads = 0);

    std::vector<LintIssue> CheckAll(CatalogueMeasures* measured = nullptr) const;
    // With requireDifficulty false a description may lack its difficulty (while the generator writes it).
    std::vector<LintIssue> CheckPicture(const std::string& id, PictureMeasures* measured = nullptr,
                                        bool requireDifficulty = true) const;

    // The image comparison alone, for a parsed record and its two decoded images: the measures of its
    // differences.
    static std::vector<ChangeMeasure> CompareImages(const PictureRecord& record, const RgbImage& first,
                                                    const RgbImage& second, std::vector<LintIssue>& issues);

private:
    void CheckConfiguration(const std::vector<int>& numbers, std::vector<LintIssue>& issues) const;
    void CheckIndex(const std::vector<std::string>& ids, const std::vector<PictureMeasures>& measures,
                    std::vector<LintIssue>& issues, CatalogueMeasures* measured) const;

    std::filesystem::path _root;
    unsigned _threads;
};

}  // namespace twinspot::content
