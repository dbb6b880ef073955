/*
 * Builds the asset addresses and the readable text of a picture, and takes its sprites out of the
 * handles a match has filled in; nothing here loads an asset.
 */
#include "gameplay/pictures/PictureData.h"

#include <cstdio>

#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 0.1234567 gives
// "0.123457".
std::string FormatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// The null test has to come first, because a picture that no match has prepared still has empty
// handles.
std::shared_ptr<Sprite> SpriteOf(const AssetHandle& handle) {
    return handle != nullptr && handle->IsValid() ? handle->Result<Sprite>() : nullptr;
}

// The id appears twice, as folder and as atlas name: id "Diff_7" with image "a" gives
// "Pictures/Images/Diff_7/Diff_7.spriteatlas[a]".
std::string AtlasImageAddress(const std::string& id, const std::string& image) {
    return std::string(PICTURE_ASSET_ROOT) + "Images/" + id + "/" + id + ".spriteatlas[" + image + "]";
}

} // namespace

// Number is not printed, so points that differ only in it read the same.
std::string Point::ToString() const {
    return "Center: (" + FormatFloat(Center.x) + ", " + FormatFloat(Center.y) + ") Width: " + FormatFloat(Width) +
           " Height: " + FormatFloat(Height) + " Shape: " + (Shape == Shape::Circle ? "Circle" : "Rectangle") +
           " Rotation: " + FormatFloat(Rotation);
}

std::shared_ptr<Sprite> PictureData::GetImage1() const { return SpriteOf(Image1Asset); }
std::shared_ptr<Sprite> PictureData::GetImage2() const { return SpriteOf(Image2Asset); }

std::string PictureData::GetImage1FullPath() const { return AtlasImageAddress(Id, Image1Path); }
std::string PictureData::GetImage2FullPath() const { return AtlasImageAddress(Id, Image2Path); }

std::string PictureIdForNumber(int number) { return "Diff_" + std::to_string(number); }

std::string PictureDescriptionAddress(const std::string& id) {
    return std::string(PICTURE_ASSET_ROOT) + "Jsons/" + id + ".json";
}

} // namespace twinspot
