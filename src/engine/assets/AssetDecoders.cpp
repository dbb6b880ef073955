#include "engine/assets/AssetDecoders.h"

#include <limits>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/JpegDecoder.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

constexpr float READ_PROGRESS = 0.5f;
constexpr float DECODED_PROGRESS = 0.9f;

// The image file the atlas entry names, or nothing with the reason.
std::optional<std::filesystem::path> AtlasEntryFile(const AssetSource& source, std::string& error) {
    std::string text;
    if (!AtomicFile::ReadAll(source.location.file, text, error)) {
        return std::nullopt;
    }
    const auto atlas = Json::Parse(text, error);
    if (!atlas) {
        error = "atlas " + source.location.file.string() + " does not parse: " + error;
        return std::nullopt;
    }
    const auto sprites = atlas->is_object() ? atlas->find("sprites") : atlas->end();
    if (sprites == atlas->end() || !sprites->is_array()) {
        error = "atlas " + source.location.file.string() + " has no \"sprites\" list";
        return std::nullopt;
    }
    for (const auto& sprite : *sprites) {
        const auto name = sprite.is_object() ? sprite.find("name") : sprite.end();
        if (name == sprite.end() || !name->is_string() || name->get_ref<const std::string&>() != source.location.entry) {
            continue;
        }
        const auto file = sprite.find("file");
        if (file == sprite.end() || !file->is_string()) {
            error = "atlas entry \"" + source.location.entry + "\" names no file";
            return std::nullopt;
        }
        return AssetAddress::ResolveRelative(source.root, source.location.file.parent_path(),
                                             file->get_ref<const std::string&>(), error);
    }
    error = "atlas " + source.location.file.string() + " has no entry \"" + source.location.entry + "\"";
    return std::nullopt;
}

} // namespace

std::shared_ptr<void> AssetDecoders::DecodeSprite(const AssetSource& source, std::atomic<float>& progress,
                                            std::string& error) {
    std::filesystem::path imageFile = source.location.file;
    if (!source.location.entry.empty()) {
        auto entryFile = AtlasEntryFile(source, error);
        if (!entryFile) {
            return nullptr;
        }
        imageFile = std::move(*entryFile);
    }
    std::string bytes;
    if (!AtomicFile::ReadAll(imageFile, bytes, error)) {
        return nullptr;
    }
    progress = READ_PROGRESS;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = imageFile.string() + " is too large";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    SDL_Surface* surface = nullptr;
    std::string jpegError;
    if (JpegDecoder::IsJpeg(data, bytes.size())) {
        surface = JpegDecoder::Decode(data, bytes.size(), jpegError);
    }
    if (surface == nullptr) {
        // PNG, and the JPEG variants libjpeg cannot turn into RGBA directly (CMYK).
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    }
    if (surface == nullptr) {
        error = imageFile.string() + " is not a readable image: " + (jpegError.empty() ? IMG_GetError() : jpegError);
        return nullptr;
    }
    auto texture = Texture::FromSurface(surface);
    if (texture == nullptr) {
        error = imageFile.string() + ": cannot convert the pixels: " + SDL_GetError();
        return nullptr;
    }
    progress = DECODED_PROGRESS;
    return Sprite::Create(std::move(texture), source.address);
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
