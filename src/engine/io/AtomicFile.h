#pragma once

#include <cstddef>
#include <cstdint>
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
        Failed,
        // Larger than the reader's limit: not read at all.
        TooLarge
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
    // As Read, but a file of more than maxBytes is not read (TooLarge, with its size in error).
    static FileContents Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // The whole file into bytes; false with the reason ("no file ..." when it is missing) in error.
    static bool ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error);

    // Renames path to path + suffix, or, when that name is taken, to path + suffix + ".2", ".3", ..., so
    // that a damaged file is kept for inspection instead of being overwritten by the next save, and no
    // kept file replaces an earlier one. The name used goes to keptAs.
    static FileResult KeepAside(const std::filesystem::path& path, std::string_view suffix,
                                std::filesystem::path* keptAs = nullptr);
    // Writes bytes under a new name in the same way (path itself stays), flushed to disk.
    static FileResult KeepCopy(const std::filesystem::path& path, std::string_view bytes, std::string_view suffix,
                               std::filesystem::path* keptAs = nullptr);
    // Removes the temporary files that Write leaves when the process dies mid-write (".NAME.tmp.XXXXXX"
    // in the folder); only safe while no other process writes in the folder. Answers how many went.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);
};

} // namespace twinspot
