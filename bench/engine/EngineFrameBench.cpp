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
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

constexpr int FRAMES = 600;
constexpr double STEP = 1.0 / 60.0;

void BM_SampleScene600HeadlessFrames(benchmark::State& state) {
    Screen::SetSize(Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT);
    for (auto _ : state) {
        state.PauseTiming();
        Time::Clock().Reset();
        Input::Main().Reset();
        auto stage = std::make_unique<Stage>();
        SampleScene::Build(*stage);
        EngineFrame frame(*stage);
        FlowServices flow(frame);
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            frame.Step(STEP);
        }
        benchmark::DoNotOptimize(frame.DrawList().Entries().size());
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = FRAMES;
    state.counters["budget_ms"] = 1000;
}
BENCHMARK(BM_SampleScene600HeadlessFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same frames each also drawn by the software renderer into an off-screen surface of the window's size
// (what a screenshot, or a window without a graphics card, costs); no budget, for comparison.
void BM_SampleScene600FramesDrawnOffscreen(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    Screen::SetSize(width, height);
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        state.PauseTiming();
        Time::Clock().Reset();
        Input::Main().Reset();
        auto stage = std::make_unique<Stage>();
        SampleScene::Build(*stage);
        EngineFrame frame(*stage);
        FlowServices flow(frame);
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            frame.Step(STEP);
            target.Draw(frame.DrawList());
        }
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = FRAMES;
}
BENCHMARK(BM_SampleScene600FramesDrawnOffscreen)
    ->Args({Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT})
    ->Args({Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_SampleSceneSteadyFrame(benchmark::State& state) {
    Screen::SetSize(Screen::DEFAULT_WINDOW_WIDTH, Screen::DEFAULT_WINDOW_HEIGHT);
    Time::Clock().Reset();
    Input::Main().Reset();
    Stage stage;
    SampleScene::Build(stage);
    EngineFrame frame(stage);
    FlowServices flow(frame);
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
