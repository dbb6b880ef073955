/*
 * Loads the ".json" files directly inside one folder into memory as text, without parsing them or
 * entering subfolders.
 */
#include "service/TitleDataFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace twinspot::server {

std::map<std::string, std::string> ReadTitleDataFolder(const std::string& folder) {
    std::map<std::string, std::string> data;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        throw std::runtime_error("cannot read the title data folder " + folder + ": " + error.message());
    }
    for (const auto& entry : it) {
        // The extension match is exact, so on "shop.JSON" it fails; "shop.v2.json" gets the key
        // "shop.v2".
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        // Binary mode keeps line endings as stored.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A failed open shows up here. An empty file fails only the output stream, so it yields an
        // empty text.
        if (!in) {
            throw std::runtime_error("cannot read " + entry.path().string());
        }
        data[entry.path().stem().string()] = text.str();
    }
    return data;
}

} // namespace twinspot::server
