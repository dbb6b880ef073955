/*
 * Checks the survey of a scene, which gives each active node's path, text, rectangle, window and
 * whether a tap reaches it, and the two script commands that work with it: dump writes the survey
 * to a file, and clicktext taps a control by the text it shows. The fixture builds one window
 * whose nodes each stand for a case. Scripts are parsed and handed to a ScriptRunner, and the host
 * below turns the frames it asks for into steps of the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/headless/SceneDump.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenRoot.h"
#include "engine/ui/Text.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

// Runs the fixture's frames for a script.
class StepHost final : public IScriptHost {
public:
    explicit StepHost(std::function<void()> step) : _step(std::move(step)) {}
    void RunFrame() override { _step(); }
    // Reports success without writing a file; the scripts in these tests take no screenshots.
    bool SaveScreenshot(const std::string&, std::string&) override { return true; }

private:
    std::function<void()> _step;
};

// A window of a few controls over a backdrop, on a screen of 1080 x 1920 pixels (y up in the scene,
// y down in the survey's rectangles).
class SceneDumpTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Box("Backdrop", {540, 960}, {1080, 1920})->AddComponent<Image>();
        window = Box("Window", {540, 960}, {800, 1000});
        // This marks the node as a window, so the nodes inside it carry \"Window\" in their window
        // field, while the canvas and the backdrop carry none.
        ScreenRoot::On(*window);
        window->AddComponent<Image>();
        play = AddButton("PlayButton", {540, 1200}, "Play now", playClicks);
        AddButton("Disabled", {540, 1000}, "Later", otherClicks)->SetInteractable(false);
        Node* group = Box("Group", {540, 800}, {400, 120}, window);
        // The button inside keeps its own interactable setting; the group above it is what blocks
        // it.
        group->AddComponent<CanvasGroup>()->SetInteractable(false);
        AddButton("InGroup", {540, 800}, "Grouped", otherClicks, group);
        AddButton("Covered", {540, 600}, "Hidden", otherClicks);
        // Added after the button at the same centre and larger than it (300 x 150 over 300 x 120),
        // so it lies on top and takes the taps.
        Box("Cover", {540, 600}, {300, 150}, window)->AddComponent<Image>();
        Node* label = Box("Score", {300, 500}, {200, 50}, window);
        label->AddComponent<Text>()->SetText("Score 12");
        Box("Empty", {700, 500}, {100, 50}, window)->AddComponent<Text>();
        Node* off = Box("Off", {540, 400}, {100, 100}, window);
        off->AddComponent<Text>()->SetText("Gone");
        off->SetActive(false);
        Node* field = Box("Name", {540, 1400}, {400, 100}, window);
        field->AddComponent<Image>();
        auto* input = field->AddComponent<InputField>();
        Text* shown = Box("Shown", {540, 1400}, {400, 100}, field)->AddComponent<Text>();
        // The text fills the whole field and lies above it, so it has to let taps through for the
        // field to get them.
        shown->SetRaycastTarget(false);
        input->SetTextComponent(shown);
        input->SetText("Ann");
        // The survey reads positions and hits from the laid-out scene, so one frame runs before
        // any test looks at it.
        Step();
    }
    // A button with an image and a caption child that lets hits through.
    Button* AddButton(const char* name, Vector2 centre, const char* caption, int& clicks, Node* parent = nullptr) {
        Node* node = Box(name, centre, {300, 120}, parent != nullptr ? parent : window);
        node->AddComponent<Image>();
        Node* label = Box("Caption", centre, {300, 120}, node);
        Text* text = label->AddComponent<Text>();
        text->SetText(caption);
        text->SetRaycastTarget(false);
        auto* button = node->AddComponent<Button>();
        // The counter is captured by reference and must outlive every click on this button.
        button->OnClick().Add([&clicks] { ++clicks; }).Release();
        return button;
    }
    std::map<std::string, SceneNodeView> ByPath() {
        std::map<std::string, SceneNodeView> out;
        for (auto& view : SurveyScene(*stage)) {
            // The path is copied because the message below still needs it after the view has been
            // moved into the map.
            const std::string path = view.path;
            EXPECT_TRUE(out.emplace(path, std::move(view)).second) << "one line per node: " << path;
        }
        return out;
    }
    // Gives -1 when the text does not parse, which keeps that apart from the runner's own results:
    // 0 when the script ran through and 2 when a command failed. The name t.txt is what the error
    // messages begin with.
    int Run(const std::string& text, const std::string& folder, std::string& error) {
        Script script;
        if (!ParseScript(text, "t.txt", script, error)) {
            return -1;
        }
        StepHost host([this] { Step(); });
        ScriptRunner runner(host, *engine, folder);
        return runner.Run(script, error);
    }

    Node* window = nullptr;
    Button* play = nullptr;
    int playClicks = 0;
    int otherClicks = 0;
};

TEST_F(SceneDumpTest, EachActiveNodeIsListedWithItsPathTextRectAndWindow) {
    const auto nodes = ByPath();
    EXPECT_EQ(nodes.count("Canvas/Window/Off"), 0u) << "inactive nodes are left out";
    ASSERT_EQ(nodes.count("Canvas/Window/PlayButton/Caption"), 1u);

    const SceneNodeView& button = nodes.at("Canvas/Window/PlayButton");
    EXPECT_EQ(button.name, "PlayButton");
    EXPECT_EQ(button.text, "Play now") << "a control shows its caption's text";
    // 300 x 120 around (540, 1200) with y up: 720 pixels from the top of a 1920 pixel screen.
    EXPECT_EQ(button.rect, (std::array<int, 4>{390, 660, 300, 120}));
    EXPECT_EQ(button.window, "Window");
    EXPECT_EQ(nodes.at("Canvas/Window/PlayButton/Caption").text, "Play now");
    EXPECT_EQ(nodes.at("Canvas/Window/Score").text, "Score 12");
    EXPECT_EQ(nodes.at("Canvas/Window/Empty").text, std::nullopt) << "an empty text shows nothing";
    EXPECT_EQ(nodes.at("Canvas/Window").text, std::nullopt) << "a panel is no control: its children's texts stay theirs";
    EXPECT_EQ(nodes.at("Canvas/Window/Name").text, "Ann");
    EXPECT_EQ(nodes.at("Canvas/Backdrop").window, std::nullopt);
    EXPECT_EQ(nodes.at("Canvas").window, std::nullopt);
    EXPECT_EQ(nodes.at("Canvas").rect, (std::array<int, 4>{0, 0, 1080, 1920}));
}

TEST_F(SceneDumpTest, InteractableMeansATapAtTheCentreReachesAHandlerThatReacts) {
    const auto nodes = ByPath();
    const std::map<std::string, bool> expected{
        {"Canvas/Window/PlayButton", true},
        {"Canvas/Window/PlayButton/Caption", false}, // the tap reaches the button, not its caption
        {"Canvas/Window/Name", true}, // a text field takes the keyboard on a tap
        {"Canvas/Window/Disabled", false},
        {"Canvas/Window/Group/InGroup", false},
        {"Canvas/Window/Covered", false}, // a later sibling lies over its centre
        {"Canvas/Window", false},
        {"Canvas/Backdrop", false},
        {"Canvas/Window/Score", false},
    };
    for (const auto& [path, interactable] : expected) {
        ASSERT_EQ(nodes.count(path), 1u) << path;
        EXPECT_EQ(nodes.at(path).interactable, interactable) << path;
    }
    // What changes what a tap reaches changes the survey at once.
    window->Find("Group")->GetComponent<CanvasGroup>()->SetInteractable(true);
    window->Find("Cover")->SetActive(false);
    play->SetEnabled(false);
    // No frame runs between the changes and this survey, so the survey has to work from the live
    // scene and not from results kept since the last step.
    const auto after = ByPath();
    EXPECT_TRUE(after.at("Canvas/Window/Group/InGroup").interactable);
    EXPECT_TRUE(after.at("Canvas/Window/Covered").interactable);
    EXPECT_FALSE(after.at("Canvas/Window/PlayButton").interactable);
}

TEST_F(SceneDumpTest, AJsonLineHasTheSixFieldsWithNullsForWhatIsMissing) {
    const auto nodes = ByPath();
    const auto button = nlohmann::json::parse(SceneNodeJson(nodes.at("Canvas/Window/PlayButton")));
    EXPECT_EQ(button.size(), 6u);
    EXPECT_EQ(button["path"], "Canvas/Window/PlayButton");
    EXPECT_EQ(button["name"], "PlayButton");
    EXPECT_EQ(button["text"], "Play now");
    EXPECT_EQ(button["rect"], nlohmann::json::array({390, 660, 300, 120}));
    EXPECT_EQ(button["interactable"], true);
    EXPECT_EQ(button["window"], "Window");
    const auto backdrop = nlohmann::json::parse(SceneNodeJson(nodes.at("Canvas/Backdrop")));
    // Missing values are written as null and not left out. That matters here, because reading an
    // absent key from a const json object is undefined.
    EXPECT_TRUE(backdrop["text"].is_null());
    EXPECT_TRUE(backdrop["window"].is_null());
    EXPECT_EQ(backdrop["interactable"], false);
    const std::string line = SceneNodeJson(nodes.at("Canvas/Window/Score"));
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line per object";
}

TEST_F(SceneDumpTest, DumpWritesOneLinePerActiveNodeInTheOutputFolder) {
    test::TempFolder folder;
    std::string error;
    ASSERT_EQ(Run("dump scene.jsonl\n", folder.Path().string(), error), 0) << error;
    const std::string text = folder.ReadFile("scene.jsonl");
    std::vector<std::string> paths;
    std::size_t start = 0;
    // Cuts the text at each newline. Afterwards start stands just behind the last newline, which
    // is the end of the text only if the last line was closed as well.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        paths.push_back(nlohmann::json::parse(text.substr(start, end - start))["path"]);
    }
    EXPECT_EQ(start, text.size()) << "every line ends";
    // Nothing in the scene has changed since the dump, so a new survey must give the same paths,
    // and in the same order.
    const auto survey = SurveyScene(*stage);
    ASSERT_EQ(paths.size(), survey.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(paths[i], survey[i].path);
    }

    ASSERT_EQ(Run("dump more/scenes/a.jsonl\n", folder.Path().string(), error), 0) << error;
    EXPECT_EQ(folder.ReadFile("more/scenes/a.jsonl"), text) << "the file's folder is made";
    // scene.jsonl is a file from the first dump and cannot serve as a folder, so the write fails.
    // The dump is the script's second line, and lines are counted from 1, hence t.txt:2.
    EXPECT_EQ(Run("frames 1\ndump scene.jsonl/inner.jsonl\n", folder.Path().string(), error), 2);
    EXPECT_NE(error.find("t.txt:2: cannot write '"), std::string::npos) << error;
}

TEST_F(SceneDumpTest, ClickTextTapsTheOneInteractableNodeShowingTheText) {
    std::string error;
    ASSERT_EQ(Run("clicktext Play now\n", "", error), 0) << error;
    EXPECT_EQ(playClicks, 1);

    const struct {
        const char* line;
        const char* message;
    } failures[] = {
        {"clicktext Play", "t.txt:2: no interactable node shows 'Play'"}, // the whole text, not a part
        {"clicktext play now", "t.txt:2: no interactable node shows 'play now'"},
        {"clicktext Later", "t.txt:2: no interactable node shows 'Later'"}, // not interactable
        {"clicktext Hidden", "t.txt:2: no interactable node shows 'Hidden'"}, // covered
        {"clicktext Score 12", "t.txt:2: no interactable node shows 'Score 12'"}, // no control
    };
    for (const auto& f : failures) {
        EXPECT_EQ(Run(std::string("frames 1\n") + f.line + "\n", "", error), 2) << f.line;
        EXPECT_EQ(error, f.message);
    }
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(playClicks, 1);

    int twice = 0;
    // The place at (540, 300) is clear of the other controls, so both buttons with this caption
    // can be tapped and the text names no single one.
    AddButton("Again", {540, 300}, "Play now", twice);
    EXPECT_EQ(Run("clicktext Play now\n", "", error), 2);
    EXPECT_EQ(error, "t.txt:1: 2 interactable nodes show 'Play now': Canvas/Window/PlayButton Canvas/Window/Again");
    // The 1 is the click from the start of this test.
    EXPECT_EQ(playClicks + twice, 1) << "an ambiguous line clicks nothing";
}

} // namespace
} // namespace twinspot
