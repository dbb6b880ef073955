#pragma once

// A throwaway X server (Xvfb) and child processes for the tests that run the game in a real window.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"

extern char** environ;

namespace twinspot::test {

inline bool OnPath(const std::string& program) { return RunCommand("command -v " + program).exitCode == 0; }

// A child process started with posix_spawn, ended (SIGTERM) and reaped when the handle goes.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv) {
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        if (::posix_spawnp(&_pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            _pid = -1;
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
    }
    bool Started() const { return _pid > 0; }
    // The exit code once it has ended within the timeout, else nullopt.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        int status = 0;
        const bool ended = WaitFor([&] { return _reaped || ::waitpid(_pid, &status, WNOHANG) == _pid ? (_reaped = true) : false; },
                                   timeout);
        if (!ended) {
            return std::nullopt;
        }
        if (status != 0 || _exitCode < 0) {
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        return _exitCode;
    }

private:
    pid_t _pid = -1;
    bool _reaped = false;
    int _exitCode = -1;
};

// An X server of its own on the first free display number.
class XServer {
public:
    XServer() {
        for (int n = 70 + static_cast<int>(::getpid() % 50); n < 200; ++n) {
            if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
                !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                _display = ":" + std::to_string(n);
                _socket = "/tmp/.X11-unix/X" + std::to_string(n);
                break;
            }
        }
        _server = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", _display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        _ready = _server->Started() && WaitFor([this] { return std::filesystem::exists(_socket); }, std::chrono::seconds(10));
    }
    bool Ready() const { return _ready; }
    const std::string& Display() const { return _display; }

private:
    std::string _display;
    std::string _socket;
    std::unique_ptr<Child> _server;
    bool _ready = false;
};

} // namespace twinspot::test
