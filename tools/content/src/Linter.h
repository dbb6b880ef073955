#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// Checks a content folder: every picture description parses into the stored form with numbers 0 to n-1,
// its atlas names two images of the same size, the images clearly differ inside every area and are
// equal (up to compression noise) outside all of them, no two areas overlap, every area is large
// enough to tap, and every picture the configuration lists exists (and the level balance can be filled);
// the level map's art with its configuration (MapLint.h), and the localisation tables
// (LocalisationLint.h).
class Linter {
public:
    explicit Linter(std::filesystem::path root, unsigned threads = 0);

    std::vector<LintIssue> CheckAll() const;
    std::vector<LintIssue> CheckPicture(const std::string& id) const;

    // The image comparison alone, for a parsed record and its two decoded images.
    static void CompareImages(const PictureRecord& record, const RgbImage& first, const RgbImage& second,
                              std::vector<LintIssue>& issues);

private:
    void CheckConfiguration(const std::vector<int>& numbers, std::vector<LintIssue>& issues) const;

    std::filesystem::path _root;
    unsigned _threads;
};

}  // namespace twinspot::content
