// The episode map's budgets: from the loading screen's Play to the map's first frame within 100 ms, a
// steady map frame under 0.5 ms and a frame while the map scrolls under 1 ms, neither allocating.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/AllocationCounter.h"
#include "engine/frame/EngineFrame.h"
#include "engine/scene/Node.h"
#include "engine/world/WorldView.h"
#include "game/GameRig.h"
#include "progression/map/MapView.h"
#include "startup/LoadingScreenSystem.h"

namespace twinspot::bench {
namespace {

const std::filesystem::path CONTENT = TWINSPOT_BENCH_CONTENT;
constexpr double STEP = 1.0 / 60.0;
constexpr int LOADING_FRAME_LIMIT = 60 * 60;

std::filesystem::path FreshDataFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("twinspot-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

template <class T>
T* FindComponent(EngineFrame& frame) {
    Stage& stage = frame.GetStage();
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        std::vector<T*> found;
        stage.Root(i)->GetComponentsInChildren(found, false);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

// The game up to the loading screen's play button, stepped at the fixed rate of headless runs.
bool ReachThePlayButton(GameRig& rig) {
    for (int i = 0; i < LOADING_FRAME_LIMIT && FindComponent<LoadingScreenSystem>(rig.Frame()) != nullptr; ++i) {
        rig.Step(STEP, true);
        if (LoadingScreenSystem* loading = FindComponent<LoadingScreenSystem>(rig.Frame());
            loading != nullptr && loading->IsGameLoaded()) {
            return true;
        }
    }
    return false;
}

// Presses Play (what the loading screen's button does) and steps until the map shows its markers: the
// frames it took and the wall time from the press to the end of the map's first frame.
bool PressPlayUntilTheMap(GameRig& rig, int& frames, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    FindComponent<LoadingScreenSystem>(rig.Frame())->ProcessToGame();
    for (frames = 1; frames < 600; ++frames) {
        rig.Step(STEP, false);
        const MapView* map = FindComponent<MapView>(rig.Frame());
        if (map != nullptr && map->MarkersReady() && FindComponent<LoadingScreenSystem>(rig.Frame()) == nullptr) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return true;
        }
    }
    return false;
}

void BM_PlayToTheMapsFirstFrame(benchmark::State& state) {
    int frames = 0;
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto data = FreshDataFolder("map-open");
        bool shown = false;
        {
            GameRig rig(data, CONTENT);
            if (ReachThePlayButton(rig)) {
                double seconds = 0.0;
                shown = PressPlayUntilTheMap(rig, frames, seconds);
                worst = std::max(worst, seconds);
                state.SetIterationTime(seconds);
            }
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the map never showed");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_PlayToTheMapsFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Frames of the map with the allocations they make, after a warm-up; drive runs before each frame.
template <class Drive>
void MeasureMapFrames(benchmark::State& state, const char* name, Drive drive) {
    const auto data = FreshDataFolder(name);
    {
        GameRig rig(data, CONTENT);
        int frames = 0;
        double seconds = 0.0;
        if (!ReachThePlayButton(rig) || !PressPlayUntilTheMap(rig, frames, seconds)) {
            state.SkipWithError("the map never showed");
        } else {
            WorldView* world = FindComponent<WorldView>(rig.Frame());
            std::int64_t frame = 0;
            // Warm-up: the map's glides, fades and every episode the drive reaches have run once.
            for (; frame < 60 * 20; ++frame) {
                drive(rig, *world, frame);
                rig.Step(STEP, true);
            }
            const std::uint64_t before = ThreadAllocationCount();
            std::int64_t measured = 0;
            for (auto _ : state) {
                drive(rig, *world, frame++);
                rig.Step(STEP, false);
                ++measured;
            }
            state.counters["allocs_per_frame"] =
                static_cast<double>(ThreadAllocationCount() - before) / static_cast<double>(measured);
            state.counters["camera_x"] = world->Camera().Position().x;
        }
    }
    std::filesystem::remove_all(data);
}

void BM_SteadyMapFrame(benchmark::State& state) {
    MeasureMapFrames(state, "map-steady", [](GameRig&, WorldView&, std::int64_t) {});
}
BENCHMARK(BM_SteadyMapFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A finger dragging the map to and fro: each leg of a second presses, drags 480 pixels in 48 frames at the
// window's 540 x 960, releases and lets the map glide; the legs alternate direction, so that the view keeps
// crossing from the first episode into the second.
void BM_ScrollingMapFrame(benchmark::State& state) {
    MeasureMapFrames(state, "map-scroll", [](GameRig& rig, WorldView&, std::int64_t frame) {
        constexpr std::int64_t LEG = 60;
        constexpr std::int64_t DRAG = 48;
        constexpr float PIXELS_PER_FRAME = 10.0f;
        constexpr float Y = 500.0f;
        Input& input = rig.Frame().Context().GetInput();
        const std::int64_t step = frame % LEG;
        const bool leftwards = (frame / LEG) % 2 == 0;
        const float from = leftwards ? 500.0f : 20.0f;
        const float x = from + (leftwards ? -PIXELS_PER_FRAME : PIXELS_PER_FRAME) * static_cast<float>(step);
        if (step == 0) {
            input.QueuePointerDown({from, Y});
        } else if (step < DRAG) {
            input.QueuePointerMove({x, Y});
        } else if (step == DRAG) {
            input.QueuePointerUp({x, Y});
        }
    });
}
BENCHMARK(BM_ScrollingMapFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

} // namespace
} // namespace twinspot::bench

BENCHMARK_MAIN();
