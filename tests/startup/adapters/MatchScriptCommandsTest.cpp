/*
 * Tests the script commands that tap on a picture, from parsing a line to the tap itself. The
 * match object registers its commands, Run parses a script against that registry and executes each
 * line, and the commands ask a probe where to tap. RecordingSteps stands for the frame loop and
 * its frame count is the only clock: the fake probe compares it with playingFrom to decide whether
 * a picture is playing, so waiting and tapping show up as exact frame numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "startup/adapters/IPictureProbe.h"
#include "startup/adapters/MatchScriptCommands.h"

namespace twinspot {
namespace {

// Counts frames (running a hook on each) and records taps.
class RecordingSteps final : public IScriptSteps {
public:
    void RunFrame() override {
        // Counted before the hook runs, so the hook sees 1 on the first frame.
        ++frames;
        if (onFrame) {
            onFrame(frames);
        }
    }
    void Tap(Vector2 screen) override {
        taps.push_back(screen);
        // A tap costs two frames and does not call the hook, which keeps the expected totals easy
        // to add up.
        frames += 2;
    }
    int frames = 0;
    std::vector<Vector2> taps;
    std::function<void(int)> onFrame;
};

// A match screen whose picture takes taps from a given frame on, with difference 1 at (400, 500).
class FakeProbe final : public IPictureProbe {
public:
    explicit FakeProbe(const RecordingSteps& steps) : _steps(steps) {}
    bool IsPicturePlaying() const override { return _steps.frames >= playingFrom; }
    std::optional<Vector2> DifferenceCentre(int number) const override {
        return number == 1 ? std::optional<Vector2>(Vector2{400, 500}) : std::nullopt;
    }
    std::optional<Vector2> MissPosition() const override { return miss; }
    int playingFrom = 0;
    std::optional<Vector2> miss = Vector2{5, 5};

private:
    const RecordingSteps& _steps;
};

class MatchScriptCommandsTest : public ::testing::Test {
protected:
    // Registration has to come before any parsing, since the parser recognises these commands
    // through the registry.
    MatchScriptCommandsTest() { match.Register(commands); }

    // Parses the script with the match's commands and runs each line through the registry.
    void Run(const std::string& text) {
        Script script;
        std::string error;
        // A failed ASSERT leaves only this helper; the test that called Run carries on.
        ASSERT_TRUE(ParseScript(text, "t.txt", script, error, &commands)) << error;
        for (const ScriptCommand& command : script.commands) {
            ASSERT_EQ(command.kind, ScriptCommand::Kind::Registered);
            const auto* registered = commands.Find(command.name);
            ASSERT_NE(registered, nullptr);
            // A skipped command also returns true: a missing picture or difference is logged under
            // the "t.txt:1" style label and does not stop the script.
            ASSERT_TRUE(registered->run(command, steps, script.file + ":" + std::to_string(command.line), error));
        }
    }

    MatchScriptCommands match;
    ScriptCommandRegistry commands;
    RecordingSteps steps;
    FakeProbe probe{steps};
};

TEST_F(MatchScriptCommandsTest, BadLinesAreNamedWithFileAndLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"tapdiff", "t.txt:2: 'tapdiff' expects K"},
        {"tapdiff one", "t.txt:2: 'one' is not a difference number"},
        {"tapdiff 1.5", "t.txt:2: tapdiff expects a whole difference number"},
        {"tapmiss 3", "t.txt:2: 'tapmiss' expects no arguments"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("tapmiss\n") + c.line + "\n", "t.txt", script, error, &commands)) << c.line;
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(MatchScriptCommandsTest, WithoutAMatchScreenThePictureCommandsAreSkipped) {
    ScopedLogCapture log;
    Run("tapdiff 1\ntapmiss\n");
    EXPECT_TRUE(log.Contains("t.txt:1: no picture is being played; skipped"));
    EXPECT_TRUE(log.Contains("t.txt:2: no picture is being played; skipped"));
    EXPECT_EQ(steps.frames, 0) << "no probe and none announced: no waiting";
    EXPECT_TRUE(steps.taps.empty());
}

TEST_F(MatchScriptCommandsTest, TheCommandsWaitForAPictureThenTapWhereTheProbeSays) {
    probe.playingFrom = 5;
    match.SetProbe(&probe);
    ScopedLogCapture log;
    Run("tapdiff 1\ntapdiff 7\ntapmiss\n");
    ASSERT_EQ(steps.taps.size(), 2u);
    EXPECT_FLOAT_EQ(steps.taps[0].x, 400.0f);
    EXPECT_FLOAT_EQ(steps.taps[0].y, 500.0f);
    EXPECT_FLOAT_EQ(steps.taps[1].x, 5.0f);
    EXPECT_TRUE(log.Contains("t.txt:2: the picture has no difference 7; skipped"));
    // The count goes from 0 to 5 while waiting, to 7 after the first tap, stays at 7 for the
    // missing difference and reaches 9 after tapmiss, which no longer has to wait.
    EXPECT_EQ(steps.frames, 5 + 4) << "waited five frames, then two taps of two frames";

    probe.miss.reset();
    log.Clear();
    Run("tapmiss\n");
    EXPECT_TRUE(log.Contains("t.txt:1: no place outside the differences; skipped"));
    EXPECT_EQ(steps.taps.size(), 2u);
}

TEST_F(MatchScriptCommandsTest, AnAnnouncedProbeIsWaitedForAndAPictureThatNeverComesGivesUp) {
    // A game composes its match screen a few frames in; a script that starts with tapdiff waits for it.
    match.SetProbeExpected(true);
    // Hands over the probe during the third frame, from inside the wait itself. Its picture plays
    // from frame 0 on, so the wait ends right there.
    steps.onFrame = [this](int frame) {
        if (frame == 3) {
            match.SetProbe(&probe);
        }
    };
    Run("tapdiff 0\n");
    EXPECT_EQ(steps.frames, 3) << "three frames until the probe came";
    ASSERT_TRUE(steps.taps.empty()) << "difference 0 is not on the picture";

    // A probe that never plays a picture: the wait ends after its limit of game time.
    probe.playingFrom = 1 << 30;
    steps.frames = 0;
    ScopedLogCapture log;
    Run("tapdiff 1\n");
    // Sixty frames make a second of the limit, and one more frame passes before the command gives
    // up.
    EXPECT_EQ(steps.frames, static_cast<int>(MatchScriptCommands::PICTURE_WAIT_SECONDS * 60) + 1);
    EXPECT_TRUE(log.Contains("t.txt:1: no picture is being played; skipped"));

    // The screen goes away: its probe is forgotten, and a probe of another screen is not.
    FakeProbe other{steps};
    match.ClearProbe(&other);
    EXPECT_FALSE(match.IsPicturePlaying());
    // The false result above came from the far-off start frame. Only with that lowered to 0 does
    // the next check prove that clearing another probe left this one in place.
    probe.playingFrom = 0;
    EXPECT_TRUE(match.IsPicturePlaying());
    match.ClearProbe(&probe);
    EXPECT_FALSE(match.IsPicturePlaying());
}

} // namespace
} // namespace twinspot
