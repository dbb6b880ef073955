#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twinspot {

// One running game per data folder: the lock is an exclusive lock on the folder's lock file, held while
// the object lives and let go by the system when the process ends in any way (a kill included).
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = ".twinspot.lock";

    // The lock, or nothing with the reason in error: AlreadyHeld when another process holds it.
    enum class Failure {
        None,
        AlreadyHeld,
        System
    };
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, Failure& failure,
                                                 std::string& error);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

} // namespace twinspot
