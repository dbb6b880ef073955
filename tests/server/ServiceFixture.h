/*
 * Runs the service inside the test process on a throwaway SQLite file, with a clock that starts at
 * a fixed time. Call sends one operation through the service's Handle and returns the raw
 * response, Data adds parsing and turns a status other than 200 into an exception, and Login is
 * built on Data. The service is handed both the pool and the clock, so the pool is opened before
 * it and closed after it.
 */
#pragma once

#include "service/Service.h"
#include "storage/ConnectionPool.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace twinspot::server::test {

// The service in-process on a fresh SQLite file with a manual clock: what the game's embedded backend runs.
struct InProcessService {
    // The folder name joins the process id with this object's address, so two fixtures alive at
    // once, in one process or in two, don't share a database file.
    explicit InProcessService(ServiceSettings settings = Defaults(), std::int64_t startMillis = 1767571200000)
        : Folder(std::filesystem::temp_directory_path() /
                 ("twinspot-service-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)))),
          Clock(startMillis) {
        std::filesystem::create_directories(Folder);
        Pool = ConnectionPool::Open({false, (Folder / "backend.db").string()}, 4);
        Backend = std::make_unique<Service>(*Pool, Clock, std::move(settings));
    }
    ~InProcessService() {
        // The service goes first because it was built on the pool, and the folder last because the
        // pool's database file lies in it.
        Backend.reset();
        Pool.reset();
        std::filesystem::remove_all(Folder);
    }

    // The rates and bursts are set to a billion so that tests calling in a tight loop don't run
    // into them. A test about the limits passes its own settings instead.
    static ServiceSettings Defaults() {
        ServiceSettings settings;
        settings.LoginsPerMinute = 1e9;
        settings.LoginBurst = 1e9;
        settings.CallsPerMinute = 1e9;
        settings.CallBurst = 1e9;
        settings.RivalCount = 0;
        settings.SigningKey = std::string(32, 'k');
        return settings;
    }

    Response Call(const std::string& operation, const std::string& body, const std::string& ticket = "") {
        Request request;
        request.Operation = operation;
        request.Body = body;
        request.Authorization = ticket;
        request.ClientAddress = "127.0.0.1";
        return Backend->Handle(request);
    }

    nlohmann::json Data(const std::string& operation, const nlohmann::json& body, const std::string& ticket = "") {
        const auto response = Call(operation, body.dump(), ticket);
        // The body is parsed before the status is looked at, so a reply that isn't JSON throws the
        // parser's own exception and not the "failed" one below.
        auto parsed = nlohmann::json::parse(response.Body);
        if (response.HttpStatus != 200) {
            throw std::runtime_error(operation + " failed: " + response.Body);
        }
        return parsed["data"];
    }

    // Logs a new player in; answers its ticket and id.
    std::pair<std::string, std::string> Login(const std::string& customId) {
        const auto data = Data("LoginWithCustomID", {{"TitleId", "TWINSPOT"}, {"CustomId", customId}, {"CreateAccount", true}});
        return {data["SessionTicket"], data["PlayFabId"]};
    }

    std::filesystem::path Folder;
    ManualServerClock Clock;
    std::unique_ptr<ConnectionPool> Pool;
    std::unique_ptr<Service> Backend;
};

} // namespace twinspot::server::test
