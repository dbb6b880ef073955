#include "gameplay/pictures/DiffUtils.h"

#include <simdjson.h>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using simdjson::dom::element;
using simdjson::dom::object;

constexpr const char* LOG_COMPONENT = "DiffUtils";

// Logs what of a picture description cannot be read, under the picture's id (or "a picture" before the
// id is known). What cannot be read keeps its default; the rest of the picture is kept.
class Problems {
public:
    void SetPicture(const std::string& id) { _picture = id.empty() ? "a picture" : id; }
    void SetPoint(std::size_t index) { _where = ": point " + std::to_string(index); }
    void Report(const std::string& what) const { Log::Error(LOG_COMPONENT, _picture + _where + ": " + what); }

private:
    std::string _picture = "a picture";
    std::string _where;
};

// Reads member `key` into `out` when present. A member of the wrong type is reported and `out` keeps
// its value; false then.
template <class T>
bool ReadMember(const object& obj, std::string_view key, T& out, const Problems& problems) {
    auto member = obj[key];
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    const std::string name = "\"" + std::string(key) + "\"";
    element value;
    if (member.get(value) != simdjson::SUCCESS) {
        problems.Report("cannot read " + name + "; its default is kept");
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (value.get(text) == simdjson::SUCCESS) {
            out = std::string(text);
            return true;
        }
        problems.Report(name + " is not a string; its default is kept");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (bool flag = false; value.get(flag) == simdjson::SUCCESS) {
            out = flag;
            return true;
        }
        problems.Report(name + " is not a boolean; its default is kept");
    } else if constexpr (std::is_same_v<T, float>) {
        if (double number = 0.0; value.get(number) == simdjson::SUCCESS) {
            out = static_cast<float>(number);
            return true;
        }
        problems.Report(name + " is not a number; its default is kept");
    } else {
        static_assert(std::is_same_v<T, std::int32_t>);
        if (std::int64_t number = 0;
            value.get(number) == simdjson::SUCCESS && number >= INT32_MIN && number <= INT32_MAX) {
            out = static_cast<std::int32_t>(number);
            return true;
        }
        problems.Report(name + " is not a 32-bit integer; its default is kept");
    }
    return false;
}

// An enumeration stored as 0 or 1. Any other number is reported and `fallback` is used.
template <class Enum>
void ReadEnum(const object& obj, std::string_view key, Enum& out, Enum fallback, const char* fallbackText,
              const Problems& problems) {
    auto raw = static_cast<std::int32_t>(out);
    if (!ReadMember(obj, key, raw, problems)) {
        return;
    }
    if (raw != 0 && raw != 1) {
        problems.Report("\"" + std::string(key) + "\" has no value " + std::to_string(raw) + "; " + fallbackText);
        out = fallback;
        return;
    }
    out = static_cast<Enum>(raw);
}

// False when the point is not an object at all: it is then left out.
bool ReadPoint(const element& value, Point& point, const Problems& problems) {
    object obj;
    if (value.get(obj) != simdjson::SUCCESS) {
        problems.Report("not an object; the point is left out");
        return false;
    }
    if (auto center = obj["Center"]; center.error() != simdjson::NO_SUCH_FIELD) {
        if (object centerObject; center.get(centerObject) == simdjson::SUCCESS) {
            ReadMember(centerObject, "x", point.Center.x, problems);
            ReadMember(centerObject, "y", point.Center.y, problems);
        } else {
            problems.Report("\"Center\" is not an object; its default is kept");
        }
    }
    ReadMember(obj, "Width", point.Width, problems);
    ReadMember(obj, "Height", point.Height, problems);
    ReadMember(obj, "Number", point.Number, problems);
    // The shape only chooses the marker: an unknown one is drawn as a rectangle, the hit test's own shape.
    ReadEnum(obj, "Shape", point.Shape, Shape::Rectangle, "drawn as a rectangle", problems);
    ReadMember(obj, "Rotation", point.Rotation, problems);
    return true;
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
    Problems problems;
    ReadMember(obj, "Id", picture.Id, problems);
    problems.SetPicture(picture.Id);
    ReadMember(obj, "Image1Path", picture.Image1Path, problems);
    ReadMember(obj, "Image2Path", picture.Image2Path, problems);
    ReadMember(obj, "Easy", picture.Easy, problems);
    // Any layout but the horizontal one is the vertical one.
    ReadEnum(obj, "Orientation", picture.Orientation, Orientation::Vertical, "shown vertical", problems);
    if (auto points = obj["Points"]; points.error() != simdjson::NO_SUCH_FIELD) {
        simdjson::dom::array array;
        if (points.get(array) != simdjson::SUCCESS) {
            problems.Report("\"Points\" is not an array; the picture has no differences");
        } else {
            std::size_t index = 0;
            for (element value : array) {
                problems.SetPoint(index++);
                Point point;
                if (ReadPoint(value, point, problems)) {
                    picture.Points.push_back(point);
                }
            }
        }
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace twinspot
