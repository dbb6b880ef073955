/*
 * Runs the real server binary as a child process and talks to it over HTTP on the loopback
 * address. Starting a server blocks until it prints the line that names its port, so the port is
 * known once construction succeeds. Stopping or killing it also waits for the child, leaving no
 * zombie behind. A separate function serves runs that are expected to end by themselves and
 * collects their output. The client spreads its requests over one or more such ports.
 */
#include "ServerHarness.h"

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace twinspot::server::test {

std::string ServerBinary() { return TWINSPOT_SERVER_BINARY; }

std::string TemporaryDirectory() {
    std::string pattern = "/tmp/twinspot-server-test-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

namespace {

// The returned pointers point into storage, which must outlive them and stay unchanged. All
// strings are added before any pointer is taken, since growing the vector would move them.
std::vector<char*> Argv(const std::vector<std::string>& args, std::vector<std::string>& storage) {
    storage.clear();
    storage.push_back(ServerBinary());
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : storage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Blocks until the child ends. Gives -1 if waiting fails or a signal ended the child, otherwise
// its exit code.
int ExitStatus(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& logFile) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> storage;
    auto argv = Argv(args, storage);
    _pid = fork();
    if (_pid == 0) {
        if (!logFile.empty()) {
            const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(log, STDERR_FILENO);
        }
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, the read below would never see end of file if the child
    // died early.
    close(fds[1]);
    std::string line;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(fds[0]);
    const auto colon = line.rfind(':');
    if (!line.starts_with("listening on ") || colon == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child has to be ended
        // here.
        Stop();
        throw std::runtime_error("the server did not start: '" + line + "'");
    }
    _port = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() { Stop(); }

int ServerProcess::Stop() {
    if (_pid <= 0) {
        return -1;
    }
    kill(_pid, SIGTERM);
    const int status = ExitStatus(_pid);
    // Clearing the pid makes a second call, such as the destructor's, return early instead of
    // signalling a process id that may have been reused.
    _pid = -1;
    return status;
}

void ServerProcess::Kill() {
    if (_pid <= 0) {
        return;
    }
    // SIGKILL cannot be caught, so the server gets no chance to shut down in order, unlike with
    // Stop.
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
}

int RunServerToExit(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> storage;
    auto argv = Argv(args, storage);
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const int pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to end of file before waiting: a child that filled the pipe would block on writing and
    // never exit.
    for (ssize_t n = 0; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (output != nullptr) {
        *output = text;
    }
    return ExitStatus(pid);
}

ApiClient::ApiClient(std::vector<int> ports) {
    for (const int port : ports) {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        client->set_read_timeout(30, 0);
        _clients.push_back(std::move(client));
    }
}

// Takes the clients in turn: with three ports the order is 0, 1, 2, 0. At least one port is
// required, because the count is the divisor.
httplib::Client& ApiClient::Next() { return *_clients[_next++ % _clients.size()]; }

ApiAnswer ApiClient::Raw(const std::string& path, const std::string& body, const std::string& contentType,
                         const httplib::Headers& headers) {
    auto result = Next().Post(path, headers, body, contentType);
    if (!result) {
        throw std::runtime_error("no answer from the server for " + path);
    }
    ApiAnswer answer;
    answer.HttpStatus = result->status;
    // With exceptions turned off, a body that is not JSON becomes a discarded value. Only a
    // missing answer throws; HTTP error statuses are returned to the test.
    answer.Body = nlohmann::json::parse(result->body, nullptr, false);
    answer.RetryAfter = result->get_header_value("Retry-After");
    return answer;
}

ApiAnswer ApiClient::Call(const std::string& operation, const nlohmann::json& body, const std::string& ticket,
                          const httplib::Headers& extra) {
    httplib::Headers headers = extra;
    if (!ticket.empty()) {
        headers.emplace("X-Authorization", ticket);
    }
    return Raw("/Client/" + operation, body.dump(), "application/json", headers);
}

httplib::Result ApiClient::Get(const std::string& path) { return Next().Get(path); }

} // namespace twinspot::server::test
