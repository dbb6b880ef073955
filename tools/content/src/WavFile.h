#pragma once

#include <filesystem>
#include <vector>

namespace twinspot::content {

constexpr int SAMPLE_RATE = 44100;

// Writes mono samples (-1..1, clipped) as a 16-bit PCM WAV file; false on failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

}  // namespace twinspot::content
