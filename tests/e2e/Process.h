/*
 * Gives the end-to-end tests their dealings with the outside: shell commands, small text files,
 * polling and the comparison of screenshots. Tests build a command line with Quote, run it to its
 * end or in the background, and poll with WaitFor on what ReadText finds in the files the process
 * writes. Failures come back as values (-1, an empty string, 1.0), so the caller has to check
 * them.
 */
#pragma once

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <SDL.h>

#include "../engine/TempFolder.h"
#include "engine/render/Texture.h"

namespace twinspot::test {

struct ProcessResult {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally.
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a shell command to its end.
inline ProcessResult RunCommand(const std::string& command) {
    // The appended redirect binds only to the last command of the string; a pipeline has to
    // redirect its earlier parts itself.
    ProcessResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A single quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that cannot be opened reads as empty, so pollers may ask before it exists.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so a process started next can read
    // the text.
    std::ofstream(path, std::ios::binary) << text;
}

// Polls until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check catches a condition met during the final sleep, and runs even with a zero
    // timeout.
    return condition();
}

// The share of pixels whose colour differs by more than tolerance in some channel (1 when the sizes
// differ or a file is unreadable).
inline double DifferentPixelShare(const std::string& a, const std::string& b, int tolerance) {
    const auto x = Texture::Load(a);
    const auto y = Texture::Load(b);
    if (x == nullptr || y == nullptr || x->Width() != y->Width() || x->Height() != y->Height()) {
        return 1.0;
    }
    long different = 0;
    for (int row = 0; row < x->Height(); ++row) {
        // Rows are stepped by pitch, since they may be padded beyond width * 4 bytes.
        const auto* p = static_cast<const unsigned char*>(x->Surface()->pixels) + row * x->Surface()->pitch;
        const auto* q = static_cast<const unsigned char*>(y->Surface()->pixels) + row * y->Surface()->pitch;
        for (int col = 0; col < x->Width() * 4; col += 4) {
            // The fourth byte is not compared. With tolerance 40, 100 against 140 still matches
            // and 141 differs.
            for (int ch = 0; ch < 3; ++ch) {
                if (std::abs(p[col + ch] - q[col + ch]) > tolerance) {
                    ++different;
                    break;
                }
            }
        }
    }
    return static_cast<double>(different) / (static_cast<double>(x->Width()) * x->Height());
}

} // namespace twinspot::test
