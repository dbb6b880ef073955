#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/assets/AssetOperation.h"

namespace twinspot {

class Sprite;

// How a found difference's marker is drawn; the hit test treats every area as a rotated rectangle.
enum class Shape : std::int32_t {
    Rectangle = 0,
    Circle = 1
};

// Which of the two screen layouts shows a picture.
enum class Orientation : std::int32_t {
    Vertical = 0,
    Horizontal = 1
};

// One difference of a picture. Stored as fractions of the image size (x and Width of its width, y and
// Height of its height), origin bottom-left, y up; Rotation in degrees, counter-clockwise positive.
struct Point {
    Vector2 Center;
    float Width = 0.0f;
    float Height = 0.0f;
    std::int32_t Number = 0;
    twinspot::Shape Shape = Shape::Rectangle;
    float Rotation = 0.0f;

    // "Center: {0} Width: {1} Height: {2} Shape: {3} Rotation: {4}"
    std::string ToString() const;
    friend bool operator==(const Point&, const Point&) = default;
};

// The folder prefix of every picture asset address.
inline constexpr const char* PICTURE_ASSET_ROOT = "Pictures/";

// One picture pair: two images (named inside the picture's atlas) and their differences.
struct PictureData {
    // The loaded images, set when a match prepares its pictures; never part of the stored form.
    AssetHandle Image1Asset;
    AssetHandle Image2Asset;
    std::string Image1Path;
    std::string Image2Path;
    std::vector<Point> Points;
    twinspot::Orientation Orientation = Orientation::Vertical;
    std::string Id;
    bool Easy = false;

    // The sprite a handle holds; nullptr while there is no handle or it holds no sprite (yet).
    std::shared_ptr<Sprite> GetImage1() const;
    std::shared_ptr<Sprite> GetImage2() const;
    // PICTURE_ASSET_ROOT + "Images/" + Id + "/" + Id + ".spriteatlas[" + image name + "]"
    std::string GetImage1FullPath() const;
    std::string GetImage2FullPath() const;
};

// "Diff_" followed by the picture's number in the configuration.
std::string PictureIdForNumber(int number);
// PICTURE_ASSET_ROOT + "Jsons/" + id + ".json"
std::string PictureDescriptionAddress(const std::string& id);

} // namespace twinspot
