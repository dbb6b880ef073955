#pragma once

// The game as a child process with its output in a file: started, signalled, killed, waited for.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FinishedTutorial.h"

extern char** environ;

namespace twinspot::test {

// The game as a process of its own, its output in a file.
class Game {
public:
    // options: "" or one option and its value ("--level 2").
    Game(const std::filesystem::path& data, const std::filesystem::path& script, const std::string& options,
         const std::filesystem::path& log)
        : Game(Arguments(data, script, options), log) {}
    // The program with a prefix (env VAR=... before it).
    Game(std::vector<std::string> prefix, const std::vector<std::string>& argv, const std::filesystem::path& log)
        : Game(Joined(std::move(prefix), argv), log) {}
    Game(std::vector<std::string> argv, const std::filesystem::path& log) {
        std::vector<char*> args;
        for (auto& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (::posix_spawnp(&_pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() {
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }

    static std::vector<std::string> Joined(std::vector<std::string> prefix, const std::vector<std::string>& argv) {
        prefix.insert(prefix.end(), argv.begin(), argv.end());
        return prefix;
    }
    static std::vector<std::string> Arguments(const std::filesystem::path& data, const std::filesystem::path& script,
                                              const std::string& options) {
        PrepareFinishedTutorial(data);
        std::vector<std::string> argv = {TWINSPOT_BINARY, "--headless", "--seed", "3", "--data-dir", data.string(),
                                         "--script", script.string()};
        if (!options.empty()) {
            const auto space = options.find(' ');
            argv.push_back(options.substr(0, space));
            argv.push_back(options.substr(space + 1));
        }
        return argv;
    }

    bool Started() const { return _pid > 0; }
    void Signal(int signal) const { ::kill(_pid, signal); }
    // The exit code once it has ended within the timeout.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!Ended() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!Ended()) {
            return std::nullopt;
        }
        return Wait();
    }
    // Kills the game at `moment` unless it has ended by then; true when it was killed.
    bool KillAt(std::chrono::steady_clock::time_point moment) {
        while (std::chrono::steady_clock::now() < moment) {
            if (Ended()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (Ended()) {
            return false;
        }
        ::kill(_pid, SIGKILL);
        Wait();
        return true;
    }
    // The exit code of a game that ended by itself, -1 for a signal.
    int Wait() {
        if (!_status) {
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _status = status;
        }
        return WIFEXITED(*_status) ? WEXITSTATUS(*_status) : -1;
    }

private:
    bool Ended() {
        int status = 0;
        if (!_status && ::waitpid(_pid, &status, WNOHANG) == _pid) {
            _status = status;
        }
        return _status.has_value();
    }

    pid_t _pid = -1;
    std::optional<int> _status;
};

} // namespace twinspot::test
