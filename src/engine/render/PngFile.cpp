#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace twinspot {

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (surface == nullptr) {
        error = "nothing to save";
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create folder '" + file.parent_path().string() + "': " + ec.message();
            return false;
        }
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

} // namespace twinspot
