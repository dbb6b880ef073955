#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PictureRecord.h"

namespace twinspot::content {

// The machine-readable index of a picture catalogue, "Pictures/index.json": per picture what it shows
// and how hard it is, per difference what kind of change it is and what was measured of it on the
// written images.
struct CatalogueIndex {
    struct Entry {
        int number = 0;
        // "removed", "added", "recoloured", "resized", "mirrored", "moved" or "detail changed".
        std::string kind;
        std::string object;
        double diameter = 0.0;
        double lightnessStep = 0.0;
        double deltaE = 0.0;
        double clutter = 0.0;
    };
    struct Picture {
        std::string id;
        std::string theme;
        int layout = 0;
        Orientation orientation = Orientation::Horizontal;
        bool easy = false;
        double difficulty = 0.0;
        std::vector<Entry> differences;
    };

    static constexpr const char* FILE = "Pictures/index.json";

    std::vector<Picture> pictures;

    std::string ToJson() const;
    // Strict: every key present with its type.
    static std::optional<CatalogueIndex> Parse(const std::string& text, std::string& error);
    const Picture* Find(const std::string& id) const;
};

}  // namespace twinspot::content
