#include "engine/app/ProcessLauncher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace twinspot {
namespace {

// Runs in the forked children: only async-signal-safe calls from here on.
[[noreturn]] void ExecGrandchild(char* const* argv, int reportFd) {
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
        const int error = errno;
        (void)!::write(reportFd, &error, sizeof error);
        ::_exit(1);
    }
    if (grandchild > 0) {
        // The intermediate child leaves at once; the program is adopted by init and reaped there.
        ::_exit(0);
    }
    ::setsid();
    ::execvp(argv[0], argv);
    const int error = errno;
    (void)!::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

FileResult ProcessLauncher::StartDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        return FileResult::Failure("no program to start");
    }
    // Everything the children need is built before fork.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (auto& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // The write end closes on a successful exec, so reading sees either an errno or end of file.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return FileResult::Failure("cannot start " + arguments.front() + ": " +
                                   std::error_code(errno, std::generic_category()).message());
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return FileResult::Failure("cannot start " + arguments.front() + ": " +
                                   std::error_code(error, std::generic_category()).message());
    }
    if (child == 0) {
        ::close(report[0]);
        ExecGrandchild(argv.data(), report[1]);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        return FileResult::Failure("cannot start " + arguments.front() + ": " +
                                   std::error_code(error, std::generic_category()).message());
    }
    return FileResult::Success();
}

} // namespace twinspot
