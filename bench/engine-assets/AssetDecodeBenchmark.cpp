// Budget: pictures are JPEG, decoded off the main thread (about 5 ms for 1280x960 with libjpeg-turbo),
// and the main thread never waits on a decode. BM_PlainDecode is the anchor: the same bytes decoded
// and converted on the calling thread with SDL_image. The Addressables runs report, besides the wall
// time of a whole load (request, decode on a worker, finish on the main thread), the CPU time the main
// thread spent inside the request ("request_us"), the queue drains ("drain_us") and the release that
// frees the pixels ("release_us"). Between drains the main thread sleeps as it would between frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace twinspot {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 960;

// A folder with one picture-like image (smooth gradients with fine detail) as JPEG and as PNG.
class Fixture {
public:
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "twinspot-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _root = pattern;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        std::uint32_t noise = 12345;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                noise = noise * 1664525u + 1013904223u;
                Uint8* p = pixels + y * surface->pitch + x * 4;
                const auto grain = static_cast<int>(noise >> 28);
                p[0] = static_cast<Uint8>((x * 255 / WIDTH + grain) & 0xff);
                p[1] = static_cast<Uint8>((y * 255 / HEIGHT + ((x / 40 + y / 40) % 2) * 60) & 0xff);
                p[2] = static_cast<Uint8>(((x ^ y) / 8 + grain) & 0xff);
                p[3] = 255;
            }
        }
        IMG_SaveJPG(surface, (_root / "picture.jpg").c_str(), 90);
        IMG_SavePNG(surface, (_root / "picture.png").c_str());
        SDL_FreeSurface(surface);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    std::string Bytes(const std::string& name) const {
        std::ifstream in(_root / name, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

private:
    std::filesystem::path _root;
};

// CPU time of the calling thread, in microseconds.
double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void PlainDecode(benchmark::State& state, const std::string& name) {
    const std::string bytes = Shared().Bytes(name);
    for (auto _ : state) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        auto texture = Texture::FromSurface(IMG_Load_RW(stream, 1));
        benchmark::DoNotOptimize(texture);
    }
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}

void AddressablesAsync(benchmark::State& state, const std::string& name) {
    MainThreadQueue queue;
    Addressables assets(Shared().Root(), queue);
    double request = 0.0;
    double finish = 0.0;
    double idle = 0.0;
    double idleDrains = 0.0;
    double release = 0.0;
    for (auto _ : state) {
        double start = ThreadMicros();
        const AssetHandle handle = assets.LoadAssetAsync<Sprite>(name);
        request += ThreadMicros() - start;
        while (!handle->IsDone()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            start = ThreadMicros();
            const std::size_t ran = queue.Drain();
            const double spent = ThreadMicros() - start;
            if (ran > 0) {
                finish += spent;
            } else {
                idle += spent;
                idleDrains += 1.0;
            }
        }
        if (handle->Result<Sprite>() == nullptr) {
            state.SkipWithError("the picture did not load");
            break;
        }
        start = ThreadMicros();
        assets.Release(handle);
        release += ThreadMicros() - start;
    }
    state.counters["request_us"] = benchmark::Counter(request, benchmark::Counter::kAvgIterations);
    state.counters["finish_us"] = benchmark::Counter(finish, benchmark::Counter::kAvgIterations);
    state.counters["idle_drain_ns"] = idleDrains > 0.0 ? idle * 1000.0 / idleDrains : 0.0;
    state.counters["release_us"] = benchmark::Counter(release, benchmark::Counter::kAvgIterations);
}

// The frame loop's drain when no worker has finished anything: what every frame pays.
void BM_IdleDrain(benchmark::State& state) {
    MainThreadQueue queue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.Drain());
    }
}

void BM_PlainDecodeJpeg(benchmark::State& state) { PlainDecode(state, "picture.jpg"); }
void BM_PlainDecodePng(benchmark::State& state) { PlainDecode(state, "picture.png"); }
void BM_AddressablesJpeg(benchmark::State& state) { AddressablesAsync(state, "picture.jpg"); }
void BM_AddressablesPng(benchmark::State& state) { AddressablesAsync(state, "picture.png"); }

BENCHMARK(BM_IdleDrain);
BENCHMARK(BM_PlainDecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddressablesJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddressablesPng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace twinspot

BENCHMARK_MAIN();
