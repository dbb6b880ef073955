#pragma once

#include <map>
#include <string>

namespace twinspot::server {

// The title data served by GetTitleData: every "*.json" file of a folder, keyed by the file's name without the
// extension, its text unchanged. Throws when the folder cannot be read.
std::map<std::string, std::string> ReadTitleDataFolder(const std::string& folder);

} // namespace twinspot::server
