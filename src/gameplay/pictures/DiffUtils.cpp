#include "gameplay/pictures/DiffUtils.h"

#include <simdjson.h>

namespace twinspot {
namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// Reads member `key` into `out` when present; a present member of the wrong type is an error.
template <class T>
bool ReadMember(const object& obj, std::string_view key, T& out, std::string& error) {
    auto member = obj[key];
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    element value;
    if (member.get(value) != simdjson::SUCCESS) {
        error = std::string("cannot read \"") + std::string(key) + "\"";
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (value.get(text) != simdjson::SUCCESS) {
            error = std::string("\"") + std::string(key) + "\" is not a string";
            return false;
        }
        out = std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.get(out) != simdjson::SUCCESS) {
            error = std::string("\"") + std::string(key) + "\" is not a boolean";
            return false;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        double number = 0.0;
        if (value.get(number) != simdjson::SUCCESS) {
            error = std::string("\"") + std::string(key) + "\" is not a number";
            return false;
        }
        out = static_cast<float>(number);
    } else {
        static_assert(std::is_same_v<T, std::int32_t>);
        std::int64_t number = 0;
        if (value.get(number) != simdjson::SUCCESS || number < INT32_MIN || number > INT32_MAX) {
            error = std::string("\"") + std::string(key) + "\" is not a 32-bit integer";
            return false;
        }
        out = static_cast<std::int32_t>(number);
    }
    return true;
}

template <class Enum>
bool ReadEnum(const object& obj, std::string_view key, Enum& out, std::string& error) {
    auto raw = static_cast<std::int32_t>(out);
    if (!ReadMember(obj, key, raw, error)) {
        return false;
    }
    if (raw != 0 && raw != 1) {
        error = std::string("\"") + std::string(key) + "\" has no value " + std::to_string(raw);
        return false;
    }
    out = static_cast<Enum>(raw);
    return true;
}

bool ReadPoint(const element& value, Point& point, std::string& error) {
    object obj;
    if (value.get(obj) != simdjson::SUCCESS) {
        error = "a point is not an object";
        return false;
    }
    if (auto center = obj["Center"]; center.error() != simdjson::NO_SUCH_FIELD) {
        object centerObject;
        if (center.get(centerObject) != simdjson::SUCCESS) {
            error = "\"Center\" is not an object";
            return false;
        }
        if (!ReadMember(centerObject, "x", point.Center.x, error) ||
            !ReadMember(centerObject, "y", point.Center.y, error)) {
            return false;
        }
    }
    return ReadMember(obj, "Width", point.Width, error) && ReadMember(obj, "Height", point.Height, error) &&
           ReadMember(obj, "Number", point.Number, error) && ReadEnum(obj, "Shape", point.Shape, error) &&
           ReadMember(obj, "Rotation", point.Rotation, error);
}

} // namespace

PictureParseResult DiffUtils::Parse(std::string_view json) {
    // One parser per thread keeps its buffers between pictures: reading a catalogue allocates little.
    thread_local simdjson::dom::parser parser;
    PictureParseResult result;
    element root;
    if (auto status = parser.parse(json.data(), json.size(), true).get(root); status != simdjson::SUCCESS) {
        result.error = std::string("malformed JSON: ") + simdjson::error_message(status);
        return result;
    }
    object obj;
    if (root.get(obj) != simdjson::SUCCESS) {
        result.error = "the description is not a JSON object";
        return result;
    }
    PictureData picture;
    std::string& error = result.error;
    if (!ReadMember(obj, "Image1Path", picture.Image1Path, error) ||
        !ReadMember(obj, "Image2Path", picture.Image2Path, error) || !ReadMember(obj, "Id", picture.Id, error) ||
        !ReadMember(obj, "Easy", picture.Easy, error) || !ReadEnum(obj, "Orientation", picture.Orientation, error)) {
        return result;
    }
    if (auto points = obj["Points"]; points.error() != simdjson::NO_SUCH_FIELD) {
        simdjson::dom::array array;
        if (points.get(array) != simdjson::SUCCESS) {
            error = "\"Points\" is not an array";
            return result;
        }
        for (element value : array) {
            Point point;
            if (!ReadPoint(value, point, error)) {
                error = "point " + std::to_string(picture.Points.size()) + ": " + error;
                return result;
            }
            picture.Points.push_back(point);
        }
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace twinspot
