#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twinspot::server::test {

// A twinspot-server child process on a loopback port chosen by the server.
class ServerProcess {
public:
    // With `logFile`, the server's log (standard error) goes to that file.
    explicit ServerProcess(const std::vector<std::string>& args, const std::string& logFile = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return _port; }
    // Sends SIGTERM and answers the exit status (-1 when it did not exit normally).
    int Stop();
    // Sends SIGKILL and waits for the process to end.
    void Kill();

private:
    int _pid = -1;
    int _port = -1;
};

// Runs the server binary to completion with the given arguments; answers its exit status. With `output`, what it
// wrote to standard output and standard error.
int RunServerToExit(const std::vector<std::string>& args, std::string* output = nullptr);

struct ApiAnswer {
    int HttpStatus = 0;
    nlohmann::json Body;
    std::string RetryAfter;
};

// A protocol client that spreads its calls over one or more servers in turn.
class ApiClient {
public:
    explicit ApiClient(std::vector<int> ports);

    ApiAnswer Call(const std::string& operation, const nlohmann::json& body, const std::string& ticket = "",
                   const httplib::Headers& extra = {});
    ApiAnswer Raw(const std::string& path, const std::string& body, const std::string& contentType,
                  const httplib::Headers& headers = {});
    httplib::Result Get(const std::string& path);

private:
    httplib::Client& Next();

    std::vector<std::unique_ptr<httplib::Client>> _clients;
    std::size_t _next = 0;
};

std::string ServerBinary();
std::string TemporaryDirectory();

} // namespace twinspot::server::test
