/*
 * Runs the asset loader against real files written to a temporary content folder. A request names
 * an address and a type; asynchronous ones decode on workers and finish on the main thread when
 * the queue is drained, so the tests play the frame loop themselves. Synchronous ones decode on
 * the calling thread and are done on return. Around that, the tests pin down the order of
 * completion, shared handles and their reference counts, late results, refused addresses, damaged
 * images and half-size decoding.
 */
#include "engine/assets/Addressables.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TempFolder.h"
#include "core/log/Log.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

// A decoded value whose decoder the test controls.
struct Probe {
    // The thread the decoder ran on, to be compared with the one the handle reports.
    std::thread::id decodedOn;
};

class AddressablesTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the content folder already exists when the
    // sample files are written.
    AddressablesTest() {
        WriteImage("UI/coin.png", 4, 3, false);
        WriteImage("Pictures/Images/Diff_7/Diff_7_1.jpg", 16, 12, true);
        WriteImage("Pictures/Images/Diff_7/Diff_7_2.jpg", 16, 12, true);
        // The "Escape" entry climbs four levels: three lead from Diff_7 back to the content
        // folder, the fourth leaves it and reaches the outside.png written at the end of this
        // constructor.
        WriteContent("Pictures/Images/Diff_7/Diff_7.spriteatlas", R"({"name": "Diff_7", "sprites": [
            {"name": "Diff_7_1", "file": "Diff_7_1.jpg", "width": 16, "height": 12},
            {"name": "Diff_7_2", "file": "Diff_7_2.jpg", "width": 16, "height": 12},
            {"name": "Escape", "file": "../../../../outside.png", "width": 4, "height": 3}]})");
        WriteContent("Pictures/Jsons/Diff_7.json", R"({"Id": "Diff_7"})");
        WriteContent("Broken/not-an-image.png", "plain text");
        // The length is given explicitly because the fifth byte is zero, where a plain C string
        // would end. The opening bytes are those of a JPEG, so the file looks like one until it is
        // decoded.
        WriteContent("Broken/damaged.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF garbage", 19));
        // A whole JPEG cut short, as a copy or a download that stopped half way leaves it.
        WriteImage("Broken/whole.jpg", 320, 240, true);
        const std::string whole = ReadContent("Broken/whole.jpg");
        // FF DA marks the start of the scan. Cutting half way between it and the end keeps the
        // headers whole, so the decoder learns the image size and only then runs out of pixel
        // data.
        const std::size_t scan = whole.find("\xFF\xDA");
        EXPECT_NE(scan, std::string::npos) << "a JPEG has its scan";
        WriteContent("Broken/truncated.jpg", whole.substr(0, scan + (whole.size() - scan) / 2));
        // Beside the content folder, where no address may reach.
        _temp.WriteFile("outside.png", "secret");
    }

    std::string ReadContent(const std::string& relative) const {
        std::ifstream in(_root / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void WriteContent(const std::string& relative, std::string_view contents) {
        _temp.WriteFile("content/" + relative, contents);
    }

    void WriteImage(const std::string& relative, int width, int height, bool jpeg) {
        // Writing an empty file first creates the folders on the way, which the SDL_image save
        // functions do not do.
        WriteContent(relative, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // One flat colour, so a test can sample any pixel and JPEG compression hardly shifts it.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
        const auto path = (_root / relative).string();
        ASSERT_EQ(jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // Runs frames (queue drains) until the condition holds; false after a generous timeout.
    template <class Condition>
    bool DrainUntil(Condition condition) {
        // The steady clock is used because a change of the system time cannot stretch or cut the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first drain, so if it already holds no frame is run.
        // The sleep below leaves the workers time to decode between frames.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            _queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // "slow.bin" loaded as Slow decodes only once the gate opens.
    struct Slow {};
    // Occupies a worker until the test sets the promise. If a failed assertion leaves the test
    // early, destroying the promise also makes the future ready, so the worker is not left
    // waiting.
    void RegisterGatedDecoder(std::shared_future<void> opened) {
        _assets.RegisterDecoder<Slow>([opened](const AssetSource&, std::atomic<float>&, std::string&) {
            opened.wait();
            return std::static_pointer_cast<void>(std::make_shared<Slow>());
        });
        WriteContent("slow.bin", "x");
    }

    test::TempFolder _temp;
    // The declaration order matters: _root reads _temp, and _assets is built from _root and
    // _queue. Being last, _assets is also destroyed first, while the queue it refers to still
    // exists.
    std::filesystem::path _root = [this] {
        std::filesystem::create_directories(_temp.Path() / "content");
        return _temp.Path() / "content";
    }();
    MainThreadQueue _queue;
    Addressables _assets{_root, _queue};
};

TEST_F(AddressablesTest, TwoRequestsShareOneHandleAndItsListenerFiresOnce) {
    const AssetHandle first = _assets.LoadAssetAsync<Sprite>("UI/coin.png");
    int calls = 0;
    const Connection listening = first->AddCompletedListener([&](AssetOperation& op) {
        ++calls;
        EXPECT_TRUE(op.IsDone());
        EXPECT_NE(op.Result<Sprite>(), nullptr);
    });
    // Asked for while the first load is still pending, so it joins that load: the reference count
    // rises to 2 while one operation stays live.
    const AssetHandle second = _assets.LoadAssetAsync<Sprite>("UI/coin.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(_assets.ReferenceCount(first), 2);
    EXPECT_EQ(_assets.LiveCount(), 1u);
    EXPECT_FALSE(first->IsDone()) << "nothing finishes before the frame drains the queue";

    ASSERT_TRUE(DrainUntil([&] { return first->IsDone(); }));
    // A few more frames, to give a mistaken second completion the chance to show up in the count.
    for (int frame = 0; frame < 5; ++frame) {
        _queue.Drain();
    }
    EXPECT_EQ(calls, 1);
    const auto sprite = first->Result<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 4.0f);
    EXPECT_EQ(sprite->Height(), 3.0f);
    EXPECT_EQ(first->Progress(), 1.0f);

    int late = 0;
    // The load has ended, so the listener is called within this very call and there is nothing
    // left to connect, which the token of 0 shows.
    EXPECT_EQ(first->AddCompletedListener([&](AssetOperation&) { ++late; }).Token(), 0u);
    EXPECT_EQ(late, 1) << "a listener added after the end is called at once";
}

TEST_F(AddressablesTest, DecodingRunsOffTheMainThreadWhileTheMainThreadGoesOn) {
    std::promise<void> mainThreadWentOn;
    std::shared_future<void> released = mainThreadWentOn.get_future().share();
    _assets.RegisterDecoder<Probe>([released](const AssetSource&, std::atomic<float>& progress, std::string&) {
        // Written by the worker and read by the main thread through handle->Progress(), hence the
        // atomic.
        progress = 0.5f;
        // Blocks until the main thread has returned from the request: a decode on the main thread
        // would never get here in time.
        if (released.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Giving up with no value makes the test fail on the missing probe instead of hanging.
            return std::shared_ptr<void>();
        }
        return std::static_pointer_cast<void>(std::make_shared<Probe>(Probe{std::this_thread::get_id()}));
    });
    WriteContent("probe.bin", "x");

    const AssetHandle handle = _assets.LoadAssetAsync<Probe>("probe.bin");
    EXPECT_FALSE(handle->IsDone());
    // The decoder cannot move past 0.5 until the promise is set below, so polling cannot miss this
    // value.
    ASSERT_TRUE(DrainUntil([&] { return handle->Progress() == 0.5f; })) << "progress is visible while decoding";
    mainThreadWentOn.set_value();
    ASSERT_TRUE(DrainUntil([&] { return handle->IsDone(); }));

    const auto probe = handle->Result<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->decodedOn, std::this_thread::get_id());
    EXPECT_EQ(handle->DecodedOn(), probe->decodedOn);

    // The same check for a built-in decoder, where no test code runs on the worker and the
    // handle's own record has to be relied on.
    const AssetHandle image = _assets.LoadAssetAsync<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]");
    ASSERT_TRUE(DrainUntil([&] { return image->IsDone(); }));
    EXPECT_NE(image->DecodedOn(), std::this_thread::get_id()) << "JPEG decoding ran on a worker";
    EXPECT_EQ(image->Result<Sprite>()->Width(), 16.0f);
}

// A load whose decode ends early still waits for the loads asked for before it, so that the main thread
// sees loads finish in the order they were asked for on any machine.
TEST_F(AddressablesTest, AsynchronousLoadsFinishInTheOrderTheyWereAskedFor) {
    std::promise<void> gate;
    RegisterGatedDecoder(gate.get_future().share());

    std::vector<std::string> finished;
    const AssetHandle slow = _assets.LoadAssetAsync<Slow>("slow.bin");
    const AssetHandle fast = _assets.LoadAssetAsync<TextAsset>("Pictures/Jsons/Diff_7.json");
    ConnectionList listening;
    for (const AssetHandle& handle : {slow, fast}) {
        listening.Add(handle->AddCompletedListener(
            [&finished](AssetOperation& op) { finished.push_back(op.Address()); }));
    }
    // The fast decode ends on the second worker and posts its completion while the first one waits.
    ASSERT_TRUE(DrainUntil([&] { return _queue.Drain() > 0; }));
    EXPECT_FALSE(fast->IsDone()) << "a later load does not overtake an earlier one";
    EXPECT_TRUE(finished.empty());

    // Only now can the slow load finish. Its listener must be called first, although the later
    // load was decoded long before.
    gate.set_value();
    ASSERT_TRUE(DrainUntil([&] { return slow->IsDone() && fast->IsDone(); }));
    EXPECT_EQ(finished, (std::vector<std::string>{"slow.bin", "Pictures/Jsons/Diff_7.json"}));
    EXPECT_NE(fast->Result<TextAsset>(), nullptr);
}

// Releasing the oldest load while it decodes lets the later ones finish without it.
TEST_F(AddressablesTest, AReleasedLoadDoesNotHoldBackTheLoadsAfterIt) {
    std::promise<void> gate;
    RegisterGatedDecoder(gate.get_future().share());
    AssetHandle slow = _assets.LoadAssetAsync<Slow>("slow.bin");
    const AssetHandle fast = _assets.LoadAssetAsync<TextAsset>("Pictures/Jsons/Diff_7.json");
    // The worker is still blocked inside the slow decoder, since the gate stays closed until the
    // end. The later load has to finish all the same.
    _assets.Release(slow);
    slow.reset();
    ASSERT_TRUE(DrainUntil([&] { return fast->IsDone(); }));
    EXPECT_NE(fast->Result<TextAsset>(), nullptr);
    // Lets the blocked decoder return before the fixture is torn down.
    gate.set_value();
}

TEST_F(AddressablesTest, AtlasEntriesAndTextsLoadSynchronously) {
    // An address of the form file[entry] picks one named sprite out of a manifest; the entry's
    // image file is looked up relative to the manifest's folder.
    const AssetHandle image2 = _assets.LoadAsset<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_2]");
    ASSERT_TRUE(image2->IsDone());
    ASSERT_NE(image2->Result<Sprite>(), nullptr);
    EXPECT_EQ(image2->Result<Sprite>()->Height(), 12.0f);
    // Decoded as RGBA in that byte order: the JPEG was written in (200, 40, 40).
    const SDL_Surface* pixels = image2->Result<Sprite>()->GetTexture()->Surface();
    ASSERT_EQ(pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // Row 5, column 5. Rows are stepped by pitch because it counts bytes and may include padding,
    // and each pixel takes 4 bytes. The tolerance of 4 below allows for JPEG loss; alpha must be
    // exactly 255.
    const auto* rgba = static_cast<const Uint8*>(pixels->pixels) + 5 * pixels->pitch + 5 * 4;
    EXPECT_NEAR(rgba[0], 200, 4);
    EXPECT_NEAR(rgba[1], 40, 4);
    EXPECT_NEAR(rgba[2], 40, 4);
    EXPECT_EQ(rgba[3], 255);
    // A synchronous load does not use a worker.
    EXPECT_EQ(image2->DecodedOn(), std::this_thread::get_id());

    const AssetHandle text = _assets.LoadAsset<TextAsset>("Pictures/Jsons/Diff_7.json");
    ASSERT_NE(text->Result<TextAsset>(), nullptr);
    EXPECT_EQ(text->Result<TextAsset>()->Text(), R"({"Id": "Diff_7"})");
    EXPECT_EQ(text->Result<Sprite>(), nullptr) << "a result is only handed out as the type it was loaded as";

    // The same address under another type is a load of its own. JSON is no image, so this one ends
    // empty while the text handle keeps its result.
    const AssetHandle asSprite = _assets.LoadAsset<Sprite>("Pictures/Jsons/Diff_7.json");
    EXPECT_NE(asSprite, text) << "one handle per address and type";
    EXPECT_FALSE(asSprite->HasResult());
}

TEST_F(AddressablesTest, ASpriteManifestKeyedByNameGivesNineSliceBorders) {
    WriteImage("Sprites/panel.png", 24, 24, false);
    // Unlike the atlas above, which holds a list under "sprites", this manifest uses the sprite
    // names as keys. The border is given as left, bottom, right, top, so [8, 6, 4, 2] puts 6 at
    // the bottom and 2 at the top. "odd" has too few border values and no size.
    WriteContent("Sprites/sprites.json", R"({
        "panel": {"file": "panel.png", "width": 24, "height": 24, "border": [8, 6, 4, 2]},
        "plain": {"file": "panel.png", "width": 24, "height": 24},
        "odd": {"file": "panel.png", "border": [1, 2]}})");
    const auto panel = _assets.LoadAsset<Sprite>("Sprites/sprites.json[panel]")->Result<Sprite>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 24.0f);
    EXPECT_EQ(panel->Border().left, 8.0f);
    EXPECT_EQ(panel->Border().bottom, 6.0f);
    EXPECT_EQ(panel->Border().right, 4.0f);
    EXPECT_EQ(panel->Border().top, 2.0f);
    const auto plain = _assets.LoadAsset<Sprite>("Sprites/sprites.json[plain]")->Result<Sprite>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->Border().IsZero());
    const auto odd = _assets.LoadAsset<Sprite>("Sprites/sprites.json[odd]")->Result<Sprite>();
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(odd->Border().IsZero()) << "a malformed border is ignored, the sprite still loads";
}

TEST_F(AddressablesTest, WhatNamesNothingEndsEmptyWithOneLogLine) {
    // One link to a folder and one to a file. Neither address contains "..", so that they lead out
    // of the content folder shows only once the links are resolved.
    std::filesystem::create_directories(_root / "Links");
    std::filesystem::create_symlink(_temp.Path(), _root / "Links" / "up");
    std::filesystem::create_symlink(_temp.Path() / "outside.png", _root / "Links" / "leaf.png");
    // Unique per run: a missing path is reported once per process.
    const std::string tag = std::to_string(::getpid());
    // Each reason is a fragment expected in the handle's error. "UI//coin.png" and "./UI/coin.png"
    // would lead to an existing file, yet are refused for their spelling alone. A missing entry, a
    // manifest that does not parse and a cut-off image each get a reason of their own.
    const std::pair<std::string, std::string_view> cases[] = {
        {"UI/absent-" + tag + ".png", "no file"},
        {"../outside.png", "refused"},
        {"UI/../../outside.png", "refused"},
        {"/etc/passwd", "refused"},
        {"UI//coin.png", "refused"},
        {"./UI/coin.png", "refused"},
        {"UI\\coin.png", "refused"},
        {"", "refused"},
        {"Links/up/outside.png", "leaves the content folder"},
        {"Links/leaf.png", "leaves the content folder"},
        {"Pictures/Images/Diff_7/Diff_7.spriteatlas[]", "refused"},
        {"Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_9]", "no entry"},
        {"Pictures/Images/Diff_7/Diff_7.spriteatlas[Escape]", "not allowed"},
        {"Pictures/Jsons/Diff_7.json[Diff_7_1]", "has no entry"},
        {"UI/coin.png[coin]", "does not parse"},
        {"Broken/not-an-image.png", "not a readable image"},
        {"Broken/damaged.jpg", "not a readable image"},
        {"Broken/truncated.jpg", "a truncated file"},
    };
    for (const auto& [address, reason] : cases) {
        SCOPED_TRACE(address);
        {
            // Captured in an inner scope, so that the second capture below starts without these
            // lines.
            ScopedLogCapture log;
            const AssetHandle handle = _assets.LoadAsset<Sprite>(address);
            ASSERT_TRUE(handle->IsDone());
            EXPECT_FALSE(handle->HasResult());
            EXPECT_EQ(handle->Result<Sprite>(), nullptr);
            EXPECT_NE(handle->Error().find(reason), std::string::npos) << handle->Error();
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("[Addressables]"));
            EXPECT_TRUE(log.Contains("'" + address + "'")) << "the line names the address";
            // Gives up the only reference, so the asynchronous request below is a new attempt
            // rather than a share in this finished handle.
            _assets.Release(handle);
        }
        ScopedLogCapture log;
        const AssetHandle async = _assets.LoadAssetAsync<Sprite>(address);
        // A failed load ends like any other: the handle becomes done, just without a result, so
        // pollers do not wait for ever.
        ASSERT_TRUE(DrainUntil([&] { return async->IsDone(); }));
        EXPECT_FALSE(async->HasResult());
        EXPECT_EQ(log.Lines().size(), 0u) << "reported once, not on every attempt";
    }
}

TEST_F(AddressablesTest, ReleaseCountsReferencesAndTheLastOneDropsTheObject) {
    const AssetHandle first = _assets.LoadAsset<Sprite>("UI/coin.png");
    const AssetHandle second = _assets.LoadAsset<Sprite>("UI/coin.png");
    // A weak pointer, so that the test does not itself keep the sprite alive.
    std::weak_ptr<Sprite> sprite = first->Result<Sprite>();
    ASSERT_FALSE(sprite.expired());

    // Both variables hold the same handle with two references; this takes back one, and the sprite
    // must stay.
    _assets.Release(first);
    EXPECT_TRUE(second->IsValid());
    EXPECT_FALSE(sprite.expired());
    EXPECT_EQ(_assets.GetCacheStatus("UI/coin.png"), AssetCacheStatus::Loaded);

    _assets.Release(second);
    EXPECT_FALSE(second->IsValid());
    EXPECT_TRUE(sprite.expired()) << "nobody else held the sprite, so it is gone";
    EXPECT_EQ(_assets.LiveCount(), 0u);
    // Only the loaded object is gone. The file is still there, so the status falls back to
    // OnDevice, not Missing.
    EXPECT_EQ(_assets.GetCacheStatus("UI/coin.png"), AssetCacheStatus::OnDevice);

    ScopedLogCapture log;
    // One release too many is logged and otherwise ignored.
    _assets.Release(second);
    EXPECT_TRUE(log.Contains("holds no reference"));

    const AssetHandle again = _assets.LoadAsset<Sprite>("UI/coin.png");
    // The test still holds the old handle, so the new one cannot happen to reuse its memory and
    // the pointers can be compared.
    EXPECT_NE(again, first) << "a released address loads anew";
    EXPECT_TRUE(again->HasResult());
}

TEST_F(AddressablesTest, ReleasedWhileLoadingNeverCallsItsListeners) {
    const AssetHandle handle = _assets.LoadAssetAsync<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]");
    int calls = 0;
    const Connection listening = handle->AddCompletedListener([&](AssetOperation&) { ++calls; });
    // Releasing the last reference ends the operation at once: done, but not valid and without a
    // result.
    _assets.Release(handle);
    EXPECT_TRUE(handle->IsDone()) << "pollers stop waiting";
    EXPECT_FALSE(handle->IsValid());
    // A new operation for the same address while the old decode may still be running. Waiting for
    // it, and for five frames more, gives the old result time to arrive; it must reach neither the
    // old handle nor its listener.
    const AssetHandle fresh = _assets.LoadAssetAsync<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]");
    ASSERT_TRUE(DrainUntil([&] { return fresh->IsDone(); }));
    for (int frame = 0; frame < 5; ++frame) {
        _queue.Drain();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle->HasResult());
    EXPECT_TRUE(fresh->HasResult());
}

TEST_F(AddressablesTest, ASynchronousLoadFinishesALoadAlreadyUnderWay) {
    const AssetHandle async = _assets.LoadAssetAsync<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_2]");
    int calls = 0;
    const Connection listening = async->AddCompletedListener([&](AssetOperation&) { ++calls; });
    // Joins the pending operation instead of starting another, and finishes it before returning.
    // The listener has therefore been called by the next lines without a single drain.
    const AssetHandle sync = _assets.LoadAsset<Sprite>("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_2]");
    EXPECT_EQ(sync, async);
    EXPECT_TRUE(sync->IsDone());
    EXPECT_TRUE(sync->HasResult());
    EXPECT_EQ(calls, 1);
    // Twenty frames of at least 1 ms, so that the worker's own result can come in and be
    // discarded.
    for (int frame = 0; frame < 20; ++frame) {
        _queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 1) << "the worker's late result does not finish it twice";
}

TEST_F(AddressablesTest, CacheStatusFollowsTheLoad) {
    EXPECT_EQ(_assets.GetCacheStatus("UI/absent.png"), AssetCacheStatus::Missing);
    // A refused address counts as Missing too, although the file it points at exists.
    EXPECT_EQ(_assets.GetCacheStatus("../outside.png"), AssetCacheStatus::Missing);
    // The status of a manifest entry can be asked without loading it first.
    EXPECT_EQ(_assets.GetCacheStatus("Pictures/Images/Diff_7/Diff_7.spriteatlas[Diff_7_1]"), AssetCacheStatus::OnDevice);
    const AssetHandle handle = _assets.LoadAssetAsync<Sprite>("UI/coin.png");
    // No drain has run since the request, so the load cannot have finished, however fast the
    // worker is.
    EXPECT_EQ(_assets.GetCacheStatus("UI/coin.png"), AssetCacheStatus::Loading);
    ASSERT_TRUE(DrainUntil([&] { return handle->IsDone(); }));
    EXPECT_EQ(_assets.GetCacheStatus("UI/coin.png"), AssetCacheStatus::Loaded);
}

// The backdrops' memory: the same file loaded as a half-size sprite is halved (rounding up) as it is
// decoded, a JPEG by the decoder's own scaling, a PNG by averaging, and keeps its colour; loaded as a
// sprite it keeps its size.
TEST_F(AddressablesTest, HalfSizeSpritesAreHalvedAsTheyAreDecoded) {
    for (const bool jpeg : {true, false}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        const std::string address = jpeg ? "Map/odd.jpg" : "Map/odd.png";
        // Odd sizes make the rounding visible: half of 321 is 160.5 and becomes 161, half of 241
        // is 120.5 and becomes 121.
        WriteImage(address, 321, 241, jpeg);
        // Half-size and full-size sprites of one address are separate loads because their types
        // differ, so both can be held at once.
        const AssetHandle half = _assets.LoadAsset<HalfSizeSprite>(address);
        const AssetHandle full = _assets.LoadAsset<Sprite>(address);
        ASSERT_NE(half->Result<HalfSizeSprite>(), nullptr) << half->Error();
        ASSERT_NE(full->Result<Sprite>(), nullptr) << full->Error();
        EXPECT_EQ(half->Result<HalfSizeSprite>()->Width(), 161.0f);
        EXPECT_EQ(half->Result<HalfSizeSprite>()->Height(), 121.0f);
        EXPECT_EQ(full->Result<Sprite>()->Width(), 321.0f);
        EXPECT_EQ(full->Result<Sprite>()->Height(), 241.0f);
        const std::shared_ptr<HalfSizeSprite> sprite = half->Result<HalfSizeSprite>();
        ASSERT_NE(sprite, nullptr);
        const Texture* texture = sprite->GetTexture().get();
        ASSERT_NE(texture, nullptr);
        SDL_Surface* pixels = texture->Surface();
        ASSERT_NE(pixels, nullptr);
        // Row 60, column 80, about the middle of the 161 by 121 image, at 4 bytes per pixel. The
        // colour has to survive both ways of halving, and the alpha exactly.
        const auto* centre = static_cast<const Uint8*>(pixels->pixels) + 60 * pixels->pitch + 80 * 4;
        EXPECT_NEAR(centre[0], 200, 4);
        EXPECT_NEAR(centre[1], 40, 4);
        EXPECT_NEAR(centre[2], 40, 4);
        EXPECT_EQ(centre[3], 255);
        _assets.Release(half);
        _assets.Release(full);
    }
}

} // namespace
} // namespace twinspot
