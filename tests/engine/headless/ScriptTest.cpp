#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/anchors/Anchor.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptGameHooks.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParseTest, EveryCommandIsReadWithItsArguments) {
    const std::string text = "# a comment line\n"
                             "wait 1.5\n"
                             "frames 3   # trailing comment\n"
                             "\n"
                             "tap 10 20\n"
                             "press 1 2\n"
                             "move 3 4\n"
                             "release 5 6\n"
                             "click PlayButton\n"
                             "pinch -25\n"
                             "key Escape\n"
                             "tapdiff 2\n"
                             "tapmiss\n"
                             "screenshot out/a.png\n"
                             "quit\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
    const std::vector<Kind> kinds{Kind::Wait,  Kind::Frames,  Kind::Tap,     Kind::Press,      Kind::Move,
                                  Kind::Release, Kind::Click, Kind::Pinch,   Kind::Key,        Kind::TapDiff,
                                  Kind::TapMiss, Kind::Screenshot, Kind::Quit};
    ASSERT_EQ(script.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    }
    EXPECT_DOUBLE_EQ(script.commands[0].number, 1.5);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[2].line, 5);
    EXPECT_FLOAT_EQ(script.commands[2].y, 20.0f);
    EXPECT_EQ(script.commands[6].text, "PlayButton");
    EXPECT_DOUBLE_EQ(script.commands[7].number, -25.0);
    EXPECT_EQ(script.commands[8].key, KeyCode::Escape);
    EXPECT_EQ(script.commands[11].text, "out/a.png");
}

TEST(ScriptParseTest, ABadLineIsNamedWithFileAndLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"wait", "'wait' expects SECONDS"},
        {"wait soon", "'soon' is not a number of seconds"},
        {"wait -1", "cannot wait a negative time"},
        {"frames 2.5", "whole number"},
        {"tap 10", "'tap' expects X Y"},
        {"tap 10 -5", "cannot be negative"},
        {"move 1e999 3", "is not a number"},
        {"click", "'click' expects NAME"},
        {"key nokey", "unknown key 'nokey'"},
        {"tapdiff 1.5", "whole difference number"},
        {"tapmiss 3", "no arguments"},
        {"screenshot shot.jpg", "must end in .png"},
        {"quit now", "no arguments"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        const std::string text = std::string("frames 1\n# fine\n") + c.line + "\nframes 2\n";
        EXPECT_FALSE(ParseScript(text, "dir/run.txt", script, error)) << c.line;
        EXPECT_EQ(error.rfind("dir/run.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript("/nonexistent/twinspot/run.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/twinspot/run.txt"), std::string::npos);
}

// Runs frames on the fixture's stage and records screenshots instead of writing them.
class RecordingHost final : public IScriptHost {
public:
    explicit RecordingHost(std::function<void()> step) : _step(std::move(step)) {}
    void RunFrame() override {
        ++frames;
        _step();
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        if (failScreenshots) {
            error = "disk full";
            return false;
        }
        shots.push_back(path);
        return true;
    }
    int frames = 0;
    bool failScreenshots = false;
    std::vector<std::string> shots;

private:
    std::function<void()> _step;
};

class ScriptRunTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine->GetScreen().SetSize(540, 960);
        Canvas::FitRootsToScreen(*stage);
        host = std::make_unique<RecordingHost>([this] { Step(); });
        ScriptGameHooks::ClearPictureProbe();
    }
    void TearDown() override {
        ScriptGameHooks::ClearPictureProbe();
        ScriptGameHooks::SetProbeExpected(false);
        host.reset();
        StageFixture::TearDown();
    }
    int Run(const std::string& text, std::string& error) {
        Script script;
        if (!ParseScript(text, "t.txt", script, error)) {
            return -1;
        }
        ScriptRunner runner(*host, *engine, "shots");
        return runner.Run(script, error);
    }
    Button* AddButton(const char* name, Vector2 screenCentre, int& clicks) {
        Node* node = Box(name, screenCentre, {200, 100});
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        button->OnClick().Add([&clicks] { ++clicks; }).Release();
        return button;
    }
    std::unique_ptr<RecordingHost> host;
};

TEST_F(ScriptRunTest, CommandsRunTheirFramesAndReachTheScene) {
    int byName = 0;
    int byAnchor = 0;
    int byTap = 0;
    AddButton("Named", {100, 100}, byName);
    AddButton("Anchored", {300, 300}, byAnchor)->GetNode().AddComponent<Anchor>("go");
    AddButton("Tapped", {200, 860}, byTap); // image coordinates (200, 100)
    std::string error;
    const int code = Run("wait 0.5\nframes 2\nclick Named\nclick go\ntap 200 100\npress 1 1\nmove 2 2\n"
                         "release 2 2\npinch 10\nkey a\nscreenshot s.png\n",
                         error);
    ASSERT_EQ(code, 0) << error;
    EXPECT_EQ(byName, 1);
    EXPECT_EQ(byAnchor, 1);
    EXPECT_EQ(byTap, 1);
    // 30 + 2 + 2 + 2 + 2 + 1 + 1 + 1 + 1 + 2 frames.
    EXPECT_EQ(host->frames, 44);
    ASSERT_EQ(host->shots.size(), 1u);
    EXPECT_EQ(host->shots[0], "shots/s.png");
}

TEST_F(ScriptRunTest, QuitStopsAndFailuresNameTheLine) {
    std::string error;
    EXPECT_EQ(Run("frames 1\nquit\nframes 100\n", error), 0);
    EXPECT_EQ(host->frames, 1);

    EXPECT_EQ(Run("frames 1\nclick Nowhere\n", error), 2);
    EXPECT_NE(error.find("t.txt:2: no active node or anchor named 'Nowhere'"), std::string::npos) << error;

    host->failScreenshots = true;
    EXPECT_EQ(Run("screenshot x.png\n", error), 2);
    EXPECT_NE(error.find("t.txt:1: cannot write 'shots/x.png': disk full"), std::string::npos) << error;
}

TEST_F(ScriptRunTest, PictureCommandsNeedTheGamesHook) {
    ScopedLogCapture log;
    std::string error;
    EXPECT_EQ(Run("tapdiff 1\ntapmiss\n", error), 0);
    EXPECT_TRUE(log.Contains("t.txt:1: no picture is being played"));
    EXPECT_TRUE(log.Contains("t.txt:2: no picture is being played"));
    EXPECT_EQ(host->frames, 0);

    int clicks = 0;
    AddButton("Diff", {400, 500}, clicks);
    int frameWhenPlaying = host->frames + 5;
    ScriptGameHooks::SetPictureProbe({
        [&] { return host->frames >= frameWhenPlaying; },
        [](int k) { return k == 1 ? std::optional<Vector2>(Vector2{400, 500}) : std::nullopt; },
        [] { return std::optional<Vector2>(Vector2{5, 5}); },
    });
    log.Clear();
    EXPECT_EQ(Run("tapdiff 1\ntapdiff 7\ntapmiss\n", error), 0) << error;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("t.txt:2: the picture has no difference 7; skipped"));
    EXPECT_EQ(host->frames, frameWhenPlaying + 4) << "waited five frames, then two taps of two frames";
}

TEST_F(ScriptRunTest, APictureCommandWaitsForAProbeThatTheGameAnnounced) {
    // A game composes its match screen a few frames in; a script that starts with tapdiff waits for it.
    ScriptGameHooks::SetProbeExpected(true);
    int clicks = 0;
    AddButton("Diff", {400, 500}, clicks);
    host = std::make_unique<RecordingHost>([this] {
        Step();
        if (host->frames == 3) {
            ScriptGameHooks::SetPictureProbe({[] { return true; },
                                              [](int) { return std::optional<Vector2>(Vector2{400, 500}); },
                                              [] { return std::optional<Vector2>(); }});
        }
    });
    std::string error;
    EXPECT_EQ(Run("tapdiff 0\n", error), 0) << error;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host->frames, 5) << "three frames until the probe came, then the tap's two";
}

} // namespace
} // namespace twinspot
