#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/io/AtomicFile.h"
#include "userdata/PlayerProfile.h"
#include "userdata/data/PlayerDataSerializer.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {
namespace {

constexpr int USED_PICTURES = 1000;

// A data folder of its own, removed at the end.
class BenchFolder {
public:
    BenchFolder()
        : _path(std::filesystem::temp_directory_path() / ("twinspot-bench-userdata-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void FillPictures(PlayerData& data) {
    for (int i = 0; i < USED_PICTURES; ++i) {
        data.UsedPictures.Add("Diff_" + std::to_string(i), 5 + i % 3,
                              DateTime::UtcFromCivil(2026, 12, 23, 1, 6, 39) + Ticks(i * 1'234'567));
    }
    data.PlayerResources.SaveResourceValue("Soft", 1250.0f);
    data.PlayerInfo.SetCurrentName("Bench");
}

// Anchor: writing the same bytes atomically, without building them.
void BM_AtomicWriteOfTheSameBytes(benchmark::State& state) {
    BenchFolder folder;
    PlayerData data;
    FillPictures(data);
    const std::string bytes = PlayerDataSerializer::ToJson(data);
    const auto file = folder.Path() / "save.data";
    for (auto _ : state) {
        benchmark::DoNotOptimize(AtomicFile::Write(file, bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_AtomicWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

// Building the text alone.
void BM_SerializeThousandPictures(benchmark::State& state) {
    PlayerData data;
    FillPictures(data);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerDataSerializer::ToJson(data));
    }
}
BENCHMARK(BM_SerializeThousandPictures)->Unit(benchmark::kMicrosecond);

// One full save as the profile does it: stamp the version, build the text, replace the file atomically.
void BM_SaveThousandPictures(benchmark::State& state) {
    BenchFolder folder;
    PlayerData data;
    FillPictures(data);
    const auto file = folder.Path() / "save.data";
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.Save(file, "1.0.0"));
    }
}
BENCHMARK(BM_SaveThousandPictures)->Unit(benchmark::kMillisecond);

// A new player's record (about 400 bytes): what the save costs when the text is small.
void BM_SaveNewRecord(benchmark::State& state) {
    BenchFolder folder;
    PlayerData data;
    const auto file = folder.Path() / "save.data";
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.Save(file, "1.0.0"));
    }
}
BENCHMARK(BM_SaveNewRecord)->Unit(benchmark::kMillisecond);

// Six currency changes in one frame (as the start profile makes them) on a wired record of 1,000
// pictures, then the end of the frame: the changes mark the record dirty and cost one full save together.
void BM_BurstOfSixCurrencyChanges(benchmark::State& state) {
    BenchFolder folder;
    Container container;
    auto bus = std::make_shared<SignalBus>();
    bus->Declare<PlayerProfileDirtySignal>();
    container.BindInstance<SignalBus>(bus);
    auto currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
    {
        PlayerData stored;
        FillPictures(stored);
        stored.Save(folder.Path() / PlayerProfile::SaveFileName, "1.0.0");
    }
    std::int64_t saves = 0;
    PlayerProfile profile(PlayerProfileSettings{folder.Path(), "1.0.0",
                                                [&saves](const std::filesystem::path& file, std::string_view bytes) {
                                                    ++saves;
                                                    return AtomicFile::Write(file, bytes);
                                                }});
    container.Inject(profile);
    profile.Initialize(container, *bus);
    profile.Load();
    profile.SaveIfDirty();
    saves = 0;

    const char* ids[] = {CurrencyConstants::SOFT, CurrencyConstants::ENERGY, CurrencyConstants::AIM,
                         CurrencyConstants::COMPASS, CurrencyConstants::ZOOM, CurrencyConstants::RATING};
    float amount = 1.0f;
    std::int64_t bursts = 0;
    for (auto _ : state) {
        for (const char* id : ids) {
            currencies->GetCurrency(id)->Set(amount);
        }
        profile.SaveIfDirty();
        amount += 1.0f;
        ++bursts;
    }
    state.counters["saves_per_burst"] = static_cast<double>(saves) / static_cast<double>(bursts);
}
BENCHMARK(BM_BurstOfSixCurrencyChanges)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace twinspot

BENCHMARK_MAIN();
