/*
 * Turns the picture index into JSON text and back, and looks pictures up by id. Writing rounds the
 * measured values, so a round trip returns the rounded figures. Reading checks a key's presence
 * and type before taking its value and gives up at the first mismatch, with a message that says
 * which picture it was in. Both directions spell the key names and orientation words as literals,
 * so a change to one must be made in the other.
 */
#include "CatalogueIndex.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace twinspot::content {

namespace {

using nlohmann::json;

// Keeps two decimals: 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// Tests one key with the json type predicate passed as a member pointer. On failure error is
// filled, with where as its prefix; on success it is left alone.
bool Has(const json& object, const char* key, bool (json::*test)() const noexcept, std::string& error,
         const std::string& where) {
    // at throws on an absent key, so it must come after contains.
    if (!object.is_object() || !object.contains(key) || !(object.at(key).*test)()) {
        error = where + "key \"" + key + "\" is missing or has the wrong type";
        return false;
    }
    return true;
}

}  // namespace

std::string CatalogueIndex::ToJson() const {
    json list = json::array();
    for (const auto& p : pictures) {
        json differences = json::array();
        for (const auto& d : p.differences) {
            differences.push_back({{"number", d.number},
                                   {"kind", d.kind},
                                   {"object", d.object},
                                   {"diameter", Round2(d.diameter)},
                                   {"lightnessStep", Round2(d.lightnessStep)},
                                   {"deltaE", Round2(d.deltaE)},
                                   {"clutter", Round2(d.clutter)}});
        }
        // Difficulty keeps one decimal: 37.26 is written as 37.3.
        list.push_back({{"id", p.id},
                        {"theme", p.theme},
                        {"layout", p.layout},
                        {"orientation", p.orientation == Orientation::Horizontal ? "Horizontal" : "Vertical"},
                        {"easy", p.easy},
                        {"difficulty", std::round(p.difficulty * 10.0) / 10.0},
                        {"differences", std::move(differences)}});
    }
    json doc;
    doc["pictures"] = std::move(list);
    // Indents by one space per level; dump throws when a string is not valid UTF-8.
    return doc.dump(1, ' ') + "\n";
}

std::optional<CatalogueIndex> CatalogueIndex::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_array()) {
        error = "not an object with a \"pictures\" array";
        return std::nullopt;
    }
    CatalogueIndex index;
    int n = 0;
    for (const auto& item : doc["pictures"]) {
        const std::string where = "picture " + std::to_string(n++) + ": ";
        // The integer test refuses 3.0 for layout, while the number test accepts a plain 3 for
        // difficulty.
        if (!Has(item, "id", &json::is_string, error, where) || !Has(item, "theme", &json::is_string, error, where) ||
            !Has(item, "layout", &json::is_number_integer, error, where) ||
            !Has(item, "orientation", &json::is_string, error, where) ||
            !Has(item, "easy", &json::is_boolean, error, where) ||
            !Has(item, "difficulty", &json::is_number, error, where) ||
            !Has(item, "differences", &json::is_array, error, where)) {
            return std::nullopt;
        }
        Picture picture;
        picture.id = item["id"].get<std::string>();
        picture.theme = item["theme"].get<std::string>();
        picture.layout = item["layout"].get<int>();
        const auto orientation = item["orientation"].get<std::string>();
        if (orientation != "Horizontal" && orientation != "Vertical") {
            error = where + "orientation \"" + orientation + "\" is neither Horizontal nor Vertical";
            return std::nullopt;
        }
        picture.orientation = orientation == "Horizontal" ? Orientation::Horizontal : Orientation::Vertical;
        picture.easy = item["easy"].get<bool>();
        picture.difficulty = item["difficulty"].get<double>();
        for (const auto& d : item["differences"]) {
            // Counts from 0 by the entries read so far, whatever the entry's own "number" says.
            const std::string at = where + "difference " + std::to_string(picture.differences.size()) + ": ";
            if (!Has(d, "number", &json::is_number_integer, error, at) || !Has(d, "kind", &json::is_string, error, at) ||
                !Has(d, "object", &json::is_string, error, at) || !Has(d, "diameter", &json::is_number, error, at) ||
                !Has(d, "lightnessStep", &json::is_number, error, at) || !Has(d, "deltaE", &json::is_number, error, at) ||
                !Has(d, "clutter", &json::is_number, error, at)) {
                return std::nullopt;
            }
            picture.differences.push_back({d["number"].get<int>(), d["kind"].get<std::string>(),
                                           d["object"].get<std::string>(), d["diameter"].get<double>(),
                                           d["lightnessStep"].get<double>(), d["deltaE"].get<double>(),
                                           d["clutter"].get<double>()});
        }
        index.pictures.push_back(std::move(picture));
    }
    return index;
}

// Linear search; Parse lets duplicate ids through, and the first one wins. The pointer refers into
// pictures, so it goes stale when that vector changes. Null means no match.
const CatalogueIndex::Picture* CatalogueIndex::Find(const std::string& id) const {
    for (const auto& p : pictures) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace twinspot::content
