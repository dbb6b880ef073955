/*
 * Builds the whole WAV image in memory, header first and then samples, and writes it to disk in
 * one call.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace twinspot::content {

namespace {

// Emits the lowest byte first, as RIFF requires, whatever the host's byte order: 0x1234 in 2 bytes
// becomes 0x34, 0x12.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2U);
    std::string out = "RIFF";
    // The RIFF size excludes its own first 8 bytes, so the 44-byte header counts as 36.
    Put(out, 36U + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16U, 4);
    Put(out, 1U, 2);  // PCM
    Put(out, 1U, 2);  // mono
    Put(out, static_cast<std::uint32_t>(SAMPLE_RATE), 4);
    Put(out, static_cast<std::uint32_t>(SAMPLE_RATE) * 2U, 4);
    Put(out, 2U, 2);
    Put(out, 16U, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping before scaling keeps the result within -32767..32767, so it fits 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
        Put(out, static_cast<std::uint16_t>(value), 2);
    }
    // The error is ignored because a bare file name has no parent to create.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream);
}

}  // namespace twinspot::content
