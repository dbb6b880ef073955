/*
 * Turns the bytes of one content file into the engine object a load asked for. A sprite may take
 * two files: when the address names an atlas entry, the atlas is read first to find the image file
 * and its border, then the image is decoded, made into a texture and wrapped in a sprite. Text is
 * wrapped as it was read. Nothing is kept between calls, and a step that fails ends the load at
 * once.
 */
#include "engine/assets/AssetDecoders.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/assets/ImageDecoder.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

// The share of progress reached once the image bytes are in memory. The last stretch up to 1 is
// reported by the operation itself when it is done.
constexpr float READ_PROGRESS = 0.5f;
constexpr float DECODED_PROGRESS = 0.9f;

struct AtlasEntry {
    std::filesystem::path file;
    SpriteBorder border;
};

// The entry of that name: from a "sprites" list of objects with "name", or from an object keyed by name.
const nlohmann::json* FindEntry(const nlohmann::json& atlas, const std::string& name) {
    if (!atlas.is_object()) {
        return nullptr;
    }
    // A "sprites" array settles the search alone: a name missing from it gives null even if the
    // atlas has a key of that name. When "sprites" is an object, the keyed lookup below runs
    // instead.
    if (const auto list = atlas.find("sprites"); list != atlas.end() && list->is_array()) {
        for (const auto& sprite : *list) {
            // An element that is not an object yields its end iterator, so the comparison below
            // skips it together with objects that have no "name".
            const auto entryName = sprite.is_object() ? sprite.find("name") : sprite.end();
            if (entryName != sprite.end() && entryName->is_string() && entryName->get_ref<const std::string&>() == name) {
                // Points into the caller's atlas, which must outlive its use. Of two entries with
                // the same name the first wins.
                return &sprite;
            }
        }
        return nullptr;
    }
    const auto keyed = atlas.find(name);
    return keyed != atlas.end() && keyed->is_object() ? &*keyed : nullptr;
}

// A "border" of four pixel counts, [left, bottom, right, top]; none when absent or malformed.
SpriteBorder ReadBorder(const nlohmann::json& entry) {
    const auto border = entry.find("border");
    if (border == entry.end() || !border->is_array()) {
        return {};
    }
    std::vector<float> sides;
    try {
        sides = border->get<std::vector<float>>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    // The negated comparison refuses NaN as well as negative sides. [4, -1, 4, 4] or a list of
    // three gives no border, and the sprite still loads.
    if (sides.size() != 4 || std::any_of(sides.begin(), sides.end(), [](float side) { return !(side >= 0.0f); })) {
        return {};
    }
    return {sides[0], sides[1], sides[2], sides[3]};
}

// The image file (and nine-slice border) the atlas entry names, or nothing with the reason.
std::optional<AtlasEntry> ReadAtlasEntry(const AssetSource& source, std::string& error) {
    std::string text;
    if (!AtomicFile::ReadAll(source.location.file, text, error)) {
        return std::nullopt;
    }
    const auto atlas = Json::Parse(text, error);
    if (!atlas) {
        error = "atlas " + source.location.file.string() + " does not parse: " + error;
        return std::nullopt;
    }
    const nlohmann::json* entry = FindEntry(*atlas, source.location.entry);
    if (entry == nullptr) {
        error = "atlas " + source.location.file.string() + " has no entry \"" + source.location.entry + "\"";
        return std::nullopt;
    }
    const auto file = entry->find("file");
    if (file == entry->end() || !file->is_string()) {
        error = "atlas entry \"" + source.location.entry + "\" names no file";
        return std::nullopt;
    }
    // The name is relative to the atlas's folder but held to the content root: "b.png" in
    // root/Pictures/a.json becomes root/Pictures/b.png.
    auto path = AssetAddress::ResolveRelative(source.root, source.location.file.parent_path(),
                                              file->get_ref<const std::string&>(), error);
    if (!path) {
        return std::nullopt;
    }
    return AtlasEntry{std::move(*path), ReadBorder(*entry)};
}

// The sprite of the image file (or atlas entry) as a T (a Sprite or a HalfSizeSprite).
template <class T>
std::shared_ptr<void> DecodeSpriteAs(const AssetSource& source, std::atomic<float>& progress, std::string& error,
                                     ImageDecoder::Reduction reduction) {
    std::filesystem::path imageFile = source.location.file;
    SpriteBorder border;
    if (!source.location.entry.empty()) {
        auto entry = ReadAtlasEntry(source, error);
        if (!entry) {
            return nullptr;
        }
        imageFile = std::move(entry->file);
        border = entry->border;
    }
    std::string bytes;
    if (!AtomicFile::ReadAll(imageFile, bytes, error)) {
        return nullptr;
    }
    progress = READ_PROGRESS;
    std::string decodeError;
    SDL_Surface* surface =
        ImageDecoder::Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), reduction, decodeError);
    if (surface == nullptr) {
        error = imageFile.string() + " is not a readable image: " + decodeError;
        return nullptr;
    }
    auto texture = Texture::FromSurface(surface);
    if (texture == nullptr) {
        error = imageFile.string() + ": cannot convert the pixels: " + SDL_GetError();
        return nullptr;
    }
    progress = DECODED_PROGRESS;
    // Measured on the texture, so it follows the reduction: a 101 by 50 PNG at half size gives a
    // 51 by 25 region.
    const Rect region{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Must be created as exactly T, because AssetOperation::Result casts the void pointer straight
    // back to the requested type.
    return std::make_shared<T>(std::move(texture), region, border, source.address);
}

} // namespace

std::shared_ptr<void> AssetDecoders::DecodeSprite(const AssetSource& source, std::atomic<float>& progress,
                                                  std::string& error) {
    return DecodeSpriteAs<Sprite>(source, progress, error, ImageDecoder::Reduction::None);
}

std::shared_ptr<void> AssetDecoders::DecodeHalfSizeSprite(const AssetSource& source, std::atomic<float>& progress,
                                                          std::string& error) {
    return DecodeSpriteAs<HalfSizeSprite>(source, progress, error, ImageDecoder::Reduction::Half);
}

std::shared_ptr<void> AssetDecoders::DecodeText(const AssetSource& source, std::atomic<float>& progress, std::string& error) {
    if (!source.location.entry.empty()) {
        error = "a text asset has no entries";
        return nullptr;
    }
    std::string text;
    if (!AtomicFile::ReadAll(source.location.file, text, error)) {
        return nullptr;
    }
    progress = DECODED_PROGRESS;
    return std::make_shared<TextAsset>(source.address, std::move(text));
}

} // namespace twinspot
