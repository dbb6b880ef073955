/*
 * Takes an exclusive flock on a file in the data folder without waiting, and ties it to a
 * descriptor the object owns. The file stays behind after the run, so its presence means nothing;
 * only the lock on it counts.
 */
#include "engine/app/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace twinspot {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, Failure& failure,
                                                      std::string& error) {
    const std::filesystem::path file = folder / FILE_NAME;
    // O_CLOEXEC keeps programs launched later from inheriting the descriptor, which would hold the
    // lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = Failure::System;
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved at once, as close may overwrite errno.
        const int code = errno;
        ::close(fd);
        failure = code == EWOULDBLOCK ? Failure::AlreadyHeld : Failure::System;
        error = failure == Failure::AlreadyHeld ? "the game is already running with the data folder " + folder.string()
                                                : "cannot lock " + file.string() + ": " + std::strerror(code);
        return std::nullopt;
    }
    failure = Failure::None;
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

// The source gets -1 so that its destructor closes nothing; otherwise moving the lock would
// release it.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }

} // namespace twinspot
