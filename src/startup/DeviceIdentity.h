#pragma once

#include <filesystem>
#include <string>

namespace twinspot {

// The identifier this installation signs in with: 128 random bits as hex, made once and kept in
// "device.id" in the data folder. A file that cannot be read or written is logged and a fresh
// identifier is used for the run.
class DeviceIdentity {
public:
    static constexpr const char* FILE_NAME = "device.id";

    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
};

} // namespace twinspot
