/*
 * Replaces, reads, sets aside and copies whole files through POSIX calls, and reports each outcome
 * as a value holding the path and the system's error text. A replacement goes through a temporary
 * file beside the target, in a fixed order: write, flush, close, rename, flush the folder. Two
 * small owners, one for a descriptor and one for the temporary name, undo the work on each early
 * return. Setting aside and copying share one loop that tries numbered names until one is free,
 * and differ only in the function that claims a name.
 */
#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace twinspot {
namespace {

std::string SystemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// Gives texts such as "cannot flush a/b: No space left on device". The code comes in as an
// argument, so a caller's errno is captured before the string building here can change it.
std::string Describe(std::string_view action, const std::filesystem::path& path, int code) {
    std::string text(action);
    text += ' ';
    text += path.string();
    text += ": ";
    text += SystemError(code);
    return text;
}

// Owns one file descriptor.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : _fd(fd) {}
    ~UniqueFd() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    // Closes now and reports the error close() gives (delayed write errors surface here).
    int Close() {
        // The descriptor is given up before close() runs, so the destructor cannot close the same
        // number again, even when close() reports an error. By then the number may belong to
        // another file.
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    // Negative means that nothing is owned.
    int _fd;
};

// Removes the temporary file unless the rename consumed it.
class TemporaryPath {
public:
    explicit TemporaryPath(std::filesystem::path path) : _path(std::move(path)) {}
    ~TemporaryPath() {
        if (!_released) {
            ::unlink(_path.c_str());
        }
    }
    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    void Release() { _released = true; }

private:
    std::filesystem::path _path;
    // Set once the temporary name no longer exists; until then the destructor deletes the file.
    bool _released = false;
};

// Answers 0 or an errno value. write() may take fewer bytes than asked: with 10 bytes left and 4
// taken, data moves on by 4 and the loop goes round for the other 6. Empty contents make no call
// at all.
int WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

FileResult AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    // A bare file name has no parent path, and an empty folder could not be opened for the flush
    // at the end, so "." stands in.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    // For "data/prefs.json" the pattern is "data/.prefs.json.tmp.XXXXXX", the shape that
    // RemoveStaleTemporaries looks for; change both together.
    const std::string pattern = (folder / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    // mkostemp overwrites the six X in place, so it needs a writable buffer that ends in a null
    // character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    UniqueFd file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.Valid()) {
        return FileResult::Failure(Describe("cannot create a temporary file in", folder, errno));
    }
    TemporaryPath temporary(std::filesystem::path(name.data()));

    if (const int error = WriteAll(file.Get(), contents); error != 0) {
        return FileResult::Failure(Describe("cannot write", temporary.Path(), error));
    }
    // The bytes must be on disk before the rename; otherwise a power loss could leave the path
    // naming a file whose contents never arrived.
    if (::fsync(file.Get()) != 0) {
        return FileResult::Failure(Describe("cannot flush", temporary.Path(), errno));
    }
    if (const int error = file.Close(); error != 0) {
        return FileResult::Failure(Describe("cannot close", temporary.Path(), error));
    }
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) {
        return FileResult::Failure(Describe("cannot replace", path, errno));
    }
    // From here on the new contents are in place. The two failures below therefore say "written,
    // but ...": the caller gets a failure although the path already holds the new bytes.
    temporary.Release();

    // The new name is only durable once the folder entry is on disk too.
    UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.Valid()) {
        return FileResult::Failure(Describe("written, but cannot open the folder", folder, errno));
    }
    if (::fsync(directory.Get()) != 0) {
        return FileResult::Failure(Describe("written, but cannot flush the folder", folder, errno));
    }
    return FileResult::Success();
}

FileContents AtomicFile::Read(const std::filesystem::path& path) {
    FileContents result;
    std::error_code status;
    // exists() answers false both for a missing file and for a failed query; only the latter
    // leaves an error code, which tells Missing from Failed.
    if (!std::filesystem::exists(path, status)) {
        result.status = status ? FileContents::Status::Failed : FileContents::Status::Missing;
        if (status) {
            result.error = "cannot read " + path.string() + ": " + status.message();
        }
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = FileContents::Status::Failed;
        result.error = Describe("cannot open", path, errno);
        return result;
    }
    std::ostringstream buffer;
    // For an empty file this inserts nothing and sets the fail bit of buffer, not of in, so the
    // result is still Read, with empty bytes.
    buffer << in.rdbuf();
    if (in.bad()) {
        result.status = FileContents::Status::Failed;
        result.error = "cannot read " + path.string();
        return result;
    }
    result.status = FileContents::Status::Read;
    result.bytes = std::move(buffer).str();
    return result;
}

// On failure bytes keeps its former value, and on success error does.
bool AtomicFile::ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    FileContents contents = Read(path);
    if (contents.status != FileContents::Status::Read) {
        error = contents.status == FileContents::Status::Missing ? "no file " + path.string() : contents.error;
        return false;
    }
    bytes = std::move(contents.bytes);
    return true;
}

FileContents AtomicFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    struct stat info {};
    // The size is checked before any byte is loaded; a file of exactly maxBytes still passes. When
    // stat fails, the plain Read below runs and decides between Missing and Failed.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        FileContents result;
        result.status = FileContents::Status::TooLarge;
        result.error = path.string() + " is " + std::to_string(info.st_size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " it may have";
        return result;
    }
    return Read(path);
}

namespace {

// The first of path + suffix, path + suffix + ".2", ... for which `claim` succeeds; claim answers 0, or
// EEXIST to try the next name, or another error to stop.
FileResult ClaimUniqueName(const std::filesystem::path& path, std::string_view suffix, std::string_view action,
                           const std::function<int(const std::filesystem::path&)>& claim,
                           std::filesystem::path* keptAs) {
    // Bounds the search; when all these names are taken, the failure reported is EEXIST.
    constexpr int MAX_COPIES = 10000;
    for (int copy = 1; copy <= MAX_COPIES; ++copy) {
        std::filesystem::path target = path;
        target += std::string(suffix);
        // The first try has no number: "prefs.json.corrupt", then "prefs.json.corrupt.2", then
        // "prefs.json.corrupt.3".
        if (copy > 1) {
            target += "." + std::to_string(copy);
        }
        const int error = claim(target);
        if (error == 0) {
            if (keptAs != nullptr) {
                *keptAs = target;
            }
            return FileResult::Success();
        }
        if (error != EEXIST) {
            return FileResult::Failure(Describe(action, path, error));
        }
    }
    return FileResult::Failure(Describe(action, path, EEXIST));
}

} // namespace

// Gives the file a second hard link under the new name and then drops the old one, so no bytes are
// copied. A missing path makes link fail with ENOENT, which ends the search.
FileResult AtomicFile::KeepAside(const std::filesystem::path& path, std::string_view suffix,
                                 std::filesystem::path* keptAs) {
    return ClaimUniqueName(
        path, suffix, "cannot move aside",
        [&path](const std::filesystem::path& target) {
            // link fails on a taken name, so no earlier copy is ever replaced.
            if (::link(path.c_str(), target.c_str()) != 0) {
                return errno;
            }
            return ::unlink(path.c_str()) == 0 ? 0 : errno;
        },
        keptAs);
}

FileResult AtomicFile::KeepCopy(const std::filesystem::path& path, std::string_view bytes, std::string_view suffix,
                                std::filesystem::path* keptAs) {
    return ClaimUniqueName(
        path, suffix, "cannot keep a copy of",
        [bytes](const std::filesystem::path& target) {
            // O_EXCL makes open fail with EEXIST on a taken name, which sends the loop on to the
            // next number and keeps earlier copies intact.
            UniqueFd file(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
            if (!file.Valid()) {
                return errno;
            }
            int error = WriteAll(file.Get(), bytes);
            if (error == 0 && ::fsync(file.Get()) != 0) {
                error = errno;
            }
            // Close runs whatever happened before, but its error counts only when writing and
            // flushing went well, so the first cause is the one reported.
            if (const int closed = file.Close(); error == 0) {
                error = closed;
            }
            // A partly written copy is deleted, so a kept name stands for complete bytes. EEXIST
            // must not leave here, as the loop would take it for a used name and go on.
            if (error != 0) {
                ::unlink(target.c_str());
                // A failure after the name was claimed is not a taken name.
                return error == EEXIST ? EIO : error;
            }
            return 0;
        },
        keptAs);
}

std::size_t AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The last marker counts, since NAME may itself contain ".tmp.". In
        // ".prefs.json.tmp.AbC123" it is at 11, and 11 + 5 + 6 gives the full length of 22. A
        // marker above 1 demands at least one character of NAME after the dot.
        const auto marker = name.rfind(".tmp.");
        // ".NAME.tmp.XXXXXX": six characters of mkostemp after the marker.
        if (name.size() > 1 && name[0] == '.' && marker != std::string::npos && marker > 1 &&
            name.size() == marker + 5 + 6 && entry.is_regular_file(error)) {
            if (std::filesystem::remove(entry.path(), error)) {
                ++removed;
            }
        }
    }
    return removed;
}

} // namespace twinspot
