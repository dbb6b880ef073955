/*
 * Makes sure the target folder exists, then leaves the encoding to PngCodec, which also receives
 * the error string to fill.
 */
#include "engine/render/PngFile.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/PngCodec.h"

namespace twinspot {

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (surface == nullptr) {
        error = "nothing to save";
        return false;
    }
    const std::filesystem::path file(path);
    // A bare name such as "shot.png" has no parent, so there is no folder to create.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create folder '" + file.parent_path().string() + "': " + ec.message();
            return false;
        }
    }
    return PngCodec::Write(surface, path, error);
}

} // namespace twinspot
