// Leaderboard latency and update throughput at 1,000,000 players in one version, over loopback HTTP, on SQLite.
// Each benchmark reports the median and the 99th percentile of its calls in microseconds.
#include "http/HttpFront.h"
#include "service/Service.h"
#include "storage/ConnectionPool.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

namespace twinspot::server {
namespace {

constexpr std::int64_t PLAYERS = 1'000'000;

class BenchServer {
public:
    BenchServer() : _folder(std::filesystem::temp_directory_path() / "twinspot-bench-server") {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _pool = ConnectionPool::Open({false, (_folder / "bench.db").string()}, 24);
        ServiceSettings settings;
        settings.RivalCount = 0;
        settings.LoginsPerMinute = settings.LoginBurst = 1e12;
        settings.CallsPerMinute = settings.CallBurst = 1e12;
        settings.MaxStatisticPerHour = 1'000'000'000'000LL;
        settings.ConnectionLimit = 24;
        _service = std::make_unique<Service>(*_pool, _clock, settings);
        Seed();
        _front = std::make_unique<HttpFront>(*_service, "", settings.MaxBodyBytes, false);
        _port = _front->Bind("127.0.0.1", 0);
        _thread = std::thread([this] { _front->Serve(); });
        while (!httplib::Client("127.0.0.1", _port).Get("/healthz")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~BenchServer() {
        _front->Stop();
        _thread.join();
        _front.reset();
        _service.reset();
        _pool.reset();
        std::filesystem::remove_all(_folder);
    }

    int Port() const { return _port; }
    std::string PlayFabId(std::int64_t index) const { return Service::PlayFabIdOf(index + 1); }

private:
    void Seed() {
        auto db = _pool->Acquire();
        SqlTransaction transaction(*db);
        std::mt19937_64 random(1);
        for (std::int64_t i = 1; i <= PLAYERS; ++i) {
            db->Execute("INSERT INTO players (id, created, display_name, display_name_key) VALUES (?, 0, ?, ?)",
                        {i, "p" + std::to_string(i), "p" + std::to_string(i)});
            db->Execute("INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                        "VALUES (1, 0, ?, ?, ?)",
                        {i, static_cast<std::int64_t>(random() % 50000), i});
        }
        db->Execute("INSERT INTO statistic_versions (statistic_id, version, last_seq) VALUES (1, 0, ?) "
                    "ON CONFLICT (statistic_id, version) DO UPDATE SET last_seq = excluded.last_seq",
                    {PLAYERS});
        transaction.Commit();
    }

    std::filesystem::path _folder;
    SystemServerClock _clock;
    std::unique_ptr<ConnectionPool> _pool;
    std::unique_ptr<Service> _service;
    std::unique_ptr<HttpFront> _front;
    std::thread _thread;
    int _port = 0;
};

BenchServer& Server() {
    static BenchServer server;
    return server;
}

std::string Login(httplib::Client& client, const std::string& id) {
    const auto result = client.Post("/Client/LoginWithCustomID",
                                    R"({"TitleId":"TWINSPOT","CustomId":")" + id + R"(","CreateAccount":true})",
                                    "application/json");
    return nlohmann::json::parse(result->body)["data"]["SessionTicket"];
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void TimedCalls(benchmark::State& state, const std::string& operation,
                const std::function<std::string(std::mt19937_64&)>& body) {
    httplib::Client client("127.0.0.1", Server().Port());
    client.set_keep_alive(true);
    // The first read of the version builds its rank board from storage.
    client.set_read_timeout(300, 0);
    const httplib::Headers headers = {{"X-Authorization", Login(client, "bench-" + std::to_string(state.thread_index()))}};
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) + 1);
    std::vector<double> micros;
    std::mt19937_64 warmRandom(99);
    client.Post("/Client/" + operation, headers, body(warmRandom), "application/json");
    for (auto _ : state) {
        const auto text = body(random);
        const auto start = std::chrono::steady_clock::now();
        const auto result = client.Post("/Client/" + operation, headers, text, "application/json");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!result || result->status != 200) {
            state.SkipWithError("a call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ReportPercentiles(state, micros);
}

void BM_AroundPlayer50(benchmark::State& state) {
    TimedCalls(state, "GetLeaderboardAroundPlayer", [](std::mt19937_64& random) {
        return R"({"StatisticName":"Tournament","MaxResultsCount":50,"PlayFabId":")" +
               Server().PlayFabId(static_cast<std::int64_t>(random() % PLAYERS)) + "\"}";
    });
}

void BM_Top50(benchmark::State& state) {
    TimedCalls(state, "GetLeaderboard", [](std::mt19937_64& random) {
        return R"({"StatisticName":"Tournament","MaxResultsCount":50,"StartPosition":)" +
               std::to_string(random() % PLAYERS) + "}";
    });
}

void BM_UpdateStatistic(benchmark::State& state) {
    TimedCalls(state, "UpdatePlayerStatistics", [](std::mt19937_64& random) {
        return R"({"Statistics":[{"StatisticName":"Tournament","Value":)" + std::to_string(1 + random() % 100) + "}]}";
    });
}

BENCHMARK(BM_AroundPlayer50)->Iterations(20000)->UseRealTime();
BENCHMARK(BM_Top50)->Iterations(20000)->UseRealTime();
BENCHMARK(BM_UpdateStatistic)->Iterations(20000)->UseRealTime()->Threads(1);
BENCHMARK(BM_UpdateStatistic)->Iterations(2000)->UseRealTime()->Threads(16);

} // namespace
} // namespace twinspot::server

BENCHMARK_MAIN();
