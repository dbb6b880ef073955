/*
 * Converts picture descriptions and sprite atlases between structs and JSON text, and difference
 * areas between image pixels and stored fractions. Both Parse functions work alike: they parse
 * without exceptions, check each key with Expect, and read a value only after its check has
 * passed. Bad input gives an empty optional, with the reason in error. FromPixels and ToPixels
 * undo each other up to rounding, so a change to one needs the same change in the other. The
 * address functions at the end derive the content paths from a picture id.
 */
#include "PictureRecord.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace twinspot::content {

namespace {

using nlohmann::json;

// Stored values are 32-bit floats in the game; six decimals keep them exact enough and short.
double Round6(double v) { return std::round(v * 1e6) / 1e6; }

// Writes error only on failure, with where as the prefix that locates the key. The JSON library
// stores a parsed 5 as unsigned, -5 as integer and 5.0 as float. An exact type match would
// therefore refuse 5 for an integer key and 1 for a float key, so both are let through. A float is
// not accepted for an integer key.
bool Expect(const json& object, const char* key, json::value_t type, std::string& error, const std::string& where) {
    if (!object.contains(key)) {
        error = where + "missing key \"" + key + "\"";
        return false;
    }
    const auto actual = object.at(key).type();
    const bool number = type == json::value_t::number_float &&
                        (actual == json::value_t::number_integer || actual == json::value_t::number_unsigned);
    const bool integer = type == json::value_t::number_integer && actual == json::value_t::number_unsigned;
    if (actual != type && !number && !integer) {
        error = where + "key \"" + key + "\" has the wrong type";
        return false;
    }
    return true;
}

}  // namespace

// Widths and x are divided by the image width, heights and y by the image height, so the fractions
// of a square area differ unless the image is square too.
StoredPoint StoredPoint::FromPixels(const RotatedRect& area, int imageWidth, int imageHeight, int number, Shape shape) {
    StoredPoint p;
    p.centreX = Round6(area.centre.x / imageWidth);
    // Flips the y axis: a centre at y = 240 in an image 960 high is stored as 1 - 0.25 = 0.75.
    p.centreY = Round6(1.0 - area.centre.y / imageHeight);
    p.width = Round6(area.width / imageWidth);
    p.height = Round6(area.height / imageHeight);
    p.number = number;
    p.shape = shape;
    // Drawn clockwise in the y-down image frame is counter-clockwise negative in the y-up stored frame.
    double degrees = -area.angle * 180.0 / std::numbers::pi;
    // Negating an angle of 0 gives -0.0, which would be written to the JSON with its sign.
    if (std::abs(degrees) < 1e-9) {
        degrees = 0.0;
    }
    p.rotation = Round6(degrees);
    return p;
}

// Needs the same image size that FromPixels was given. A stored centreY of 0.75 at height 960
// comes back as 240, and a rotation of -30 degrees as +pi/6. The number and shape have no place in
// the result.
RotatedRect StoredPoint::ToPixels(int imageWidth, int imageHeight) const {
    return {{centreX * imageWidth, (1.0 - centreY) * imageHeight},
            width * imageWidth,
            height * imageHeight,
            -rotation * std::numbers::pi / 180.0};
}

// The library's default object type keeps its keys sorted, so the order of the assignments here
// does not affect the text. Output is indented with one tab per level and ends in a newline.
std::string PictureRecord::ToJson() const {
    json list = json::array();
    for (const auto& p : points) {
        list.push_back({{"Center", {{"x", p.centreX}, {"y", p.centreY}}},
                        {"Width", p.width},
                        {"Height", p.height},
                        {"Number", p.number},
                        {"Shape", static_cast<int>(p.shape)},
                        {"Rotation", p.rotation}});
    }
    json doc;
    doc["Image1Path"] = image1Path;
    doc["Image2Path"] = image2Path;
    doc["Points"] = std::move(list);
    doc["Orientation"] = static_cast<int>(orientation);
    doc["Id"] = id;
    doc["Easy"] = easy;
    if (difficulty) {
        // Keeps one decimal, so 47.26 is written as 47.3. Without a difficulty the key is left out
        // rather than written as null.
        doc["Difficulty"] = std::round(*difficulty * 10.0) / 10.0;
    }
    return doc.dump(1, '\t') + "\n";
}

std::optional<PictureRecord> PictureRecord::Parse(const std::string& text, std::string& error) {
    // The false argument turns exceptions off; a syntax error yields a discarded value instead,
    // which must be tested before anything else.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    using T = json::value_t;
    // The chain stops at the first failing key, so error names that one. These checks must come
    // before the reads below, because operator[] on a const object requires the key to exist.
    if (!Expect(doc, "Image1Path", T::string, error, "") || !Expect(doc, "Image2Path", T::string, error, "") ||
        !Expect(doc, "Points", T::array, error, "") || !Expect(doc, "Orientation", T::number_integer, error, "") ||
        !Expect(doc, "Id", T::string, error, "") || !Expect(doc, "Easy", T::boolean, error, "")) {
        return std::nullopt;
    }
    PictureRecord record;
    record.image1Path = doc["Image1Path"].get<std::string>();
    record.image2Path = doc["Image2Path"].get<std::string>();
    record.id = doc["Id"].get<std::string>();
    record.easy = doc["Easy"].get<bool>();
    // A missing key leaves difficulty empty, but a key that is present must hold a number, so null
    // is refused.
    if (doc.contains("Difficulty")) {
        if (!Expect(doc, "Difficulty", T::number_float, error, "")) {
            return std::nullopt;
        }
        record.difficulty = doc["Difficulty"].get<double>();
    }
    const int orientation = doc["Orientation"].get<int>();
    // Checked before the cast, since the cast itself would accept any int as an Orientation.
    if (orientation != 0 && orientation != 1) {
        error = "Orientation must be 0 or 1";
        return std::nullopt;
    }
    record.orientation = static_cast<Orientation>(orientation);
    int index = 0;
    for (const auto& item : doc["Points"]) {
        // Points are counted from 0 in messages, so a fault in the third one reads "point 2: ...".
        // An empty list is accepted and gives a record with no points.
        const std::string where = "point " + std::to_string(index++) + ": ";
        if (!item.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        // Center must pass as an object before its x and y are looked up, so its check stays ahead
        // of the last two.
        if (!Expect(item, "Center", T::object, error, where) || !Expect(item, "Width", T::number_float, error, where) ||
            !Expect(item, "Height", T::number_float, error, where) ||
            !Expect(item, "Number", T::number_integer, error, where) ||
            !Expect(item, "Shape", T::number_integer, error, where) ||
            !Expect(item, "Rotation", T::number_float, error, where) ||
            !Expect(item["Center"], "x", T::number_float, error, where + "Center: ") ||
            !Expect(item["Center"], "y", T::number_float, error, where + "Center: ")) {
            return std::nullopt;
        }
        StoredPoint p;
        p.centreX = item["Center"]["x"].get<double>();
        p.centreY = item["Center"]["y"].get<double>();
        p.width = item["Width"].get<double>();
        p.height = item["Height"].get<double>();
        p.number = item["Number"].get<int>();
        p.rotation = item["Rotation"].get<double>();
        const int shape = item["Shape"].get<int>();
        if (shape != 0 && shape != 1) {
            error = where + "Shape must be 0 or 1";
            return std::nullopt;
        }
        p.shape = static_cast<Shape>(shape);
        record.points.push_back(p);
    }
    return record;
}

std::string SpriteAtlas::ToJson() const {
    json list = json::array();
    for (const auto& s : sprites) {
        list.push_back({{"name", s.name}, {"file", s.file}, {"width", s.width}, {"height", s.height}});
    }
    return json{{"name", name}, {"sprites", std::move(list)}}.dump(1, '\t') + "\n";
}

// Stops at the first bad sprite and returns nothing, so a caller gets either the whole atlas or
// none of it.
std::optional<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, std::string& error) {
    const json doc = json::parse(text, nullptr, false);
    using T = json::value_t;
    if (doc.is_discarded() || !doc.is_object()) {
        error = "atlas is not a JSON object";
        return std::nullopt;
    }
    if (!Expect(doc, "name", T::string, error, "atlas: ") || !Expect(doc, "sprites", T::array, error, "atlas: ")) {
        return std::nullopt;
    }
    SpriteAtlas atlas;
    atlas.name = doc["name"].get<std::string>();
    for (const auto& item : doc["sprites"]) {
        if (!item.is_object() || !Expect(item, "name", T::string, error, "atlas sprite: ") ||
            !Expect(item, "file", T::string, error, "atlas sprite: ") ||
            !Expect(item, "width", T::number_integer, error, "atlas sprite: ") ||
            !Expect(item, "height", T::number_integer, error, "atlas sprite: ")) {
            // A sprite that is not an object skips the Expect calls, leaving error unset, and gets
            // its message here. This counts on the caller passing in an empty error.
            if (error.empty()) {
                error = "atlas sprite is not an object";
            }
            return std::nullopt;
        }
        atlas.sprites.push_back({item["name"].get<std::string>(), item["file"].get<std::string>(),
                                 item["width"].get<int>(), item["height"].get<int>()});
    }
    return atlas;
}

// Compares names exactly and returns the first match, or null if there is none. The pointer refers
// into sprites, so it must not be used after that vector changes or the atlas is gone.
const SpriteAtlas::Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
    for (const auto& s : sprites) {
        if (s.name == spriteName) {
            return &s;
        }
    }
    return nullptr;
}

std::string PictureAddresses::Id(int number) { return "Diff_" + std::to_string(number); }
std::string PictureAddresses::Json(const std::string& id) { return std::string(ROOT) + "Jsons/" + id + ".json"; }
std::string PictureAddresses::AtlasFolder(const std::string& id) { return std::string(ROOT) + "Images/" + id; }
std::string PictureAddresses::Atlas(const std::string& id) { return AtlasFolder(id) + "/" + id + ".spriteatlas"; }
std::string PictureAddresses::ImageName(const std::string& id, int which) { return id + "_" + std::to_string(which); }
// For id "Diff_12" and which = 1 this gives "Pictures/Images/Diff_12/Diff_12_1.jpg".
std::string PictureAddresses::ImageFile(const std::string& id, int which) {
    return AtlasFolder(id) + "/" + ImageName(id, which) + ".jpg";
}

}  // namespace twinspot::content
