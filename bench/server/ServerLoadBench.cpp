// The built twinspot-server binary under load over loopback HTTP, next to redis-server in the same run, with
// 1,000,000 players in one statistic version: around-player (50 entries) and top-50 latency of one client, and
// statistic updates of 16 clients spread over 20,000 players; on SQLite (one process) and PostgreSQL (one and two
// processes on one database). The players are seeded through the storage layer (one set-based INSERT), the
// 20,000 updating players sign in over HTTP. Each figure is the median of three runs. Storage is durable as shipped:
// SQLite in WAL mode with synchronous=NORMAL (an acknowledged update survives the server's crash), PostgreSQL with
// fsync and synchronous_commit on. Without TWINSPOT_POSTGRES the program re-runs itself under
// server/scripts/with_postgres.sh so that PostgreSQL is part of the same run.
#include "HttpConnection.h"
#include "RedisConnection.h"
#include "service/Service.h"
#include "storage/ConnectionPool.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace twinspot::server::bench {
namespace {

// Defaults of one benchmark run. The command line in main can change Players, Calls,
// UpdatesPerClient and Runs; UpdateClients and UpdatePlayers keep the values given here. Calls and
// Runs must be at least 1, because the percentile and the median index into the collected samples.
struct Figures {
    std::int64_t Players = 1'000'000;
    int Calls = 10'000;
    int UpdateClients = 16;
    int UpdatesPerClient = 1'500;
    std::int64_t UpdatePlayers = 20'000;
    int Runs = 3;
};

// Bounds the seeded values in SQLite, PostgreSQL and Redis alike, so that the boards have
// comparable ties and spread.
constexpr std::int64_t MAX_VALUE = 50'000;
// Size of the Redis ranges. It has to agree with the MaxResultsCount of 50 written into the server
// requests in MeasureServer, or the two sides would return answers of different length.
constexpr int ENTRIES = 50;

using Clock = std::chrono::steady_clock;

// Threads that report their first failure to the thread that joins them, so that a failed call ends the run
// cleanly (servers stopped, folders removed) rather than terminating the program.
class ThreadGroup {
public:
    template <typename F>
    void Start(F body) {
        // The thread owns its copy of the body, so the caller's callable may go out of scope. The
        // lambda is mutable because a const copy could not call a body that changes its own state.
        _threads.emplace_back([this, body = std::move(body)]() mutable {
            try {
                body();
            } catch (const std::exception& error) {
                const std::lock_guard lock(_mutex);
                // Only the first message is kept; later failures are often consequences of it.
                if (_error.empty()) {
                    _error = error.what();
                }
            }
        });
    }
    // Waits for every thread before it throws, so no thread still uses the caller's locals when
    // the exception unwinds them. After the joins _error can be read without the lock.
    void Join() {
        for (auto& thread : _threads) {
            thread.join();
        }
        // Cleared before the throw, since a thread that was joined cannot be joined again.
        _threads.clear();
        if (!_error.empty()) {
            throw std::runtime_error(_error);
        }
    }

private:
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::string _error;
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes its own copy to sort and returns one measured sample without interpolation. With 10,000
// values and a fraction of 0.99 the index is 9,900, which leaves 99 samples above it. The std::min
// keeps a fraction of 1 inside the vector. The values must not be empty, because size() - 1 would
// wrap around.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

// Three values give index 1, the middle one; an even count gives the upper of the two middle
// values, for example index 2 of four. The values must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Returns an empty text when the command cannot be started, so the load lines of the report are
// informative only and never stop a run.
std::string Uptime() {
    std::string text;
    if (FILE* pipe = popen("uptime", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            text += line;
        }
        pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// A child process of the built server, on a port it picks itself.
class ServerChild {
public:
    // Starts the server and returns once it has announced its port, so a constructed object can be
    // connected to at once. The announcement travels through a pipe that replaces the child's
    // standard output.
    explicit ServerChild(const std::string& database) {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        // Port 0 lets the system choose a free port, so several servers can run side by side. The
        // per-minute limits are set far above what the benchmark sends, so that they do not cap
        // the measured rates.
        std::vector<std::string> args = {TWINSPOT_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", database,
                                         "--rivals", "0", "--threads", "16", "--logins-per-minute", "100000000",
                                         "--calls-per-minute", "100000000", "--quiet"};
        _pid = fork();
        if (_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (auto& arg : args) {
                argv.push_back(arg.data());
            }
            // execv needs a null pointer as the end of the argument list.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit leaves without running the exit handlers or
            // flushing the stdio buffers that the child inherited from the benchmark, which would
            // print pending text twice.
            _exit(127);
        }
        // The parent must drop its write end; otherwise the read below would never see the end of
        // the pipe if the child exits without printing a line.
        close(fds[1]);
        std::string line;
        char c = 0;
        // Blocks until a full line or the end of the pipe. Reading single bytes stops exactly at
        // the line break.
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        close(fds[0]);
        if (!line.starts_with("listening on ")) {
            throw std::runtime_error("twinspot-server did not start: " + line);
        }
        // The port is what follows the last colon: a line ending in ":43210" gives 43210.
        _port = std::atoi(line.c_str() + line.rfind(':') + 1);
    }
    // Waits for the exit after asking for it, so the process no longer uses the database when the
    // caller goes on, for example to delete the SQLite folder.
    ~ServerChild() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;
    int Port() const { return _port; }

private:
    int _pid = -1;
    int _port = 0;
};

// Creates the schema and the statistic through the service, then PLAYERS players with values in one statement.
void Seed(const DatabaseAddress& address, std::int64_t players) {
    auto pool = ConnectionPool::Open(address, 2);
    SystemServerClock clock;
    ServiceSettings settings;
    settings.RivalCount = 0;
    { Service service(*pool, clock, settings); }
    auto db = pool->Acquire();
    std::int64_t statistic = 0;
    std::int64_t version = 0;
    // The ids are read back because the scripts below need them as text inside the SQL.
    db->Query("SELECT id, version FROM statistics WHERE name = 'Tournament'", {}, [&](const SqlRow& row) {
        statistic = row.Integer(0);
        version = row.Integer(1);
    });
    const auto count = std::to_string(players);
    const auto where = std::to_string(statistic) + ", " + std::to_string(version);
    // Both branches write the same data: players 1 to count, each with one random value and its
    // own number as reached_seq. The ids are set explicitly, so the database must not hold players
    // with these ids yet.
    if (address.Postgres) {
        db->ExecuteScript("INSERT INTO players (id, created, display_name, display_name_key) "
                          "SELECT g, 0, 'p' || g, 'p' || g FROM generate_series(1, " +
                          count + ") g;"
                                  "INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                                  "SELECT " +
                          where + ", g, (random() * " + std::to_string(MAX_VALUE) + ")::bigint, g "
                                                                                    "FROM generate_series(1, " +
                          count + ") g; ANALYZE;");
    } else {
        // The recursive query counts from 1 and adds a row while i is below count, so a count of 3
        // gives 1, 2 and 3. A WITH clause belongs to one statement, hence its repetition for the
        // second INSERT. The checkpoint at the end moves the seeded rows from the write-ahead log
        // into the database file and empties the log, so the measurement does not start with a
        // huge one.
        db->ExecuteScript("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " + count +
                          ") INSERT INTO players (id, created, display_name, display_name_key) "
                          "SELECT i, 0, 'p' || i, 'p' || i FROM g;"
                          "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < " +
                          count +
                          ") INSERT INTO statistic_values (statistic_id, version, player_id, value, reached_seq) "
                          "SELECT " +
                          where + ", i, abs(random()) % " + std::to_string(MAX_VALUE) + ", i FROM g;"
                                                                                        "PRAGMA wal_checkpoint(TRUNCATE);");
    }
    // The seeded rows used the sequence numbers 1 to players, so last_seq is set to the highest of
    // them. The upsert works whether or not a row for this version exists already.
    db->Execute("INSERT INTO statistic_versions (statistic_id, version, last_seq) VALUES (?, ?, ?) "
                "ON CONFLICT (statistic_id, version) DO UPDATE SET last_seq = excluded.last_seq",
                {statistic, version, players});
}

// A redis-server child on a free loopback port with the same players in one sorted set.
class RedisChild {
public:
    explicit RedisChild(std::int64_t players) {
        // Picks a port from 30000 to 49999.
        _port = 30000 + static_cast<int>(std::random_device{}() % 20000);
        _pid = fork();
        if (_pid == 0) {
            const auto port = std::to_string(_port);
            // The empty save rule and appendonly no switch off both forms of Redis persistence, so
            // its figures are those of a store in memory only. The last argument is cast because a
            // variadic call needs a real null pointer there.
            execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                   "--appendonly", "no", "--loglevel", "warning", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::unique_ptr<RedisConnection> connection;
        // Redis needs a moment before it accepts connections, so a refused one is tried again
        // after 50 ms, for about 5 seconds at most.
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
        // The fixed seed gives the same scores in every run of the program.
        std::mt19937_64 random(1);
        // Sends up to 1,000 players per ZADD to save round trips; 2,500 players would go out as
        // 1,000, 1,000 and 500. Within a command each score stands before its member.
        for (std::int64_t first = 1; first <= players; first += 1000) {
            std::vector<std::string> add = {"ZADD", "tournament"};
            for (std::int64_t i = first; i < first + 1000 && i <= players; ++i) {
                add.push_back(std::to_string(random() % MAX_VALUE));
                add.push_back(std::to_string(i));
            }
            connection->Command(add);
        }
    }
    // The wait also collects the exit status, so no zombie process remains.
    ~RedisChild() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    int Port() const { return _port; }

private:
    int _pid = -1;
    int _port = 0;
};

// Latencies are in microseconds. UpdatesTwoProcesses stays 0 where no second process was measured.
struct Result {
    double AroundP99 = 0;
    double TopP99 = 0;
    double UpdatesPerSecond = 0;
    double UpdatesTwoProcesses = 0;
};

// One client's latencies over `calls` calls.
std::vector<double> Latencies(int calls, const std::function<void(std::mt19937_64&)>& call) {
    // The same seed for each series makes the server and Redis look up the same sequence of player
    // numbers, and repeats it in each run.
    std::mt19937_64 random(11);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        call(random);
        micros.push_back(Micros(Clock::now() - start));
    }
    return micros;
}

// Calls per second of `clients` threads doing `perClient` calls each; `make(i)` gives thread i its call.
double Rate(int clients, int perClient,
            const std::function<std::function<void(std::mt19937_64&)>(int)>& make) {
    // The calls are made before any thread starts, so opening connections is not part of the
    // measured time.
    std::vector<std::function<void(std::mt19937_64&)>> calls;
    for (int i = 0; i < clients; ++i) {
        calls.push_back(make(i));
    }
    // A start gate: each thread reports itself ready and then spins until go is set, so the clock
    // does not include thread creation.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    ThreadGroup threads;
    for (int i = 0; i < clients; ++i) {
        threads.Start([&, i] {
            // Each thread gets its own seed, 1 for thread 0 and 7,920 for thread 1, so that the
            // clients do not send identical sequences.
            std::mt19937_64 random(static_cast<std::uint64_t>(i) * 7919 + 1);
            ++ready;
            while (!go) {
                std::this_thread::yield();
            }
            for (int n = 0; n < perClient; ++n) {
                calls[static_cast<std::size_t>(i)](random);
            }
        });
    }
    while (ready < clients) {
        std::this_thread::yield();
    }
    const auto start = Clock::now();
    go = true;
    // Rethrows a failed call, so a rate is only returned when all calls succeeded.
    threads.Join();
    // With the defaults 16 times 1,500 is 24,000 calls; finished in 2 seconds they give 12,000 per
    // second. The slowest thread decides the time. The product is an int and must fit in one.
    return clients * perClient / std::chrono::duration<double>(Clock::now() - start).count();
}

// Throws with the answer's text, so that a failed call ends the run and is not counted as a fast
// one.
void Expect200(int status, const std::string& body) {
    if (status != 200) {
        throw std::runtime_error("a call failed: " + body);
    }
}

// The id is placed into the JSON without escaping, so it must not contain quotes or backslashes;
// the caller passes names like "load-17".
std::string Ticket(HttpConnection& connection, const std::string& customId) {
    std::string body;
    Expect200(connection.Post("/Client/LoginWithCustomID", "",
                              R"({"TitleId":"TWINSPOT","CreateAccount":true,"CustomId":")" + customId + "\"}", body),
              body);
    return nlohmann::json::parse(body)["data"]["SessionTicket"];
}

// Expects a seeded database. The order matters: the tickets are needed by all later requests, and
// the boards must be built before latencies are taken.
Result MeasureServer(const std::string& database, bool postgres, const Figures& figures) {
    Result result;
    std::vector<std::unique_ptr<ServerChild>> servers;
    servers.push_back(std::make_unique<ServerChild>(database));
    if (postgres) {
        // The second process runs from the start but receives no load until the two-process
        // updates.
        servers.push_back(std::make_unique<ServerChild>(database));
    }
    // Sign in the updating players over HTTP, four clients at a time; the first read builds the rank board.
    std::vector<std::string> tickets(static_cast<std::size_t>(figures.UpdatePlayers));
    {
        ThreadGroup loggers;
        for (int t = 0; t < 4; ++t) {
            loggers.Start([&, t] {
                HttpConnection connection(servers[0]->Port());
                // Thread t takes the indices t, t + 4, t + 8 and so on. No two threads write the
                // same element and the vector does not grow, so it needs no lock.
                for (std::size_t i = static_cast<std::size_t>(t); i < tickets.size(); i += 4) {
                    tickets[i] = Ticket(connection, "load-" + std::to_string(i));
                }
            });
        }
        loggers.Join();
    }
    // Each process is read once, so that the cost of building its board does not fall into the
    // measured calls. The tickets came from the first server, so the second has to accept them
    // through the shared database.
    for (const auto& server : servers) {
        HttpConnection warm(server->Port());
        std::string body;
        const auto start = Clock::now();
        Expect200(warm.Post("/Client/GetLeaderboard", tickets[0], R"({"StatisticName":"Tournament","StartPosition":0})", body),
                  body);
        std::printf("  rank board built from storage in %.1f s\n", std::chrono::duration<double>(Clock::now() - start).count());
    }
    HttpConnection reader(servers[0]->Port());
    std::vector<double> around;
    std::vector<double> top;
    std::vector<double> updates;
    std::vector<double> updatesTwo;
    for (int run = 0; run < figures.Runs; ++run) {
        std::string body;
        around.push_back(Percentile(Latencies(figures.Calls, [&](std::mt19937_64& random) {
                                        // Draws from 1 to Players, the ids written by Seed.
                                        const auto player = Service::PlayFabIdOf(1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(figures.Players)));
                                        Expect200(reader.Post("/Client/GetLeaderboardAroundPlayer", tickets[0],
                                                              R"({"StatisticName":"Tournament","MaxResultsCount":50,"PlayFabId":")" + player + "\"}", body),
                                                  body);
                                    }),
                                    0.99));
        top.push_back(Percentile(Latencies(figures.Calls, [&](std::mt19937_64&) {
                                     Expect200(reader.Post("/Client/GetLeaderboard", tickets[0],
                                                           R"({"StatisticName":"Tournament","MaxResultsCount":50,"StartPosition":0})", body),
                                               body);
                                 }),
                                 0.99));
        // Measures one update rate with the clients spread over the first `processes` servers, on
        // connections opened anew for it.
        const auto updateRate = [&](std::size_t processes) {
            std::vector<std::unique_ptr<HttpConnection>> connections;
            for (int i = 0; i < figures.UpdateClients; ++i) {
                // With two processes the even clients go to the first server and the odd ones to
                // the second, 8 each of 16.
                connections.push_back(std::make_unique<HttpConnection>(servers[static_cast<std::size_t>(i) % processes]->Port()));
            }
            return Rate(figures.UpdateClients, figures.UpdatesPerClient, [&](int i) {
                // The index is captured by value because the parameter i is gone when the thread
                // calls this. Everything else is referenced and outlives the threads, since Rate
                // joins them before it returns.
                return [&, i](std::mt19937_64& random) {
                    std::string answer;
                    // The player is drawn per call and not tied to the client, so two clients can
                    // update the same player at the same time.
                    const auto& ticket = tickets[random() % tickets.size()];
                    Expect200(connections[static_cast<std::size_t>(i)]->Post(
                                  "/Client/UpdatePlayerStatistics", ticket,
                                  R"({"Statistics":[{"StatisticName":"Tournament","Value":)" +
                                      std::to_string(1 + random() % 100) + "}]}",
                                  answer),
                              answer);
                };
            });
        };
        updates.push_back(updateRate(1));
        if (postgres) {
            updatesTwo.push_back(updateRate(2));
        }
    }
    result.AroundP99 = Median(around);
    result.TopP99 = Median(top);
    result.UpdatesPerSecond = Median(updates);
    result.UpdatesTwoProcesses = postgres ? Median(updatesTwo) : 0;
    return result;
}

// Runs the same three measurements as MeasureServer. The Redis child lives only inside this
// function, so it takes no processor time from the servers measured afterwards.
Result MeasureRedis(const Figures& figures) {
    Result result;
    RedisChild redis(figures.Players);
    RedisConnection reader(redis.Port());
    std::vector<double> around;
    std::vector<double> top;
    std::vector<double> updates;
    for (int run = 0; run < figures.Runs; ++run) {
        around.push_back(Percentile(Latencies(figures.Calls, [&](std::mt19937_64& random) {
                                        // The rank first, then the entries around it: two round trips, as a server built on Redis needs.
                                        const auto member = std::to_string(1 + random() % static_cast<std::uint64_t>(figures.Players));
                                        // The rank counts from 0 at the highest score.
                                        const auto rank = reader.Command({"ZREVRANK", "tournament", member});
                                        // Centres the window and then pushes it inside the seeded
                                        // range. Rank 100 gives 76 to 125, with 24 entries above
                                        // the player and 25 below. Rank 10 would begin at -14 and
                                        // begins at 0; rank 999,990 of 1,000,000 begins at
                                        // 999,950, so 50 entries are still returned.
                                        const auto first = std::max<std::int64_t>(0, std::min(rank - (ENTRIES - 1) / 2, figures.Players - ENTRIES));
                                        // The end of ZREVRANGE is inclusive, hence the minus 1.
                                        reader.Command({"ZREVRANGE", "tournament", std::to_string(first), std::to_string(first + ENTRIES - 1), "WITHSCORES"});
                                    }),
                                    0.99));
        top.push_back(Percentile(Latencies(figures.Calls, [&](std::mt19937_64&) {
                                     reader.Command({"ZREVRANGE", "tournament", "0", std::to_string(ENTRIES - 1), "WITHSCORES"});
                                 }),
                                 0.99));
        std::vector<std::unique_ptr<RedisConnection>> connections;
        for (int i = 0; i < figures.UpdateClients; ++i) {
            connections.push_back(std::make_unique<RedisConnection>(redis.Port()));
        }
        updates.push_back(Rate(figures.UpdateClients, figures.UpdatesPerClient, [&](int i) {
            return [&, i](std::mt19937_64& random) {
                // ZINCRBY creates a member that is missing, so the "u" names join the set during
                // the first run, beside the seeded members whose names are plain numbers.
                connections[static_cast<std::size_t>(i)]->Command(
                    {"ZINCRBY", "tournament", std::to_string(1 + random() % 100),
                     "u" + std::to_string(random() % static_cast<std::uint64_t>(figures.UpdatePlayers))});
            };
        }));
    }
    result.AroundP99 = Median(around);
    result.TopP99 = Median(top);
    result.UpdatesPerSecond = Median(updates);
    return result;
}

std::string TemporaryFolder() {
    std::string pattern = "/tmp/twinspot-load-XXXXXX";
    // mkdtemp replaces the X characters inside the string itself, so the pattern holds the real
    // path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// Each figure is followed by its ratio to Redis. For latencies a ratio above 1 is slower than
// Redis, for updates it is faster: 200 µs against 100 µs prints 2.00×. The two-process rate is
// compared with the same Redis rate as the one-process rate.
void Print(const char* name, const Result& result, const Result& redis, bool twoProcesses) {
    std::printf("| %-10s | %8.0f µs (%.2f×) | %8.0f µs (%.2f×) | %7.0f/s (%.2f×)", name, result.AroundP99,
                result.AroundP99 / redis.AroundP99, result.TopP99, result.TopP99 / redis.TopP99, result.UpdatesPerSecond,
                result.UpdatesPerSecond / redis.UpdatesPerSecond);
    if (twoProcesses) {
        std::printf(" | %7.0f/s (%.2f×)", result.UpdatesTwoProcesses, result.UpdatesTwoProcesses / redis.UpdatesPerSecond);
    } else {
        // Fills the column, so that each row has the same number of cells.
        std::printf(" | %17s", "-");
    }
    std::printf(" |\n");
    std::fflush(stdout);
}

int Run(const Figures& figures) {
    std::printf("load at start: %s\n", Uptime().c_str());
    std::fflush(stdout);
    const auto folder = TemporaryFolder();
    // Used as a scope guard: it does not own memory, its deleter removes the folder when Run ends,
    // also through an exception. The folder string is declared first and so outlives it. After a
    // normal run the folder is already gone, and remove_all accepts that.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removeFolder(
        &folder, [](const std::string* path) { std::filesystem::remove_all(*path); });
    std::printf("Redis...\n");
    std::fflush(stdout);
    // Redis comes first because its result is the base of the ratios in the other rows.
    const auto redis = MeasureRedis(figures);
    Print("Redis", redis, redis, false);
    std::printf("SQLite: seeding %lld players...\n", static_cast<long long>(figures.Players));
    std::fflush(stdout);
    const auto sqlitePath = folder + "/load.db";
    // The storage layer takes the plain path, while the server is given the same path with a
    // "sqlite:" prefix. Seed has returned before a server opens the file.
    Seed({false, sqlitePath}, figures.Players);
    const auto sqlite = MeasureServer("sqlite:" + sqlitePath, false, figures);
    Print("SQLite", sqlite, redis, false);
    // The SQLite files go before PostgreSQL fills its own.
    std::filesystem::remove_all(folder);
    std::optional<Result> postgres;
    // Without the variable this part is skipped and the table has no PostgreSQL row.
    if (const char* conninfo = std::getenv("TWINSPOT_POSTGRES")) {
        std::printf("PostgreSQL: seeding %lld players...\n", static_cast<long long>(figures.Players));
        std::fflush(stdout);
        Seed({true, conninfo}, figures.Players);
        postgres = MeasureServer(std::string("postgres:") + conninfo, true, figures);
        Print("PostgreSQL", *postgres, redis, true);
    }
    std::printf("load at end: %s\n\n", Uptime().c_str());
    std::printf("%lld players; p99 of %d calls of one client; updates of %d clients over %lld players; medians of %d "
                "runs; ratios to Redis\n\n",
                static_cast<long long>(figures.Players), figures.Calls, figures.UpdateClients,
                static_cast<long long>(figures.UpdatePlayers), figures.Runs);
    std::printf("| storage    | around-player 50, p99 | top 50, p99          | updates/s, one process | updates/s, two processes |\n");
    std::printf("|---|---|---|---|---|\n");
    // The rows were already printed as each back end finished; here they are repeated together
    // under one heading.
    Print("SQLite", sqlite, redis, false);
    if (postgres) {
        Print("PostgreSQL", *postgres, redis, true);
    }
    Print("Redis", redis, redis, false);
    return 0;
}

} // namespace
} // namespace twinspot::server::bench

int main(int argc, char** argv) {
    // The second variable, set just before the restart, also stops the restarted program from
    // restarting itself again if the script leaves TWINSPOT_POSTGRES unset.
    if (std::getenv("TWINSPOT_POSTGRES") == nullptr && std::getenv("TWINSPOT_BENCH_NO_POSTGRES") == nullptr) {
        // Run again inside a throwaway PostgreSQL cluster with durable commits, so that both back ends are measured
        // in one run.
        setenv("TWINSPOT_BENCH_NO_POSTGRES", "1", 1);
        setenv("TWINSPOT_PG_DURABLE", "1", 1);
        // The script receives this program and its original arguments as its own arguments.
        std::vector<char*> args = {const_cast<char*>(TWINSPOT_WITH_POSTGRES), argv[0]};
        for (int i = 1; i < argc; ++i) {
            args.push_back(argv[i]);
        }
        args.push_back(nullptr);
        // On success this does not return, as the script takes over the process. On failure the
        // program continues without PostgreSQL.
        execv(TWINSPOT_WITH_POSTGRES, args.data());
        std::perror("cannot start with_postgres.sh; measuring SQLite and Redis only");
    }
    twinspot::server::bench::Figures figures;
    // Options are read as pairs of flag and value. An unknown flag is skipped together with its
    // value, and a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const auto value = std::atoll(argv[i + 1]);
        if (flag == "--players") {
            figures.Players = value;
        } else if (flag == "--calls") {
            figures.Calls = static_cast<int>(value);
        } else if (flag == "--updates-per-client") {
            figures.UpdatesPerClient = static_cast<int>(value);
        } else if (flag == "--runs") {
            figures.Runs = static_cast<int>(value);
        }
    }
    // Catching here guarantees that the stack is unwound, so the destructors stop the child
    // processes and remove the folder before the program reports the error.
    try {
        return twinspot::server::bench::Run(figures);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_server_load: %s\n", error.what());
        return 1;
    }
}
