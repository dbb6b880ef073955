#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace twinspot {

// The outcome of a file operation: ok, or the reason it failed (path and system error text).
struct FileResult {
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {true, {}}; }
    static FileResult Failure(std::string reason) { return {false, std::move(reason)}; }
};

// What reading a whole file found.
struct FileContents {
    enum class Status {
        Read,
        Missing,
        Failed
    };

    Status status = Status::Missing;
    std::string bytes;
    std::string error;
};

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // Replaces the file at path with contents so that, whatever happens (crash, power loss, full disk),
    // the path holds either the old or the new contents: the bytes go to a temporary file in the same
    // folder, which is flushed to disk, renamed over the path, and then the folder itself is flushed.
    // On failure the temporary file is removed and the old file is left untouched.
    static FileResult Write(const std::filesystem::path& path, std::string_view contents);

    static FileContents Read(const std::filesystem::path& path);
    // The whole file into bytes; false with the reason ("no file ..." when it is missing) in error.
    static bool ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error);

    // Renames path to path + suffix (replacing an older file of that name), so that a damaged file is
    // kept for inspection instead of being overwritten by the next save.
    static FileResult MoveAside(const std::filesystem::path& path, std::string_view suffix);
};

} // namespace twinspot
