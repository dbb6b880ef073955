#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RotatedRect.h"

namespace twinspot::content {

enum class Shape : int {
    Rectangle = 0,
    Circle = 1
};
enum class Orientation : int {
    Vertical = 0,
    Horizontal = 1
};

// One difference in the stored form: fractions of the image size, origin bottom-left, y up,
// rotation in degrees counter-clockwise.
struct StoredPoint {
    double centreX = 0.0;
    double centreY = 0.0;
    double width = 0.0;
    double height = 0.0;
    int number = 0;
    Shape shape = Shape::Rectangle;
    double rotation = 0.0;

    static StoredPoint FromPixels(const RotatedRect& area, int imageWidth, int imageHeight, int number, Shape shape);
    RotatedRect ToPixels(int imageWidth, int imageHeight) const;
};

// A picture description as the game reads it from "Jsons/<Id>.json".
struct PictureRecord {
    std::string image1Path;
    std::string image2Path;
    std::vector<StoredPoint> points;
    Orientation orientation = Orientation::Horizontal;
    std::string id;
    bool easy = false;
    // How hard the picture is to solve, 0..100 (ChangeMeasure.h); optional, the game reads past it.
    std::optional<double> difficulty;

    std::string ToJson() const;
    // Strict reading for the linter: every key must be present with its JSON type.
    static std::optional<PictureRecord> Parse(const std::string& text, std::string& error);
};

// The image atlas of a picture: "Images/<Id>/<Id>.spriteatlas", naming its two images.
struct SpriteAtlas {
    struct Sprite {
        std::string name;
        std::string file;
        int width = 0;
        int height = 0;
    };
    std::string name;
    std::vector<Sprite> sprites;

    std::string ToJson() const;
    static std::optional<SpriteAtlas> Parse(const std::string& text, std::string& error);
    const Sprite* Find(const std::string& spriteName) const;
};

// The picture asset root inside the content folder and the addresses below it.
struct PictureAddresses {
    static constexpr const char* ROOT = "Pictures/";
    static std::string Id(int number);
    static std::string Json(const std::string& id);
    static std::string AtlasFolder(const std::string& id);
    static std::string Atlas(const std::string& id);
    static std::string ImageName(const std::string& id, int which);
    static std::string ImageFile(const std::string& id, int which);
};

}  // namespace twinspot::content
