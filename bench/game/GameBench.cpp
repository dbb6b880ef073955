// The game's start-up and match frame budgets: the loading screen's play button within a small multiple of
// the time it takes just to read the catalogue's picture descriptions, and a steady match frame under 1 ms
// of one core with no heap allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/GameHost.h"
#include "core/AllocationCounter.h"
#include "engine/io/AtomicFile.h"
#include "game/GameRig.h"

namespace twinspot::bench {
namespace {

const std::filesystem::path CONTENT = TWINSPOT_BENCH_CONTENT;
constexpr double TIME_LIMIT_SECONDS = 60.0;
constexpr int WARM_UP_FRAMES = 60 * 10;

std::filesystem::path FreshDataFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("twinspot-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

std::size_t DescriptionCount() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CONTENT / "Pictures" / "Jsons")) {
        count += entry.path().extension() == ".json" ? 1U : 0U;
    }
    return count;
}

// The anchor: every picture description read into memory, nothing else.
void BM_ReadEveryPictureDescription(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CONTENT / "Pictures" / "Jsons")) {
            std::string text;
            std::string error;
            if (!AtomicFile::ReadAll(entry.path(), text, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(DescriptionCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadEveryPictureDescription)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the loading screen's play button: the game is composed, the loading scene built, the
// main scene loaded in the background and the whole catalogue filed. Frames are stepped by the real time
// that passed, as in the window, so the loading screen's own half-second pause is part of the figure.
void BM_StartUpToThePlayButton(benchmark::State& state) {
    int frames = 0;
    double firstFrameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto data = FreshDataFolder("startup");
        state.ResumeTiming();
        bool ready = false;
        {
            const auto launch = std::chrono::steady_clock::now();
            GameRig rig(data, CONTENT);
            const auto start = std::chrono::steady_clock::now();
            auto last = start;
            for (frames = 0; !ready && last - start < std::chrono::duration<double>(TIME_LIMIT_SECONDS); ++frames) {
                const auto now = std::chrono::steady_clock::now();
                rig.Step(std::chrono::duration<double>(now - last).count(), false);
                last = now;
                if (frames == 0) {
                    // From launch to the end of the first frame: the loading screen is on the screen.
                    firstFrameSeconds = std::max(firstFrameSeconds,
                                                 std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count());
                }
                ready = rig.Host().LoadingScreenReady();
            }
            state.PauseTiming();
        }
        std::filesystem::remove_all(data);
        if (!ready) {
            state.SkipWithError("the play button never appeared");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["first_frame_ms"] = firstFrameSeconds * 1000.0;
    state.counters["pictures"] = static_cast<double>(DescriptionCount());
}
BENCHMARK(BM_StartUpToThePlayButton)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A steady frame of a match: the first level started straight from the loading screen, stepped at the
// fixed 60 Hz of headless runs until a picture is being played, then measured frame by frame (game logic,
// bots, layout and the draw list), with the heap allocations each frame makes.
void BM_SteadyMatchFrame(benchmark::State& state) {
    const auto data = FreshDataFolder("match");
    {
        GameRig rig(data, CONTENT, 1);
        constexpr double STEP = 1.0 / 60.0;
        for (int i = 0; i < 60 * 30 && !rig.PicturePlaying(); ++i) {
            rig.Step(STEP, true);
        }
        if (!rig.PicturePlaying()) {
            state.SkipWithError("no picture came to be played");
        } else {
            // Warm-up: every effect of the screen has started once (the booster shines pause up to 8 s).
            for (int i = 0; i < WARM_UP_FRAMES; ++i) {
                rig.Step(STEP, true);
            }
            const std::uint64_t allocationsBefore = AllocationCount();
            const std::uint64_t frameAllocationsBefore = ThreadAllocationCount();
            std::int64_t frames = 0;
            for (auto _ : state) {
                rig.Step(STEP, false);
                ++frames;
            }
            const auto frameAllocations = ThreadAllocationCount() - frameAllocationsBefore;
            const auto allocations = AllocationCount() - allocationsBefore;
            state.counters["allocs_per_frame"] =
                static_cast<double>(frameAllocations) / static_cast<double>(frames);
            // Background threads (asset workers, the in-process backend's housekeeping) during those frames.
            state.counters["background_allocs"] = static_cast<double>(allocations - frameAllocations);
            state.counters["still_playing"] = rig.PicturePlaying() ? 1.0 : 0.0;
        }
    }
    std::filesystem::remove_all(data);
}
// 20 seconds of play: well inside the first level's round time, so the picture is still being played.
BENCHMARK(BM_SteadyMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

} // namespace
} // namespace twinspot::bench

BENCHMARK_MAIN();
