/*
 * Reads the stored sign-in identifier or, when there is no valid one, draws a new one and tries to
 * store it for later runs.
 */
#include "startup/DeviceIdentity.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"

namespace twinspot {
namespace {

constexpr std::size_t ID_LENGTH = 32;

bool IsIdentifier(const std::string& text) {
    return text.size() == ID_LENGTH &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string RandomIdentifier() {
    std::random_device device;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id;
    id.reserve(ID_LENGTH);
    while (id.size() < ID_LENGTH) {
        const unsigned int bits = device();
        // One 32-bit draw yields eight hex digits, lowest four bits first, so four draws fill the
        // 32 characters.
        for (int shift = 0; shift < 32 && id.size() < ID_LENGTH; shift += 4) {
            id.push_back(DIGITS[(bits >> shift) & 0xFu]);
        }
    }
    return id;
}

} // namespace

std::string DeviceIdentity::LoadOrCreate(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / FILE_NAME;
    std::string stored;
    std::string error;
    if (AtomicFile::ReadAll(path, stored, error)) {
        // The file is written with a closing newline, which would make the text 33 characters long
        // and fail the length check if it stayed.
        stored.erase(std::remove_if(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c); }),
                     stored.end());
        if (IsIdentifier(stored)) {
            return stored;
        }
        Log::Warning("DeviceIdentity", path.string() + " does not hold an identifier; a new one is made");
    }
    const std::string id = RandomIdentifier();
    // A failed write still returns the identifier, but nothing keeps it for the next start.
    if (const FileResult written = AtomicFile::Write(path, id + "\n"); !written) {
        Log::Error("DeviceIdentity", "cannot keep the device identifier: " + written.error);
    }
    return id;
}

} // namespace twinspot
