// The catalogue's start-up budget: 2,000 picture descriptions read and filed by the pictures database in at
// most 1.5 times the time it takes just to read those files. The descriptions are the build's generated ones,
// copied under new ids until there are 2,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "assets/AssetsManager.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/io/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/pictures/PictureData.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot::bench {
namespace {

const std::filesystem::path CONTENT = TWINSPOT_BENCH_CONTENT;
constexpr int CATALOGUE_SIZE = 2000;

// A content folder holding Pictures/Jsons/Diff_1..Diff_2000.json, made once per run.
class Catalogue {
public:
    Catalogue() : _root(std::filesystem::temp_directory_path() / ("twinspot-catalogue-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_root);
        const auto jsons = _root / "content" / "Pictures" / "Jsons";
        std::filesystem::create_directories(jsons);
        std::filesystem::create_directories(_root / "data");
        std::vector<std::string> sources;
        for (const auto& entry : std::filesystem::directory_iterator(CONTENT / "Pictures" / "Jsons")) {
            std::string text;
            std::string error;
            if (AtomicFile::ReadAll(entry.path(), text, error)) {
                sources.push_back(std::move(text));
            }
        }
        for (int number = 1; number <= CATALOGUE_SIZE && !sources.empty(); ++number) {
            std::string text = sources[static_cast<std::size_t>(number - 1) % sources.size()];
            const std::string key = "\"Id\": \"";
            const auto start = text.find(key);
            if (start != std::string::npos) {
                const auto valueStart = start + key.size();
                text.replace(valueStart, text.find('"', valueStart) - valueStart, PictureIdForNumber(number));
            }
            std::ofstream(jsons / (PictureIdForNumber(number) + ".json"), std::ios::binary) << text;
        }
        _count = sources.empty() ? 0 : CATALOGUE_SIZE;
    }
    ~Catalogue() { std::filesystem::remove_all(_root); }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    std::filesystem::path Content() const { return _root / "content"; }
    std::filesystem::path Data() const { return _root / "data"; }
    int Count() const { return _count; }

private:
    std::filesystem::path _root;
    int _count = 0;
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// The anchor: every description of the catalogue read into memory, nothing else.
void BM_ReadTheCatalogue(benchmark::State& state) {
    const Catalogue& catalogue = TheCatalogue();
    if (catalogue.Count() == 0) {
        state.SkipWithError("the build's content folder holds no picture descriptions");
        return;
    }
    for (auto _ : state) {
        for (const auto& entry : std::filesystem::directory_iterator(catalogue.Content() / "Pictures" / "Jsons")) {
            std::string text;
            std::string error;
            AtomicFile::ReadAll(entry.path(), text, error);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["pictures"] = catalogue.Count();
}
BENCHMARK(BM_ReadTheCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pictures database with the services it runs on, over the catalogue's folders. Made and torn down
// outside the timed part: what is measured is the filing, not the set-up or the teardown of the services.
class FilingRig {
public:
    explicit FilingRig(const Catalogue& catalogue)
        : profile(std::make_shared<PlayerProfile>(PlayerProfileSettings{catalogue.Data(), "1.0"})) {
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<CoroutineService, ICoroutineService>(coroutines);
        FuturePool::Free();
        futures.emplace(container);
        auto bus = std::make_shared<SignalBus>();
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        bus->Declare<PlayerProfileDirtySignal>();
        container.BindInstance<SignalBus>(bus);
        auto config = std::make_shared<RemoteConfigController>();
        config->DataLoaded = true;
        for (int number = 1; number <= catalogue.Count(); ++number) {
            config->PictureLibrary.pictures.push_back(number);
        }
        container.BindInstance<RemoteConfigController>(config);
        container.BindInstance<PlayerPrefs>(std::make_shared<PlayerPrefs>(catalogue.Data()));
        container.BindInstance<Addressables>(std::make_shared<Addressables>(catalogue.Content(), mainThread));
        container.Inject(*manager);
        container.BindInstance<AssetsManager, IAssetsManager>(manager);
        container.Inject(*profile);
        container.BindInstance<PlayerProfile>(profile);
        container.Inject(*database);
    }
    ~FilingRig() {
        database->Dispose();
        profile->Dispose();
        manager->Dispose();
        futures.reset();
        FuturePool::Free();
    }
    FilingRig(const FilingRig&) = delete;
    FilingRig& operator=(const FilingRig&) = delete;

    // Frames back to back (the main thread takes what the asset workers have finished) until the
    // database is ready. Out of line, so that an instruction count can be limited to it (valgrind's
    // --toggle-collect).
    [[gnu::noinline]] void File() {
        database->Initialize();
        while (!database->IsReady()) {
            clock.Advance(1.0f / 60.0f);
            mainThread.Drain();
            loop->RunFrame();
            coroutines->RunFrame();
        }
    }
    std::size_t Filed() const { return database->Count(); }

private:
    ManualClock clock;
    MainThreadQueue mainThread;
    Container container;
    std::shared_ptr<GameLoopService> loop = std::make_shared<GameLoopService>(clock);
    std::shared_ptr<CoroutineService> coroutines = std::make_shared<CoroutineService>(clock);
    std::optional<FuturePool::ContainerScope> futures;
    std::shared_ptr<AssetsManager> manager = std::make_shared<AssetsManager>();
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<PicturesDatabase> database = std::make_shared<PicturesDatabase>();
};

// The pictures database of the game filing the whole catalogue.
void BM_FileTheCatalogue(benchmark::State& state) {
    const Catalogue& catalogue = TheCatalogue();
    if (catalogue.Count() == 0) {
        state.SkipWithError("the build's content folder holds no picture descriptions");
        return;
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    std::size_t filed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<FilingRig>(catalogue);
        state.ResumeTiming();

        rig->File();

        state.PauseTiming();
        filed = rig->Filed();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(filed);
}
BENCHMARK(BM_FileTheCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace twinspot::bench

BENCHMARK_MAIN();
