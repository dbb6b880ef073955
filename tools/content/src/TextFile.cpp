/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace twinspot::content {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered text out before the state is tested; otherwise a full disk might fail only
    // in the destructor, after true was returned.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace twinspot::content
