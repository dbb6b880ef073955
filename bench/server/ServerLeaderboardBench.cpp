// twinspot-server at 1,000,000 players in one statistic version, over loopback HTTP through the real front:
// GetLeaderboardAroundPlayer (50 entries, exact positions), GetLeaderboard (50 entries) and UpdatePlayerStatistics
// with 1 and 16 clients, on SQLite and on PostgreSQL, each next to the equivalent Redis sorted-set commands
// (ZREVRANK + ZREVRANGE of 50; ZINCRBY) on a redis-server started for the run. Latency counters are in
// microseconds. Without TWINSPOT_POSTGRES the program re-runs itself under server/scripts/with_postgres.sh so that
// PostgreSQL is part of the same run.
#include "RedisConnection.h"
#include "http/HttpFront.h"
#include "service/Service.h"
#include "storage/ConnectionPool.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace twinspot::server::bench {
namespace {

// Players are numbered 1 to PLAYERS in every store, and the random picks below stay in that range,
// so they hit a seeded player.
constexpr std::int64_t PLAYERS = 1'000'000;
// Far fewer values than players makes ties common: about 1,000,000 / 50,000 = 20 players share
// each value.
constexpr std::int64_t MAX_VALUE = 50'000;
// Only the Redis commands use this constant. The HTTP request bodies spell out the same 50 as
// text, so the two have to change together.
constexpr int ENTRIES = 50;

std::string TemporaryFolder() {
    std::string pattern = "/tmp/twinspot-bench-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs the string's own writable buffer,
    // and the pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// One service with its HTTP front on a loopback port, its database holding PLAYERS players with values.
class BenchServer {
public:
    // A SQLite database lives in the server's temporary folder and goes with it.
    explicit BenchServer(DatabaseAddress address) : _folder(TemporaryFolder()) {
        if (!address.Postgres) {
            address.Target = _folder + "/bench.db";
        }
        _pool = ConnectionPool::Open(address, 40);
        ServiceSettings settings;
        settings.RivalCount = 0;
        // The rates and the hourly cap are set far beyond what a run can reach, so that limiting
        // does not end up in the measured latencies.
        settings.LoginsPerMinute = settings.LoginBurst = 1e12;
        settings.CallsPerMinute = settings.CallBurst = 1e12;
        settings.MaxStatisticPerHour = 1'000'000'000'000LL;
        settings.ConnectionLimit = 40;
        _service = std::make_unique<Service>(*_pool, _clock, settings);
        // Seeding comes before the front serves and before Warm, so that the first leaderboard
        // read already finds all the players.
        Seed(address.Postgres);
        _front = std::make_unique<HttpFront>(*_service, "", settings.MaxBodyBytes, false);
        // Port 0 leaves the choice of a free port to the system, and the port Bind answers is the
        // one clients connect to. It is stored before the serving thread starts.
        _port = _front->Bind("127.0.0.1", 0);
        _thread = std::thread([this] { _front->Serve(); });
        // Has to come last, since it calls the server over HTTP and needs the thread above to
        // answer.
        Warm();
    }
    ~BenchServer() {
        // The order matters: the thread runs Serve on _front, so it is stopped and joined before
        // the front is destroyed. The service goes before the pool it was built on, and the folder
        // goes last because the SQLite file lies in it.
        _front->Stop();
        _thread.join();
        _front.reset();
        _service.reset();
        _pool.reset();
        std::filesystem::remove_all(_folder);
    }

    int Port() const { return _port; }
    double RebuildSeconds() const { return _rebuildSeconds; }
    Service& Backend() { return *_service; }

private:
    // Fills the tables with direct SQL instead of a million service calls. Player i gets a random
    // value and reached_seq i, so the sequence numbers are distinct and run from 1 to PLAYERS.
    void Seed(bool postgres) {
        auto db = _pool->Acquire();
        const auto count = std::to_string(PLAYERS);
        if (postgres) {
            // generate_series yields the player numbers. ANALYZE afterwards refreshes the
            // planner's statistics, which would otherwise not reflect the bulk insert.
            db->ExecuteScript("INSERT INTO players (id, created, display_name, display_name_key) "
                              "SELECT g, 0, 'p' || g, 'p' || g FROM generate_series(1, " +
                              count + ") g;"
                                      "INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                                      "SELECT 1, 0, g, (random() * " +
                              std::to_string(MAX_VALUE) + ")::bigint, g "
                                                          "FROM generate_series(1, " +
                              count + ") g; ANALYZE;");
        } else {
            // A recursive query counts from 1 to PLAYERS here. The closing checkpoint moves the
            // write-ahead log into the database file and truncates it, so the measured calls do
            // not start behind a log full of seed rows.
            db->ExecuteScript("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " + count +
                              ") INSERT INTO players (id, created, display_name, display_name_key) "
                              "SELECT i, 0, 'p' || i, 'p' || i FROM g;"
                              "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " +
                              count +
                              ") INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                              "SELECT 1, 0, i, abs(random()) % " +
                              std::to_string(MAX_VALUE) + ", i FROM g;"
                                                          "PRAGMA wal_checkpoint(TRUNCATE);");
        }
        // last_seq has to match the highest reached_seq seeded above, which is PLAYERS. The
        // conflict clause sets it even when the version's row already exists.
        db->Execute("INSERT INTO statistic_versions (statistic_id, version, last_seq) VALUES (1, 0, ?) "
                    "ON CONFLICT (statistic_id, version) DO UPDATE SET last_seq = excluded.last_seq",
                    {PLAYERS});
    }

    // The first read builds the version's rank board from storage; it is timed apart.
    void Warm() {
        httplib::Client client("127.0.0.1", _port);
        // Ten minutes, because the first read does its building inside the request and the client
        // must not give up on it.
        client.set_read_timeout(600, 0);
        const auto login = client.Post("/Client/LoginWithCustomID",
                                       R"({"TitleId":"TWINSPOT","CustomId":"warm","CreateAccount":true})",
                                       "application/json");
        const std::string ticket = nlohmann::json::parse(login->body)["data"]["SessionTicket"];
        // The clock starts after the login, so the rebuild time covers the leaderboard call alone.
        const auto start = std::chrono::steady_clock::now();
        client.Post("/Client/GetLeaderboard", {{"X-Authorization", ticket}},
                    R"({"StatisticName":"Tournament","StartPosition":0})", "application/json");
        _rebuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string _folder;
    SystemServerClock _clock;
    std::unique_ptr<ConnectionPool> _pool;
    std::unique_ptr<Service> _service;
    std::unique_ptr<HttpFront> _front;
    std::thread _thread;
    int _port = 0;
    // Set once by Warm and shown as the rebuild_s counter by HttpCalls.
    double _rebuildSeconds = 0;
};

// A redis-server child on a free loopback port with the same PLAYERS members in one sorted set.
class BenchRedis {
public:
    BenchRedis() {
        // Picks a port from 30000 to 49999.
        _port = 30000 + static_cast<int>(std::random_device{}() % 20000);
        _pid = fork();
        if (_pid == 0) {
            // Only the child runs this branch, and execlp replaces it with the server. The empty
            // save rule and disabled append-only file keep Redis from writing to disk during the
            // run.
            const auto port = std::to_string(_port);
            execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                   "--appendonly", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit ends the child without running the exit
            // handlers or flushing the stdio buffers it copied from the parent.
            _exit(127);
        }
        std::unique_ptr<RedisConnection> connection;
        // The connection's constructor throws as long as nothing listens, so it is tried up to 100
        // times with 50 ms between tries, about 5 seconds in all.
        for (int attempt = 0; attempt < 100 && !connection; ++attempt) {
            try {
                connection = std::make_unique<RedisConnection>(_port);
            } catch (const std::runtime_error&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (!connection) {
            throw std::runtime_error("redis-server did not start (install the Debian package redis-server)");
        }
        // The fixed seed gives the same scores on every run.
        std::mt19937_64 random(1);
        // Sends 1000 ZADD commands of 1000 members each instead of a million round trips. ZADD
        // expects the score before the member, hence the order of the two pushes.
        for (std::int64_t first = 1; first <= PLAYERS; first += 1000) {
            std::vector<std::string> add = {"ZADD", "tournament"};
            for (std::int64_t i = first; i < first + 1000 && i <= PLAYERS; ++i) {
                add.push_back(std::to_string(random() % MAX_VALUE));
                add.push_back(std::to_string(i));
            }
            connection->Command(add);
        }
    }
    ~BenchRedis() {
        // waitpid after the signal waits for the server to be gone and reaps it, so no zombie
        // process stays behind.
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    int Port() const { return _port; }

private:
    int _pid = -1;
    int _port = 0;
};

// Holds one server per back end for the whole run. main empties the map itself, so the servers
// stop at a chosen moment and not during static destruction.
std::map<std::string, std::unique_ptr<BenchServer>>& Servers() {
    static std::map<std::string, std::unique_ptr<BenchServer>> servers;
    return servers;
}

// Builds a back end's server on first use and shares it between benchmarks, since seeding is slow.
// Updates made by one benchmark therefore stay in place for those that follow.
BenchServer& ServerFor(const std::string& backend) {
    static std::mutex mutex;
    // Benchmark threads arrive here together. The first builds the server while the others wait on
    // the lock, and then they find the slot filled.
    const std::lock_guard lock(mutex);
    auto& slot = Servers()[backend];
    if (!slot) {
        // getenv cannot give null for postgres here, because Register adds that back end only when
        // the variable is set.
        const DatabaseAddress address =
            backend == "postgres" ? DatabaseAddress{true, std::getenv("TWINSPOT_POSTGRES")} : DatabaseAddress{false, ""};
        slot = std::make_unique<BenchServer>(address);
    }
    return *slot;
}

// The static starts Redis at the first call, once even with several threads, so a run that selects
// no Redis benchmark never starts it. It is stopped at program exit.
BenchRedis& Redis() {
    static BenchRedis redis;
    return redis;
}

// Sorts the caller's samples in place and picks percentiles by index: of 20,000 samples, p50 is
// element 10,000 and p99 is element 19,800. An empty list has no element to pick, hence the early
// return.
void ReportLatency(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    // Each thread reports its own percentiles; the counters show their average over the threads.
    state.counters["p50_us"] = benchmark::Counter(micros[micros.size() / 2], benchmark::Counter::kAvgThreads);
    state.counters["p99_us"] = benchmark::Counter(micros[micros.size() * 99 / 100], benchmark::Counter::kAvgThreads);
}

std::string RandomPlayer(std::mt19937_64& random) {
    return Service::PlayFabIdOf(1 + static_cast<std::int64_t>(random() % PLAYERS));
}

// Shared body of the HTTP benchmarks: each thread opens its own kept-alive client, logs in once
// and then sends what the body function makes. Connecting to the back end, seeding it and logging
// in all happen before the timed loop.
void HttpCalls(benchmark::State& state, const std::string& backend, const std::string& operation,
               const std::function<std::string(std::mt19937_64&)>& body) {
    auto& server = ServerFor(backend);
    httplib::Client client("127.0.0.1", server.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(60, 0);
    // The thread index goes into the CustomId, so that 16 threads log in as bench-0 to bench-15
    // and not as one account.
    const auto login = client.Post("/Client/LoginWithCustomID",
                                   R"({"TitleId":"TWINSPOT","CreateAccount":true,"CustomId":"bench-)" +
                                       std::to_string(state.thread_index()) + "\"}",
                                   "application/json");
    const httplib::Headers headers = {
        {"X-Authorization", nlohmann::json::parse(login->body)["data"]["SessionTicket"].get<std::string>()}};
    // Gives each thread its own repeatable sequence: the seeds are 1, 7920, 15839 and so on. The
    // Redis benchmarks use the same formula.
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) * 7919 + 1);
    std::vector<double> micros;
    for (auto _ : state) {
        // The request text is made before the clock starts, so that only the round trip is
        // measured.
        const auto text = body(random);
        const auto start = std::chrono::steady_clock::now();
        const auto result = client.Post("/Client/" + operation, headers, text, "application/json");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // The result is empty when no answer came at all, so it is tested before its status is
        // read.
        if (!result || result->status != 200) {
            state.SkipWithError(("a call failed: " + (result ? result->body : std::string("no answer"))).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    // Counters from several threads are summed by default. Each thread reports the same figure, so
    // averaging gives it back unchanged: 16 threads with 2 s show 2 and not 32.
    state.counters["rebuild_s"] = benchmark::Counter(server.RebuildSeconds(), benchmark::Counter::kAvgThreads);
    ReportLatency(state, micros);
}

// Redis counterpart of HttpCalls for commands known in advance. One sample covers the whole batch,
// and building the batch stays outside the clock.
void RedisCalls(benchmark::State& state, const std::function<std::vector<std::vector<std::string>>(std::mt19937_64&)>& commands) {
    RedisConnection connection(Redis().Port());
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) * 7919 + 1);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto batch = commands(random);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& command : batch) {
            // One round trip per command, as a server would need the rank before it can ask for the range.
            connection.Command(command);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}

void AroundPlayer(benchmark::State& state, const std::string& backend) {
    HttpCalls(state, backend, "GetLeaderboardAroundPlayer", [](std::mt19937_64& random) {
        return R"({"StatisticName":"Tournament","MaxResultsCount":50,"PlayFabId":")" + RandomPlayer(random) + "\"}";
    });
}

// The page starts at any position from 0 to 999,999, so this measures reads all over the board and
// not just its head.
void Top(benchmark::State& state, const std::string& backend) {
    HttpCalls(state, backend, "GetLeaderboard", [](std::mt19937_64& random) {
        return R"({"StatisticName":"Tournament","MaxResultsCount":50,"StartPosition":)" +
               std::to_string(random() % PLAYERS) + "}";
    });
}

// The body names no player; each thread sends its updates under its own session ticket, whereas
// RedisUpdate picks a random member each time.
void Update(benchmark::State& state, const std::string& backend) {
    HttpCalls(state, backend, "UpdatePlayerStatistics", [](std::mt19937_64& random) {
        return R"({"Statistics":[{"StatisticName":"Tournament","Value":)" + std::to_string(1 + random() % 100) + "}]}";
    });
}

// The same around-player call handed to the service directly: what the HTTP front adds is the difference.
void AroundPlayerDirect(benchmark::State& state, const std::string& backend) {
    // Uses the same server object as the HTTP benchmarks but calls Handle on the benchmark's
    // thread, with no socket in between. The login goes the same way, since the request has to
    // carry a ticket.
    auto& server = ServerFor(backend);
    Request login{"LoginWithCustomID", R"({"TitleId":"TWINSPOT","CreateAccount":true,"CustomId":"direct"})",
                  "application/json", "", false, "127.0.0.1"};
    const std::string ticket = nlohmann::json::parse(server.Backend().Handle(login).Body)["data"]["SessionTicket"];
    std::mt19937_64 random(5);
    std::vector<double> micros;
    for (auto _ : state) {
        Request request{"GetLeaderboardAroundPlayer",
                        R"({"StatisticName":"Tournament","MaxResultsCount":50,"PlayFabId":")" + RandomPlayer(random) +
                            "\"}",
                        "application/json", ticket, false, "127.0.0.1"};
        // Only Handle is inside the clock; the request was put together before it.
        const auto start = std::chrono::steady_clock::now();
        const auto response = server.Backend().Handle(request);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (response.HttpStatus != 200) {
            state.SkipWithError(response.Body.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}

void RedisAroundPlayer(benchmark::State& state) {
    // ZREVRANK, then the 50 entries around that rank with their scores.
    RedisConnection connection(Redis().Port());
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) * 7919 + 1);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto member = std::to_string(1 + random() % PLAYERS);
        const auto start = std::chrono::steady_clock::now();
        const auto rank = connection.Command({"ZREVRANK", "tournament", member});
        // Puts 24 entries before the player and keeps the window of 50 on the board. Ranks count
        // from 0: rank 500 reads 476 to 525, rank 3 would start at -21 and starts at 0, and rank
        // 999,999 starts at 999,950.
        const auto first = std::max<std::int64_t>(0, std::min(rank - (ENTRIES - 1) / 2, PLAYERS - ENTRIES));
        // The range depends on the rank just read, so the two commands cannot share one write, and
        // the sample holds both round trips.
        connection.Command({"ZREVRANGE", "tournament", std::to_string(first), std::to_string(first + ENTRIES - 1),
                            "WITHSCORES"});
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    ReportLatency(state, micros);
}

void RedisTop(benchmark::State& state) {
    RedisCalls(state, [](std::mt19937_64& random) {
        // A start near the end gives a short page: from 999,990 only 10 members remain, and
        // ZREVRANGE answers just those.
        const auto first = random() % PLAYERS;
        return std::vector<std::vector<std::string>>{{"ZREVRANGE", "tournament", std::to_string(first),
                                                      std::to_string(first + ENTRIES - 1), "WITHSCORES"}};
    });
}

void RedisUpdate(benchmark::State& state) {
    // The members 1 to PLAYERS all exist already, so ZINCRBY changes scores and the set keeps its
    // size.
    RedisCalls(state, [](std::mt19937_64& random) {
        return std::vector<std::vector<std::string>>{
            {"ZINCRBY", "tournament", std::to_string(1 + random() % 100), std::to_string(1 + random() % PLAYERS)}};
    });
}

// Only names the benchmarks; servers and Redis start when a benchmark first asks for them.
void Register() {
    std::vector<std::string> backends = {"sqlite"};
    if (std::getenv("TWINSPOT_POSTGRES") != nullptr) {
        backends.push_back("postgres");
    }
    for (const auto& backend : backends) {
        // The iteration count is fixed, so the percentiles rest on a known number of samples. Real
        // time is used because the work happens largely in other threads or processes, which the
        // calling thread's CPU time would leave out.
        benchmark::RegisterBenchmark(("AroundPlayer50/" + backend).c_str(), AroundPlayer, backend)
            ->Iterations(20000)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("AroundPlayer50Direct/" + backend).c_str(), AroundPlayerDirect, backend)
            ->Iterations(20000)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Top50/" + backend).c_str(), Top, backend)->Iterations(20000)->UseRealTime();
        benchmark::RegisterBenchmark(("Update/" + backend).c_str(), Update, backend)
            ->Iterations(20000)
            ->UseRealTime()
            ->Threads(1);
        // Shares its name with the single-client run above; the library appends the thread count,
        // which tells the two apart in the report.
        benchmark::RegisterBenchmark(("Update/" + backend).c_str(), Update, backend)
            ->Iterations(4000)
            ->UseRealTime()
            ->Threads(16);
    }
    benchmark::RegisterBenchmark("AroundPlayer50/redis", RedisAroundPlayer)->Iterations(20000)->UseRealTime();
    benchmark::RegisterBenchmark("Top50/redis", RedisTop)->Iterations(20000)->UseRealTime();
    benchmark::RegisterBenchmark("Update/redis", RedisUpdate)->Iterations(20000)->UseRealTime()->Threads(1);
    benchmark::RegisterBenchmark("Update/redis", RedisUpdate)->Iterations(4000)->UseRealTime()->Threads(16);
}

} // namespace
} // namespace twinspot::server::bench

int main(int argc, char** argv) {
    // The second variable is set before the restart and is inherited, so the new run does not
    // restart again even if it finds no PostgreSQL address. Setting it by hand measures without
    // PostgreSQL.
    if (std::getenv("TWINSPOT_POSTGRES") == nullptr && std::getenv("TWINSPOT_BENCH_NO_POSTGRES") == nullptr) {
        // Run again inside a throwaway PostgreSQL cluster, so that both back ends are measured in one run.
        setenv("TWINSPOT_BENCH_NO_POSTGRES", "1", 1);
        // The script gets this program and its arguments as its own: "bench --x" becomes the
        // script, bench, --x and the null that execv needs at the end. This happens before
        // Initialize, which removes the flags it knows from argv.
        std::vector<char*> args = {const_cast<char*>(TWINSPOT_WITH_POSTGRES), argv[0]};
        for (int i = 1; i < argc; ++i) {
            args.push_back(argv[i]);
        }
        args.push_back(nullptr);
        // Returns only on failure, so the lines below report the error and the run goes on in this
        // process.
        execv(TWINSPOT_WITH_POSTGRES, args.data());
        std::perror("cannot start with_postgres.sh; measuring SQLite and Redis only");
    }
    benchmark::Initialize(&argc, argv);
    twinspot::server::bench::Register();
    benchmark::RunSpecifiedBenchmarks();
    // Stops the servers and removes their folders while main is still running.
    twinspot::server::bench::Servers().clear();
    benchmark::Shutdown();
    return 0;
}
