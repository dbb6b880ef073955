/*
 * Builds a small WAV file in memory, header and samples, as a byte string.
 */
#pragma once

#include <cstdint>
#include <string>

namespace twinspot::test_support {

// Appends the lowest byte first: 36 in four bytes becomes 24 00 00 00 in hex.
inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

// A mono 16-bit PCM WAV file of the given length, a quiet square wave.
inline std::string Wav(double seconds, std::uint32_t rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The sign flips every 50 frames between 1024 and -1024, giving 220.5 Hz at the default
        // rate.
        PutLittleEndian(data, (i / 50) % 2 == 0 ? 0x0400u : 0xfc00u, 2);
    }
    std::string wav = "RIFF";
    // 36 is the header left after this field: 4 + 24 + 8 bytes.
    PutLittleEndian(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);
    PutLittleEndian(wav, 1, 2);
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, rate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, static_cast<std::uint32_t>(data.size()), 4);
    return wav + data;
}

} // namespace twinspot::test_support
