/*
 * Builds a complete match for tests: real bus, loop, timers, profile, database, manager and
 * controller in one container, with fakes for screens, sounds and analytics. Build writes a
 * picture catalogue to a temporary folder, binds everything and waits until the database is ready;
 * Start then loads a level and runs frames until a picture is in play. Time moves only through
 * Frame, and taps are queued as input for it. Fakes and signal listeners append to one shared
 * trace, which gives tests a single order of events. The members' declaration order matters,
 * because it decides what outlives what.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetsManager.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/futures/FuturePool.h"
#include "core/loop/CoroutineService.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/time/IUtcClock.h"
#include "core/timers/TimersService.h"
#include "core/utils/EngineRandom.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/frame/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/hittest/DifferenceTracker.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayController.h"
#include "gameplay/states/screens/ICompleteView.h"
#include "gameplay/states/screens/IFindPlayersWindow.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "gameplay/states/screens/IMatchFailWindow.h"
#include "gameplay/states/screens/IMatchWinWindow.h"
#include "gameplay/states/screens/IMiddleScreen.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "gameplay/states/screens/IThemeMusic.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "services/analytics/Analytic.h"
#include "services/analytics/MatchAnalytics.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot::test {

// What the fakes saw, in order: "curtains close", "find players 1", "overlay show", "win window" ...
using Trace = std::vector<std::string>;

// The gameplay screen without nodes: screen positions are image pixels of a 1000 x 1000 image.
class FakeGameplayScreen final : public IGameplayScreen {
public:
    static constexpr float IMAGE_SIZE = 1000.0f;
    static constexpr float TOUCH_RADIUS = 20.0f;

    // The frame around the image, as wide as this on every side.
    static constexpr float FRAME_WIDTH = 30.0f;

    // Touch positions pass through unchanged. The image test includes its edges, so 0 and 1000
    // still count as image. For example (-10, 500) is a tap marked as on the frame, and (-50, 10)
    // is no tap at all.
    std::optional<PictureTap> MapToPicture(Vector2 p) const override {
        const auto within = [&](float margin) {
            return p.x >= -margin && p.y >= -margin && p.x <= IMAGE_SIZE + margin && p.y <= IMAGE_SIZE + margin;
        };
        if (!within(FRAME_WIDTH)) {
            return std::nullopt;
        }
        return PictureTap{p, p, TOUCH_RADIUS, !within(0.0f)};
    }
};

// Every picture's images are IMAGE_SIZE pixels square.
class FakePictureSprites final : public IPictureSprites {
public:
    std::shared_ptr<Sprite> Image1(const PictureData&) const override { return _sprite; }
    std::shared_ptr<Sprite> Image2(const PictureData&) const override { return _sprite; }

private:
    // One sprite serves for both images of each picture. Its size has to equal the screen's
    // IMAGE_SIZE, or centres in image pixels would no longer match touch positions.
    std::shared_ptr<Sprite> _sprite = Sprite::Create(Texture::Solid(static_cast<int>(FakeGameplayScreen::IMAGE_SIZE),
                                                                    static_cast<int>(FakeGameplayScreen::IMAGE_SIZE),
                                                                    0x808080FFu));
};

// A screen that answers at once, or keeps the callback for the test to call (deferred).
struct Deferred {
    bool deferred = false;
    std::function<void()> pending;
    // There is one slot: a second deferred answer replaces a first that was not released. An empty
    // callback is accepted in both modes and simply does nothing.
    void Answer(std::function<void()> callback) {
        if (deferred) {
            pending = std::move(callback);
        } else if (callback) {
            callback();
        }
    }
    void Release() {
        // The slot is emptied before the call, because the callback may lead to another Answer on
        // the same object, and clearing afterwards would lose that new callback. The deferred flag
        // stays as it is.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) {
            callback();
        }
    }
};

class FakeMiddleScreen final : public IMiddleScreen {
public:
    explicit FakeMiddleScreen(Trace& trace) : _trace(trace) {}
    void Show(std::function<void()> cb) override {
        // Recorded before the callback runs, so whatever the callback sets off comes later in the
        // trace. The other fakes keep the same order.
        _trace.push_back("curtains close");
        answer.Answer(std::move(cb));
    }
    void Hide(std::function<void()> cb) override {
        _trace.push_back("curtains open");
        answer.Answer(std::move(cb));
    }
    // Closing and opening share this one answer, so deferring it holds back both.
    Deferred answer;

private:
    Trace& _trace;
};

class FakeFindPlayersWindow final : public IFindPlayersWindow {
public:
    explicit FakeFindPlayersWindow(Trace& trace) : _trace(trace) {}
    void Show(std::int32_t round, std::int32_t total, std::int32_t pictures, std::int32_t diffs,
              const std::vector<Opponent*>& opponents, std::function<void()> hideCallback) override {
        _trace.push_back("find players " + std::to_string(round) + "/" + std::to_string(total) + " " +
                         std::to_string(pictures) + "x" + std::to_string(diffs) + " with " +
                         std::to_string(opponents.size()));
        // The callback stands for the moment the window has gone away, so the match goes on from
        // here and Hide has nothing to do.
        answer.Answer(std::move(hideCallback));
    }
    void Hide() override {}
    Deferred answer;

private:
    Trace& _trace;
};

class FakeCompleteView final : public ICompleteView {
public:
    FakeCompleteView(Trace& trace, SignalBus& bus) : _trace(trace), _bus(bus) {}
    void Show(std::function<void()> cb) override {
        _trace.push_back("overlay show");
        show.Answer(std::move(cb));
    }
    void Hide(std::function<void()> cb) override {
        _trace.push_back("overlay hide");
        // The match's callback comes first and the update signal second, which gives the "play |
        // update ui" order that tests expect. The signal is fired even without a callback.
        hide.Answer([this, cb = std::move(cb)] {
            if (cb) {
                cb();
            }
            _bus.Fire(UpdatePictureUiSignal{});
        });
    }
    void Reset() override { _trace.push_back("overlay reset"); }
    // Showing and hiding are held back separately, so a test can stop the match at the overlay and
    // still let it close at once.
    Deferred show;
    Deferred hide;

private:
    Trace& _trace;
    SignalBus& _bus;
};

class FakeWinWindow final : public IMatchWinWindow {
public:
    explicit FakeWinWindow(Trace& trace) : _trace(trace) {}
    // Unlike the screens above, the window does not answer by itself: it waits for Tap, as the
    // real one waits for the player.
    void Show(std::int32_t s, std::int32_t coins, std::int32_t energy, std::int32_t rating,
              std::function<void()> cb) override {
        _trace.push_back("win window");
        score = s;
        coinReward = coins;
        energyReward = energy;
        ratingReward = rating;
        callback = std::move(cb);
    }
    void Hide() override { hidden = true; }
    // The callback is kept after the call, so tests can tap twice and see whether the match copes
    // with it.
    void Tap() {
        if (callback) {
            callback();
        }
    }
    // -1 marks a window that was never shown, which keeps it apart from a real score or reward of
    // 0.
    std::int32_t score = -1, coinReward = -1, energyReward = -1, ratingReward = -1;
    std::function<void()> callback;
    bool hidden = false;

private:
    Trace& _trace;
};

class FakeFailWindow final : public IMatchFailWindow {
public:
    explicit FakeFailWindow(Trace& trace) : _trace(trace) {}
    void Show(std::int32_t s, MatchLoss how, std::function<void()> cb) override {
        _trace.push_back("fail window");
        score = s;
        loss = how;
        callback = std::move(cb);
    }
    void Hide() override { hidden = true; }
    void Tap() {
        if (callback) {
            callback();
        }
    }
    std::int32_t score = -1;
    // Empty until the window is shown, so no kind of loss can be mistaken for a default.
    std::optional<MatchLoss> loss;
    std::function<void()> callback;
    bool hidden = false;

private:
    Trace& _trace;
};

class FakeLevelFlow final : public ILevelFlow {
public:
    // The win window's coin reward comes from here, which is why the winning test expects 50.
    std::int32_t CompleteCoinReward() const override { return 50; }
    std::int32_t LastLevelNum() const override { return 1; }
};

class FakeTheme final : public IThemeMusic {
public:
    explicit FakeTheme(Trace& trace) : _trace(trace) {}
    void PlayMainTheme() override { _trace.push_back("main theme"); }
    void PlayGameplayTheme() override { _trace.push_back("gameplay theme"); }
    void StopTheme() override { _trace.push_back("stop theme"); }

private:
    Trace& _trace;
};

class FakeSounds final : public ISoundEffects {
public:
    // Sounds go into their own list and not into the trace, so they do not disturb the joined
    // strings. The id is copied, as a view may not outlive the call.
    void PlayOnce(std::string_view id) override { played.emplace_back(id); }
    std::vector<std::string> played;
};

class RecordingAnalytics final : public IAnalyticsService {
public:
    struct Entry {
        std::string name;
        AnalyticsParams params;
        // Returns the first parameter with this key, or null. The pointer leads into the entry and
        // is good only as long as the entry is.
        const AnalyticsValue* Get(const std::string& key) const {
            for (const auto& [k, v] : params) {
                if (k == key) {
                    return &v;
                }
            }
            return nullptr;
        }
    };
    void ReportEvent(const std::string& name, const AnalyticsParams* params) override {
        // Events reported without parameters are stored with an empty list, so Get works on them
        // and returns null.
        events.push_back({name, params ? *params : AnalyticsParams{}});
    }
    void SendEventsBuffer() override {}
    // The pointers lead into the events vector. A later report may move its elements and clear()
    // destroys them, so the list has to be fetched again after either.
    std::vector<const Entry*> Named(const std::string& name) const {
        std::vector<const Entry*> found;
        for (const auto& e : events) {
            if (e.name == name) {
                found.push_back(&e);
            }
        }
        return found;
    }
    std::vector<Entry> events;
};

// One round of a level's balance: pictureCount pictures of differenceCount differences.
struct RoundShape {
    std::int32_t pictures = 1;
    std::int32_t differences = 3;
};

// The match as the map scene composes it, on a hand-driven clock, with fake screens. The catalogue is
// written into a content folder as picture descriptions with an atlas of two one-pixel images each.
class MatchHarness : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Ends the scopes that point at this fixture while its members still exist, then empties the
    // pool so that no future reaches the next test with this test's loop.
    void TearDown() override {
        analyticsLent.reset();
        futures.reset();
        FuturePool::Free();
    }

    // Level 1 has the given rounds; the catalogue holds `spare` more pictures per difference count than
    // the level needs.
    void Build(const std::vector<RoundShape>& rounds, int spare = 1) {
        // A fixed seed makes random choices repeat from run to run.
        EngineRandom::Seed(5);
        std::filesystem::create_directories(folder.Path() / "data");
        std::filesystem::create_directories(folder.Path() / "content");
        bus = std::make_shared<SignalBus>();
        // Signals are declared before the services and listeners below come to the bus.
        DeclareGameplaySignals(*bus);
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        bus->Declare<PlayerProfileDirtySignal>();
        bus->Declare<ConnectionErrorSignal>();
        container.BindInstance<SignalBus>(bus);
        FuturePool::Free(); // pooled futures keep the game loop they were made with
        futures.emplace(container);
        analyticsServices = {&analytics, nullptr, true};
        analyticsLent.emplace(analyticsServices);

        // The clock is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. The UTC clock and the input below are lent in the same way.
        container.BindInstance<IClock>(std::shared_ptr<IClock>(&clock, [](IClock*) {}));
        container.BindInstance<IUtcClock>(std::shared_ptr<IUtcClock>(&utcClock, [](IUtcClock*) {}));
        loop = std::make_shared<GameLoopService>(clock);
        container.BindInstance<GameLoopService>(loop);
        coroutines = std::make_shared<CoroutineService>(clock);
        container.BindInstance<CoroutineService, ICoroutineService>(coroutines);
        timers = std::make_shared<TimersService>(clock, loop);
        timers->Run();
        container.BindInstance<TimersService, ITimersService>(timers);
        prefs = std::make_shared<PlayerPrefs>(folder.Path() / "data");
        container.BindInstance<PlayerPrefs>(prefs);
        container.BindInstance<Input>(std::shared_ptr<Input>(&input, [](Input*) {}));

        config = std::make_shared<RemoteConfigController>();
        LevelBalanceInfo balance;
        // Rounds with the same difference count share an entry: {{1, 3}, {1, 3}} needs two such
        // pictures, and three are written with the default spare.
        std::map<std::int32_t, int> needed;
        for (const auto& r : rounds) {
            balance.rounds.push_back(RoundInfo{r.pictures, r.differences, 120});
            needed[r.differences] += r.pictures;
        }
        // The same balance twice, so that both the tutorial level 0 and level 1 can be started.
        config->LevelBalanceLibrary.levels = {balance, balance};
        int number = 1;
        // The map is sorted by difference count, and numbers are handed out in that order. For
        // {{2, 3}, {1, 4}} Diff_1 to Diff_3 have 3 differences and Diff_4 and Diff_5 have 4. Tests
        // that name a picture by id depend on this.
        for (const auto& [differences, count] : needed) {
            for (int i = 0; i < count + spare; ++i) {
                WritePicture(number, differences);
                config->PictureLibrary.pictures.push_back(number++);
            }
        }
        // The library is filled by hand above, so the flag that says it has arrived is set by hand
        // too.
        config->DataLoaded = true;
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        model = std::make_shared<BotConfiguration>(nullptr);
        // Idle bots are the default, so a picture ends only by what the test does. The call writes
        // into the model and has to come after its creation.
        BotsNeverFind();
        container.BindInstance<BotConfiguration>(model);

        store = std::make_shared<Addressables>(folder.Path() / "content", mainThread, 1);
        container.BindInstance<Addressables>(store);
        container.BindSingle<AssetsManager, IAssetsManager>();
        profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{folder.Path() / "data", "1.0"});
        // The profile is created here with its own settings and not by the container, so its
        // dependencies have to be injected explicitly.
        container.Inject(*profile);
        container.BindInstance<PlayerProfile>(profile);
        container.BindSingle<PicturesDatabase>();

        screen = std::make_shared<FakeGameplayScreen>();
        // Each fake is bound under its own type and its interface: the match asks for the
        // interface, while the test keeps the concrete pointer to steer and inspect it.
        container.BindInstance<FakeGameplayScreen, IGameplayScreen>(screen);
        container.BindInstance<FakePictureSprites, IPictureSprites>(std::make_shared<FakePictureSprites>());
        middle = std::make_shared<FakeMiddleScreen>(trace);
        container.BindInstance<FakeMiddleScreen, IMiddleScreen>(middle);
        findPlayers = std::make_shared<FakeFindPlayersWindow>(trace);
        container.BindInstance<FakeFindPlayersWindow, IFindPlayersWindow>(findPlayers);
        completeView = std::make_shared<FakeCompleteView>(trace, *bus);
        container.BindInstance<FakeCompleteView, ICompleteView>(completeView);
        winWindow = std::make_shared<FakeWinWindow>(trace);
        container.BindInstance<FakeWinWindow, IMatchWinWindow>(winWindow);
        failWindow = std::make_shared<FakeFailWindow>(trace);
        container.BindInstance<FakeFailWindow, IMatchFailWindow>(failWindow);
        container.BindInstance<FakeLevelFlow, ILevelFlow>(std::make_shared<FakeLevelFlow>());
        container.BindInstance<FakeTheme, IThemeMusic>(std::make_shared<FakeTheme>(trace));
        sounds = std::make_shared<FakeSounds>();
        container.BindInstance<FakeSounds, ISoundEffects>(sounds);
        container.BindSingle<MissClickManager>();
        container.BindSingle<GameplayManager>();
        container.BindSingle<MatchAnalytics, ILevelAnalytics>();
        container.BindSingle<GameplayController>();
        // Has to listen before a level is loaded, or the level's first reports would be missing.
        container.Resolve<MatchAnalytics>()->Initialize();

        // The connections are kept in the list, because the handlers capture this fixture and must
        // not outlive it.
        listening.Add(bus->Subscribe<RoundSwitchedSignal>([this](const RoundSwitchedSignal& s) {
            trace.push_back("round " + std::to_string(s.currentRound));
        }));
        listening.Add(bus->Subscribe<PictureSwitchedSignal>([this](const PictureSwitchedSignal& s) {
            trace.push_back("picture " + std::to_string(s.currentPicture) + "/" + std::to_string(s.totalPictures));
        }));
        listening.Add(bus->Subscribe<GameStartedSignal>([this](const GameStartedSignal&) { trace.push_back("game started"); }));
        listening.Add(bus->Subscribe<UpdatePictureUiSignal>([this](const UpdatePictureUiSignal&) { trace.push_back("update ui"); }));
        listening.Add(bus->Subscribe<GamePlayStartedSignal>([this](const GamePlayStartedSignal&) { trace.push_back("play"); }));
        listening.Add(bus->Subscribe<FinishPictureSignal>([this](const FinishPictureSignal&) { trace.push_back("finish picture"); }));
        listening.Add(bus->Subscribe<GameFinishedSignal>([this](const GameFinishedSignal& s) {
            trace.push_back("game finished");
            // Copied out of the signal, so tests can look at the result long after the match has
            // gone.
            result = s.result;
        }));
        listening.Add(bus->Subscribe<MissedDifferencesRevealSignal>([this](const MissedDifferencesRevealSignal& s) {
            trace.push_back("missed " + std::to_string(s.points.size()));
            // Taken from the hand-driven clock, so the reveal time can be measured to the frame.
            revealedAt = clock.Time();
        }));
        listening.Add(bus->Subscribe<GameplayFinishedSignal>([this](const GameplayFinishedSignal&) { trace.push_back("gameplay finished"); }));

        database = container.Resolve<PicturesDatabase>();
        database->Initialize();
        // Loading takes several frames, as results arrive through the main thread queue. On
        // failure Build stops here, before the controller and the manager are set.
        ASSERT_TRUE(RunUntil([&] { return database->IsReady(); }, 10.0f)) << "the catalogue never loaded";
        controller = container.Resolve<GameplayController>();
        manager = container.Resolve<GameplayManager>();
    }

    // Writes one catalogue entry: the description, two images and the atlas that names them.
    // Orientation, shapes and rotations are left out, so the parser's defaults apply.
    void WritePicture(int number, int differences) {
        std::string points;
        for (int d = 0; d < differences; ++d) {
            // Spread over the image, 0.05 wide, well apart from each other.
            const float x = 0.1f + 0.8f * static_cast<float>(d) / static_cast<float>(std::max(1, differences - 1));
            // A comma goes before each point but the first. The explicit std::string makes the sum
            // a string and not pointer arithmetic on literals.
            points += (d ? "," : "") + std::string("{\"Center\":{\"x\":") + std::to_string(x) +
                      ",\"y\":0.5},\"Width\":0.05,\"Height\":0.05,\"Number\":" + std::to_string(d) + "}";
        }
        const std::string id = "Diff_" + std::to_string(number);
        folder.WriteFile("content/Pictures/Jsons/" + id + ".json",
                         "{\"Id\":\"" + id + "\",\"Image1Path\":\"a\",\"Image2Path\":\"b\",\"Points\":[" + points + "]}");
        // A one-pixel PNG, twice: a match does not start on pictures whose images do not load.
        static const std::string PIXEL("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89"
                                       "\0\0\0\nIDATx\x9c\x63\0\x01\0\0\x05\0\x01\r\n\x2d\xb4\0\0\0\0IEND\xae\x42\x60\x82",
                                       67);
        const std::string images = "content/Pictures/Images/" + id + "/";
        folder.WriteFile(images + "a.png", PIXEL);
        folder.WriteFile(images + "b.png", PIXEL);
        // The sprite names "a" and "b" have to equal Image1Path and Image2Path above, since an
        // image address is the atlas path followed by the sprite name in brackets.
        folder.WriteFile(images + id + ".spriteatlas",
                         "{\"name\":\"" + id + "\",\"sprites\":[{\"name\":\"a\",\"file\":\"a.png\",\"width\":1,\"height\":1},"
                                               "{\"name\":\"b\",\"file\":\"b.png\",\"width\":1,\"height\":1}]}");
    }

    // Bots find a difference on every tick, or never.
    void BotsAlwaysFind() {
        model->StoredParameters().UseLimits = true;
        model->StoredParameters().MinChanceLimit = -20.0f;
        model->StoredParameters().MaxChanceLimit = -10.0f;
    }
    void BotsNeverFind() {
        model->StoredParameters().UseLimits = true;
        model->StoredParameters().MinChanceLimit = 1000.0f;
        model->StoredParameters().MaxChanceLimit = 2000.0f;
    }

    // The clock moves first, so all that follows sees the new time, and queued touches become this
    // frame's input before the loop runs. Waiting for decodes before draining delivers images in
    // the same frame however fast the worker is, which keeps the number of frames repeatable.
    void Frame() {
        clock.Advance(FRAME);
        input.BeginFrame();
        store->WaitForDecodes();
        mainThread.Drain();
        loop->RunFrame();
        coroutines->RunFrame();
    }

    template <class Done>
    bool RunUntil(Done done, float seconds) {
        // The condition is checked before each frame, so nothing runs if it already holds, and
        // once more after the last. It may be called twice in a row without a frame between, so it
        // should have no side effects. Ten seconds are about 600 frames.
        for (int i = 0; i < static_cast<int>(seconds / FRAME) && !done(); ++i) {
            Frame();
        }
        return done();
    }

    void Frames(float seconds) {
        // A condition that never holds turns the limit into the exact running time.
        RunUntil([] { return false; }, seconds);
    }

    bool Start(std::int32_t level = 1) {
        // A refused load returns false without Begin, so a test sees a level that cannot start as
        // a failed Start.
        if (!controller->Load(level)) {
            return false;
        }
        controller->Begin();
        return RunUntil([&] { return manager->IsPlaying(); }, 10.0f);
    }

    // A press and a release at the position, one frame apart.
    void Tap(Vector2 position, Vector2 release) {
        // The frame between press and release lets the match see them as two events. A tap thus
        // takes two frames, and a distant release position turns it into a swipe.
        input.QueuePointerDown(position);
        Frame();
        input.QueuePointerUp(release);
        Frame();
    }
    void Tap(Vector2 position) { Tap(position, position); }

    // Taps every difference of the picture being played.
    void ClearPicture() {
        // Copied first, because each find shortens the tracker's list and the last one may already
        // bring up the next picture, whose points must not be tapped.
        const std::vector<Point> open = manager->Differences().ClosedPoints();
        for (const Point& p : open) {
            Tap(p.Center);
        }
    }

    std::string Joined(std::size_t from = 0) const {
        std::string text;
        // The index is that of the first entry wanted, usually trace.size() noted earlier. At or
        // past the end the text is empty.
        for (std::size_t i = from; i < trace.size(); ++i) {
            text += (i > from ? " | " : "") + trace[i];
        }
        return text;
    }

    bool InState(const std::type_info& type) const {
        Fsm* fsm = manager->GetFsm();
        // Compares the exact type, so a base class of the current state does not match. Before a
        // level is loaded there is no state machine, and the answer is false.
        return fsm && fsm->CurrentState() && fsm->CurrentState()->Type() == std::type_index(type);
    }

    // Declared first and so destroyed last: the store, the preferences and the profile work on
    // files in this folder.
    TempFolder folder;
    ManualClock clock;
    double revealedAt = -1.0;
    // A fixed moment, 20000 days after the epoch, so nothing depends on the day the tests run.
    ManualUtcClock utcClock{std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000))};
    Input input;
    MainThreadQueue mainThread;
    RecordingAnalytics analytics;
    Analytic::Services analyticsServices;
    std::optional<Analytic::Scope> analyticsLent;
    // Stands before the fakes below, because they hold references to it.
    Trace trace;
    // Empty until the match reports its end, which lets tests tell an unfinished match from a lost
    // one.
    std::optional<GameplayResult> result;

    std::shared_ptr<SignalBus> bus;
    std::shared_ptr<GameLoopService> loop;
    std::shared_ptr<CoroutineService> coroutines;
    std::shared_ptr<TimersService> timers;
    std::shared_ptr<PlayerPrefs> prefs;
    std::shared_ptr<RemoteConfigController> config;
    std::shared_ptr<BotConfiguration> model;
    std::shared_ptr<Addressables> store;
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<FakeGameplayScreen> screen;
    std::shared_ptr<FakeMiddleScreen> middle;
    std::shared_ptr<FakeFindPlayersWindow> findPlayers;
    std::shared_ptr<FakeCompleteView> completeView;
    std::shared_ptr<FakeWinWindow> winWindow;
    std::shared_ptr<FakeFailWindow> failWindow;
    std::shared_ptr<FakeSounds> sounds;
    std::shared_ptr<PicturesDatabase> database;
    std::shared_ptr<GameplayController> controller;
    std::shared_ptr<GameplayManager> manager;
    // The trace's listeners.
    ConnectionList listening;
    // Last: the container disposes its singles before the objects above go away.
    Container container;
    // Made from the container and declared after it, so the scope ends first even without
    // TearDown.
    std::optional<FuturePool::ContainerScope> futures;
};

} // namespace twinspot::test
