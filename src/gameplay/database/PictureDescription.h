#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetDecoders.h"
#include "gameplay/pictures/DiffUtils.h"

namespace twinspot {

// A picture description as the asset store hands it over: the file's text already parsed by an asset
// worker, so that the main thread only files the picture (parsing is most of what a description costs).
struct PictureDescription {
    PictureParseResult parsed;

    // The store's decoder of descriptions: the file read and parsed. A file that cannot be read has no
    // description; one that does not parse has one whose parse result holds the reason.
    static std::shared_ptr<void> Decode(const AssetSource& source, std::atomic<float>& progress, std::string& error);
};

} // namespace twinspot
