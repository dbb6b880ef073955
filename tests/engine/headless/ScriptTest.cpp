/*
 * Checks the script language of headless runs from text to effect. The parse tests turn text into
 * a Script or an error that carries file and line; the run tests pass a Script to a ScriptRunner,
 * which drives a stage fixture through RecordingHost, so frames and screenshot paths can be
 * counted without files being written. HitCommand builds a registry with one extra command, and
 * the same registry has to reach both ParseScript and the runner: the first uses it to accept the
 * line, the second to execute it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/anchors/Anchor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using Kind = ScriptCommand::Kind;

// Comments and blank lines yield no command, so command indexes and line numbers drift apart:
// seventeen lines of text give fifteen commands.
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
                             "wheel 1.5\n"
                             "key Escape\n"
                             "screenshot out/a.png\n"
                             "dump out/scene.jsonl\n"
                             "clicktext \t Not  enough energy  \r\n"
                             "clicktext OK# a comment\n"
                             "quit\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "run.txt", script, error)) << error;
    const std::vector<Kind> kinds{Kind::Wait, Kind::Frames, Kind::Tap, Kind::Press, Kind::Move,
                                  Kind::Release, Kind::Click, Kind::Pinch, Kind::Wheel, Kind::Key, Kind::Screenshot,
                                  Kind::Dump, Kind::ClickText, Kind::ClickText, Kind::Quit};
    // This stops the test on a mismatch, because the loop and the checks below index the vector
    // without a bounds check.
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
    EXPECT_DOUBLE_EQ(script.commands[8].number, 1.5);
    EXPECT_EQ(script.commands[9].key, KeyCode::Escape);
    EXPECT_EQ(script.commands[10].text, "out/a.png");
    EXPECT_EQ(script.commands[11].text, "out/scene.jsonl");
    // The text argument is the rest of the line, not a list of words: the double space inside
    // survives, while the tab before it and the spaces and carriage return after it go.
    EXPECT_EQ(script.commands[12].text, "Not  enough energy") << "the text as written, its ends trimmed";
    // A `#` starts a comment even when it directly follows a word, so `OK# a comment` leaves `OK`.
    EXPECT_EQ(script.commands[13].text, "OK");
}

// Each case puts one faulty line between good ones. The faults cover unknown names, missing or
// surplus arguments, text that is no number, and numbers out of range, such as 1e999, which
// overflows a double and is reported as not a number.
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
        {"tapdiff 1", "unknown command 'tapdiff'"}, // a game's command, not registered here
        {"screenshot shot.jpg", "must end in .png"},
        {"dump", "'dump' expects FILE"},
        {"dump a.jsonl b.jsonl", "'dump' expects FILE"},
        {"clicktext   ", "'clicktext' expects TEXT"},
        {"quit now", "no arguments"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        // The bad line comes third, after a command and a comment, so the expected prefix `:3: `
        // also proves that comment lines are counted.
        const std::string text = std::string("frames 1\n# fine\n") + c.line + "\nframes 2\n";
        EXPECT_FALSE(ParseScript(text, "dir/run.txt", script, error)) << c.line;
        // `rfind` with position 0 can match only at the start, which makes this a prefix test; the
        // message itself is then searched for anywhere in the error.
        EXPECT_EQ(error.rfind("dir/run.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    Script script;
    std::string error;
    // When the file cannot be opened there is no line to name, so only the path is required in the
    // error.
    EXPECT_FALSE(LoadScript("/nonexistent/twinspot/run.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/twinspot/run.txt"), std::string::npos);
}

// Runs frames on the fixture's stage and records screenshots instead of writing them.
class RecordingHost final : public IScriptHost {
public:
    // The step is injected because `Step()` belongs to the fixture. The callback captures the
    // fixture, so the host must not run frames once the stage is torn down.
    explicit RecordingHost(std::function<void()> step) : _step(std::move(step)) {}
    void RunFrame() override {
        ++frames;
        _step();
    }
    // A failure returns before the path is recorded, so `shots` lists successful saves only. The
    // runner puts the error text at the end of its own message.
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
    // The base fixture comes first, since it provides the engine and stage used here. The size is
    // set before the roots are fitted to it, and the height of 960 is what the flipped tap
    // coordinates below depend on.
    void SetUp() override {
        StageFixture::SetUp();
        engine->GetScreen().SetSize(540, 960);
        Canvas::FitRootsToScreen(*stage);
        host = std::make_unique<RecordingHost>([this] { Step(); });
    }
    // Teardown runs in reverse: the host goes first because its callback steps the stage that the
    // base class is about to take down.
    void TearDown() override {
        host.reset();
        StageFixture::TearDown();
    }
    // Returns -1 when the text does not parse, which keeps that case apart from the runner's own
    // results, 0 for success and 2 for a failed command. Each call makes a new runner but shares
    // the host, so frame counts add up over several calls in one test.
    int Run(const std::string& text, std::string& error) {
        Script script;
        if (!ParseScript(text, "t.txt", script, error)) {
            return -1;
        }
        ScriptRunner runner(*host, *engine, "shots");
        return runner.Run(script, error);
    }
    // The listener holds a reference to the caller's counter, so the counter has to be in scope
    // for as long as the button can be clicked.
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
    // Scene y grows upwards while script coordinates count from the top of the image: 960 - 100 =
    // 860, so `tap 200 100` lands on the centre of this button.
    AddButton("Tapped", {200, 860}, byTap); // image coordinates (200, 100)
    std::string error;
    // `click` is used once with a node name and once with an anchor name, since `go` is the anchor
    // on the node called Anchored. `tap` then reaches the third button by position alone.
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

// `quit` is a success that skips the remaining commands, whereas a failing command ends the run
// with 2 and an error that begins with file and line.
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

// The clip has a name and a length but null for its data, which is enough because the test reads
// the log and not the audio output.
TEST_F(ScriptRunTest, TheSoundsAScriptedRunPlaysAreLogged) {
    Node* speaker = canvas->AddChild("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("Sounds/click.wav", 0.2, nullptr));
    ScopedLogCapture log;
    {
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript("frames 1\n", "t.txt", script, error));
        ScriptRunner runner(*host, *engine, "shots");
        // Both starts come after the runner is constructed and before `Run`. The same clip must
        // give two lines, so repeated starts are not merged.
        source->Play();
        source->Play();
        EXPECT_EQ(runner.Run(script, error), 0);
    }
    // The runner has left its scope here, so this start must add no line to the two expected ones.
    source->Play();
    std::vector<std::string> sounds;
    // Other log lines may be captured as well, so those without the word `sound` are dropped
    // before the exact comparison.
    for (const auto& line : log.Lines()) {
        if (line.text.find("sound") != std::string::npos) {
            sounds.push_back(line.text);
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"[Script] sound Sounds/click.wav", "[Script] sound Sounds/click.wav"}))
        << "each start while the runner lives, none after";
}

// A command the way a game adds one: "hit NAME FRAMES" waits FRAMES frames, then taps the centre of the
// node of that name below `root`, or fails when there is none.
ScriptCommandRegistry HitCommand(int& ran, Node* root = nullptr) {
    // Both callbacks are stored in the returned registry, and the second one keeps `ran` by
    // reference, so the counter must outlive the registry. With the default null `root` the
    // command can be parsed, but running it always ends in the error.
    ScriptCommandRegistry commands;
    const bool added = commands.Add(
        "hit", {[](const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
                    double frames = 0.0;
                    // The expected count leaves out the command's own name, while the indexes
                    // start after it: in `hit Target 3`, argument 1 is `Target` and argument 2 is
                    // 3. The short circuit keeps `Number` from reading an argument that is not
                    // there.
                    if (!arguments.Expect(2, "NAME FRAMES", error) || !arguments.Number(2, frames, "a number", error)) {
                        return false;
                    }
                    command.text = arguments[1];
                    command.number = frames;
                    return true;
                },
                [&ran, root](const ScriptCommand& command, IScriptSteps& steps, const std::string& where,
                             std::string& error) {
                    // Counted before anything can fail, so `ran` gives the number of attempts and
                    // not of hits.
                    ++ran;
                    for (int i = 0; i < static_cast<int>(command.number); ++i) {
                        steps.RunFrame();
                    }
                    Node* target = root != nullptr ? root->FindDeep(command.text) : nullptr;
                    if (target == nullptr) {
                        error = "nothing to hit at " + where;
                        return false;
                    }
                    // The centre of the rectangle is local to the node, so it is transformed
                    // before it is passed on as the point to tap.
                    steps.Tap(target->TransformPoint(target->GetRect().Center()));
                    return true;
                }});
    EXPECT_TRUE(added);
    return commands;
}

TEST(ScriptCommandRegistryTest, NamesOfTheLanguageOrTakenOnesAreRefused) {
    int ran = 0;
    ScriptCommandRegistry commands = HitCommand(ran);
    // Copied out of the registry, so the attempts to add more commands below do not depend on a
    // pointer into its storage.
    const ScriptCommandRegistry::Command command = *commands.Find("hit");
    EXPECT_FALSE(commands.Add("hit", command)) << "taken";
    for (const char* name : {"wait", "frames", "tap", "press", "move", "release", "click", "pinch", "key",
                             "screenshot", "dump", "clicktext", "quit"}) {
        EXPECT_FALSE(commands.Add(name, command)) << name;
        EXPECT_TRUE(IsBuiltInScriptCommand(name)) << name;
    }
    EXPECT_FALSE(commands.Add("strike", {command.parse, nullptr})) << "a command needs both steps";
    EXPECT_TRUE(commands.Add("strike", command));
    EXPECT_EQ(commands.Find("nothing"), nullptr);
}

TEST(ScriptCommandRegistryTest, ARegisteredCommandReadsItsArgumentsWithTheLanguagesMessages) {
    int ran = 0;
    const ScriptCommandRegistry commands = HitCommand(ran);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("frames 1\nhit Target 3\n", "run.txt", script, error, &commands)) << error;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].kind, Kind::Registered);
    EXPECT_EQ(script.commands[1].name, "hit");
    EXPECT_EQ(script.commands[1].text, "Target");
    EXPECT_DOUBLE_EQ(script.commands[1].number, 3.0);
    EXPECT_EQ(script.commands[1].line, 2);

    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"hit Target", "run.txt:1: 'hit' expects NAME FRAMES"},
        {"hit Target soon", "run.txt:1: 'soon' is not a number"},
        {"hitt Target 1", "run.txt:1: unknown command 'hitt'"},
    };
    // `script` and `error` are reused from the successful parse. The exact comparison shows that
    // each failure replaces the old message instead of appending to it.
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseScript(c.line, "run.txt", script, error, &commands)) << c.line;
        EXPECT_EQ(error, c.message);
    }
    EXPECT_FALSE(ParseScript("hit Target 1", "run.txt", script, error)) << "no registry: no such command";
    EXPECT_EQ(ran, 0) << "parsing runs nothing";
}

// The script succeeds once and fails once: `hit Target` finds the button under the canvas, and
// `hit Missing` finds nothing, so `frames 50` is not reached.
TEST_F(ScriptRunTest, ARegisteredCommandRunsThroughTheRunnersSteps) {
    int ran = 0;
    const ScriptCommandRegistry commands = HitCommand(ran, canvas);
    int clicks = 0;
    AddButton("Target", {400, 500}, clicks);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("hit Target 3\nframes 1\nhit Missing 0\nframes 50\n", "t.txt", script, error, &commands));
    ScriptRunner runner(*host, *engine, "shots", &commands);
    EXPECT_EQ(runner.Run(script, error), 2);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(clicks, 1);
    // The position appears twice because the runner prefixes the error with it and the command's
    // own message also includes the `where` it was given.
    EXPECT_EQ(error, "t.txt:3: nothing to hit at t.txt:3");
    EXPECT_EQ(host->frames, 3 + 2 + 1) << "three frames of waiting, the tap's two, one; nothing after the failure";

    ScriptRunner without(*host, *engine, "shots");
    EXPECT_EQ(without.Run(script, error), 2);
    EXPECT_EQ(error, "t.txt:1: no command 'hit' is registered");
}

} // namespace
} // namespace twinspot
