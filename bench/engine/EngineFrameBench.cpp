// Headless frames of the sample scene: 600 frames (ten seconds of game time) must cost under one second of
// one core, and a steady frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/FlowServices.h"
#include "app/SampleScene.h"
#include "core/AllocationCounter.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"
#include "engine/frame/Screen.h"
#include "engine/headless/OffscreenTarget.h"

namespace twinspot {
namespace {

constexpr int FRAMES = 600;
constexpr double STEP = 1.0 / 60.0;

// A fresh sample scene on a new engine of the given screen size and a reset clock, with the flow
// framework's per-frame services.
struct SampleRun {
    SampleRun(int width, int height) {
        Time::Clock().Reset();
        frame.Context().GetScreen().SetSize(width, height);
        SampleScene::Build(frame.GetStage());
    }
    EngineFrame frame;
    FlowServices flow{frame};
};

// Times 600 frames of a new sample scene per iteration (building and tearing down untimed), each frame
// followed by afterFrame.
template <class AfterFrame>
void RunSampleFrames(benchmark::State& state, int width, int height, AfterFrame afterFrame) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<SampleRun>(width, height);
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            run->frame.Step(STEP);
            afterFrame(run->frame);
        }
        benchmark::DoNotOptimize(run->frame.DrawList().Entries().size());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = FRAMES;
}

void BM_SampleScene600HeadlessFrames(benchmark::State& state) {
    RunSampleFrames(state, Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT, [](const EngineFrame&) {});
    state.counters["budget_ms"] = 1000;
}
BENCHMARK(BM_SampleScene600HeadlessFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same frames each also drawn by the software renderer into an off-screen surface of the window's size
// (what a screenshot, or a window without a graphics card, costs); no budget, for comparison.
void BM_SampleScene600FramesDrawnOffscreen(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    OffscreenTarget target(width, height);
    RunSampleFrames(state, width, height, [&target](const EngineFrame& frame) { target.Draw(frame.DrawList()); });
}
BENCHMARK(BM_SampleScene600FramesDrawnOffscreen)
    ->Args({Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT})
    ->Args({Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_SampleSceneSteadyFrame(benchmark::State& state) {
    SampleRun run(Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT);
    EngineFrame& frame = run.frame;
    for (int i = 0; i < 120; ++i) {
        frame.Step(STEP); // past the first frames' starts and caches
    }
    long frames = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        frame.Step(STEP);
        ++frames;
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["entries"] = static_cast<double>(frame.DrawList().Entries().size());
    if (allocations != 0) {
        state.SkipWithError("a steady frame allocated");
    }
}
BENCHMARK(BM_SampleSceneSteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace twinspot

BENCHMARK_MAIN();
