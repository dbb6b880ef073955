#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetAddress.h"

namespace twinspot {

// What a decoder is given: the content root, the resolved location and the address as requested.
struct AssetSource {
    std::filesystem::path root;
    AssetLocation location;
    std::string address;
};

// Reads and decodes one asset into an engine object. Runs on a decoding worker for asynchronous loads,
// on the calling thread for synchronous ones, so it touches no main-thread state and does not log:
// a failure returns nullptr with the reason in error. It may raise progress (0 to 1) as it goes.
using AssetDecoder = std::function<std::shared_ptr<void>(const AssetSource& source, std::atomic<float>& progress,
                                                         std::string& error)>;

// The decoders the engine brings: images and atlas entries as sprites, files as text.
class AssetDecoders {
public:
    // PNG or JPEG (detected from the bytes) as one sprite covering the image. An address with an entry
    // ("x.spriteatlas[name]", "Sprites/sprites.json[panel]") reads the atlas, a JSON object that either
    // lists its sprites ({"sprites": [{"name": ..., "file": ...}, ...]}) or is keyed by sprite name
    // ({"panel": {"file": ...}, ...}), and decodes the named sprite's file, a path relative to the
    // atlas's folder. An entry's optional "border" [left, bottom, right, top] (pixels) becomes the
    // sprite's nine-slice border.
    static std::shared_ptr<void> DecodeSprite(const AssetSource& source, std::atomic<float>& progress, std::string& error);
    // The same as a HalfSizeSprite: each side of the image halved as it is decoded.
    static std::shared_ptr<void> DecodeHalfSizeSprite(const AssetSource& source, std::atomic<float>& progress,
                                                      std::string& error);

    static std::shared_ptr<void> DecodeText(const AssetSource& source, std::atomic<float>& progress, std::string& error);
};

} // namespace twinspot
