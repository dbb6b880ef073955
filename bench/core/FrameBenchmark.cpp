// A steady frame of the flow framework: 1,000 game-loop listeners, 1,000 running timers and 1,000 pooled
// wait futures taken, run and completed in every frame. Reports the time and the heap allocations per
// frame after a warm-up; the budget is zero allocations per steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/di/Container.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/flow/WaitFuture.h"
#include "core/futures/FuturePool.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/GameLoopService.h"
#include "core/time/IClock.h"
#include "core/timers/TimersService.h"

namespace twinspot::bench {
namespace {

// The steady frame of the budget; the parts alone are measured too, to show where the time goes.
constexpr int LISTENERS = 1000;
constexpr int TIMERS = 1000;
constexpr int WAITS = 1000;
constexpr int WARM_UP_FRAMES = 240;
constexpr float FRAME = 1.0f / 60.0f;
// Long enough that no timer ends during a run of the benchmark.
constexpr float TIMER_DURATION = 1.0e7f;

// A game-loop listener with a little work to do.
class FrameListener final : public DisposableObject, public IUpdateListener {
public:
    void Update(float deltaTime) override { _elapsed += deltaTime; }

private:
    float _elapsed = 0.0f;
};

// The two pooled waits that should end within the frame they start in: a zero-length timer (ends at the
// timers' next update) and a one-frame wait on the game loop.
void Initialize(WaitFuture& wait) { wait.Initialize(0.0f, false); }
void Initialize(WaitFramesFuture& wait) { wait.Initialize(1.0f); }

// Counts what the frames produced, to check that the work really happened.
struct Tally {
    std::int64_t ticks = 0;
    std::int64_t completions = 0;
    void OnTick(ITimer&) { ++ticks; }
    void OnTimerDone(ITimer&) {}
    void OnCompleted(IFuture&) { ++completions; }
};

template <class Wait>
class SteadyFrame {
public:
    SteadyFrame(int listeners, int timers, int waits) : _timerCount(timers), _waitCount(waits) {
        _container.BindInstance<GameLoopService>(_loop);
        _container.BindInstance<ITimersService>(_timers);
        FuturePool::Free();
        _futures.emplace(_container);
        for (int i = 0; i < listeners; ++i) {
            _listeners.push_back(std::make_shared<FrameListener>());
            _loop->Register(_listeners.back());
        }
        _timers->Run();
        for (int i = 0; i < timers; ++i) {
            _timers->AddTimer(TIMER_DURATION, false, ITimer::TimerEvent::Listener::Bind(&_tally, &Tally::OnTick),
                              ITimer::TimerEvent::Listener::Bind(&_tally, &Tally::OnTimerDone));
        }
        // Between frames the loop holds only our listeners and the timers service.
        _baseListeners = _loop->UpdateListenersCount();
    }
    ~SteadyFrame() {
        _timers->Dispose();
        _futures.reset();
        FuturePool::Free();
    }
    SteadyFrame(const SteadyFrame&) = delete;
    SteadyFrame& operator=(const SteadyFrame&) = delete;

    void Run() {
        _clock.Advance(FRAME);
        for (int i = 0; i < _waitCount; ++i) {
            auto wait = FuturePool::Take<Wait>();
            Initialize(*wait);
            wait->AddListener(IFuture::Listener::Bind(&_tally, &Tally::OnCompleted));
            // Run and forgotten, as the game does: what it waits on keeps it alive.
            wait->Run();
        }
        _loop->RunFrame();
        _waitsLeftRunning += WaitsRunning();
    }

    // Starts counting: the frames measured from here on.
    void StartMeasuring() {
        _tally = {};
        _waitsLeftRunning = 0;
        _runningAtStart = WaitsRunning();
    }

    // Empty when the measured frames did their work; otherwise what went wrong.
    std::string Check(std::int64_t frames) const {
        // Waits that end a frame late still end: those running at the start end in the run, those
        // running at the end do not.
        const std::int64_t expected = frames * _waitCount + _runningAtStart - WaitsRunning();
        if (_tally.completions != expected) {
            return "waits completed: " + std::to_string(_tally.completions) + " of " + std::to_string(expected);
        }
        if (_tally.ticks != frames * _timerCount) {
            return "timer ticks: " + std::to_string(_tally.ticks) + " of " + std::to_string(frames * _timerCount);
        }
        return {};
    }

    // Waits of earlier frames still running after their frame, summed over the measured frames.
    std::int64_t WaitsLeftRunning() const { return _waitsLeftRunning; }

private:
    // Waits that have not ended: the extra entries on the loop and on the timers.
    std::int64_t WaitsRunning() const {
        const auto onLoop = static_cast<std::int64_t>(_loop->UpdateListenersCount() - _baseListeners);
        const auto onTimers = static_cast<std::int64_t>(_timers->ActiveCount() + _timers->PendingCount()) - _timerCount;
        return onLoop + onTimers;
    }

    const int _timerCount;
    const int _waitCount;
    ManualClock _clock;
    Container _container;
    std::optional<FuturePool::ContainerScope> _futures;
    std::shared_ptr<GameLoopService> _loop = std::make_shared<GameLoopService>(_clock);
    std::shared_ptr<TimersService> _timers = std::make_shared<TimersService>(_clock, _loop);
    std::vector<std::shared_ptr<FrameListener>> _listeners;
    Tally _tally;
    std::size_t _baseListeners = 0;
    std::int64_t _runningAtStart = 0;
    std::int64_t _waitsLeftRunning = 0;
};

template <class Wait>
void BM_SteadyFrame(benchmark::State& state) {
    SteadyFrame<Wait> frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            static_cast<int>(state.range(2)));
    // The warm-up activates the timers, fills the pool and lets every buffer reach its steady size.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        frame.Run();
    }
    frame.StartMeasuring();

    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        frame.Run();
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;

    if (const std::string problem = frame.Check(state.iterations()); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_time"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    // Should be 0: every wait ends in the frame it starts in.
    state.counters["late_waits_per_frame"] =
        benchmark::Counter(static_cast<double>(frame.WaitsLeftRunning()) / frames);
    state.SetLabel(allocations == 0 ? "allocation-free" : "ALLOCATES in steady state");
}
// With --benchmark_repetitions, the fastest run as well: on a busy machine it is the least disturbed.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Arguments: listeners, timers, waits.
BENCHMARK(BM_SteadyFrame<WaitFuture>)
    ->Name("SteadyFrame/WaitFuture")
    ->ArgNames({"listeners", "timers", "waits"})
    ->Args({LISTENERS, TIMERS, WAITS})
    ->Args({LISTENERS, 0, 0})
    ->Args({0, TIMERS, 0})
    ->Args({0, 0, WAITS})
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame<WaitFramesFuture>)
    ->Name("SteadyFrame/WaitFramesFuture")
    ->ArgNames({"listeners", "timers", "waits"})
    ->Args({LISTENERS, TIMERS, WAITS})
    ->Args({0, 0, WAITS})
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace twinspot::bench

BENCHMARK_MAIN();
