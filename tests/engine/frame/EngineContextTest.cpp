/*
 * Runs two complete engines side by side and checks that pointer, text, focus, screen size, nodes
 * and sound stay with the engine they belong to. Events are queued in one engine's input, but
 * StepBoth then runs a frame of both, so an event that strayed would show in the other's clicks or
 * focus. Screen points are given in pixels with y up. The clock is not part of either engine:
 * SetUp resets the shared one before it builds them.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/WavFile.h"

namespace twinspot {
namespace {

// Two engines in one process, each with the same little user interface: a canvas, a button and a text
// field at the same screen points. Whatever one engine is told must stay in that engine.
class EngineContextTest : public ::testing::Test {
protected:
    // The pointers below lead to nodes and components that the stage inside frame owns, so they
    // are good only as long as it lives and nothing destroys them.
    struct Engine {
        EngineFrame frame;
        Node* canvas = nullptr;
        Button* button = nullptr;
        InputField* field = nullptr;
        int clicks = 0;

        EngineContext& Context() { return frame.Context(); }
    };

    void SetUp() override {
        Time::Clock().Reset();
        for (auto& engine : engines) {
            engine = std::make_unique<Engine>();
            Build(*engine);
        }
        // One frame passes before the test body starts, so the canvases are fitted to their
        // screens by the time a test taps.
        StepBoth();
    }

    static void Build(Engine& engine) {
        // At the reference size the canvas scale is 1, so the two points below serve as canvas
        // points and as screen pixels alike.
        engine.Context().GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        engine.canvas = engine.frame.GetStage().CreateRoot("Canvas");
        engine.canvas->AddComponent<Canvas>();
        engine.button = Box(*engine.canvas, "Button", BUTTON_AT)->AddComponent<Button>();
        // The listener keeps a reference to the Engine, so the object must stay at one address
        // from here on.
        engine.button->OnClick().Add([&engine] { ++engine.clicks; }).Release();
        Node* field = Box(*engine.canvas, "Field", FIELD_AT);
        engine.field = field->AddComponent<InputField>();
        engine.field->SetTextComponent(field->AddChild("Text")->AddComponent<Text>());
    }

    static Node* Box(Node& canvas, const char* name, Vector2 centre) {
        Node* node = canvas.AddChild(name);
        node->SetFixed({0.0f, 0.0f}, {200.0f, 100.0f});
        node->SetPosition(Vector3(centre));
        // The image gives the box a surface for the pointer to hit; the control is added to the
        // same node by the caller.
        node->AddComponent<Image>();
        return node;
    }

    void StepBoth() {
        for (auto& engine : engines) {
            engine->frame.Step(1.0 / 60.0);
        }
    }

    // Press and release go into separate frames, so the engine sees the button held before it is
    // let go. The click is counted in the second frame.
    void TapOn(Engine& engine, Vector2 at) {
        engine.Context().GetInput().QueuePointerDown(at);
        StepBoth();
        engine.Context().GetInput().QueuePointerUp(at);
        StepBoth();
    }

    // The boxes are 200 x 100 around these points, so the button spans x 200 to 400 and y 250 to
    // 350, clear of the field.
    static constexpr Vector2 BUTTON_AT{300.0f, 300.0f};
    static constexpr Vector2 FIELD_AT{700.0f, 900.0f};

    // Held by pointer so that an Engine never moves, which the reference in its click listener
    // needs.
    std::array<std::unique_ptr<Engine>, 2> engines;
};

TEST_F(EngineContextTest, APointerAndTypedTextReachOnlyTheEngineTheyWereQueuedIn) {
    Engine& first = *engines[0];
    Engine& second = *engines[1];

    TapOn(first, BUTTON_AT);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0) << "a button at the same point of the other engine";

    // The two halves of a tap are queued by hand here, so that the held state can be compared
    // between the engines before the release.
    second.Context().GetInput().QueuePointerDown(BUTTON_AT);
    StepBoth();
    EXPECT_TRUE(second.Context().GetInput().GetMouseButton(0));
    EXPECT_FALSE(first.Context().GetInput().GetMouseButton(0));
    EXPECT_TRUE(second.button->IsPressed());
    EXPECT_FALSE(first.button->IsPressed());
    second.Context().GetInput().QueuePointerUp(BUTTON_AT);
    StepBoth();
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks, 1);

    TapOn(first, FIELD_AT);
    ASSERT_TRUE(first.field->IsFocused());
    EXPECT_EQ(first.Context().GetEventSystem().Focused(), first.field);
    EXPECT_EQ(second.Context().GetEventSystem().Focused(), nullptr) << "focus is one engine's";
    // Both texts are taken in during the same step. Text goes to the focused field, and only the
    // first engine has one, so \"xyz\" lands nowhere.
    first.Context().GetInput().QueueText("abc");
    second.Context().GetInput().QueueText("xyz");
    StepBoth();
    EXPECT_EQ(first.field->GetText(), "abc");
    EXPECT_EQ(second.field->GetText(), "") << "the other engine's field has no focus";

    first.Context().GetInput().QueueKey(KeyCode::Escape, true);
    StepBoth();
    EXPECT_FALSE(first.field->IsFocused());
}

TEST_F(EngineContextTest, EachEngineLaysItsCanvasOutOnItsOwnScreen) {
    Engine& small = *engines[0];
    Engine& tall = *engines[1];
    small.Context().GetScreen().SetSize(540, 960);
    // The generation is kept from before the step and compared, since its absolute value depends
    // on how often the size has been set.
    const auto tallGeneration = tall.Context().GetScreen().Generation();
    StepBoth();

    EXPECT_EQ(tall.Context().GetScreen().Generation(), tallGeneration) << "the other screen did not change";
    EXPECT_EQ(tall.Context().GetScreen().Width(), Screen::REFERENCE_WIDTH);
    // 960 of 1920 reference pixels in height gives 0.5.
    EXPECT_FLOAT_EQ(small.canvas->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(tall.canvas->LocalScale().x, 1.0f);

    // The button sits at the same canvas point, so at half the pixels on the small screen.
    TapOn(small, {BUTTON_AT.x * 0.5f, BUTTON_AT.y * 0.5f});
    EXPECT_EQ(small.clicks, 1);
    // This is pixel (150, 150). The button at full scale begins at (200, 250), while on the small
    // screen it spans (100, 125) to (200, 175) and is hit.
    TapOn(tall, {BUTTON_AT.x * 0.5f, BUTTON_AT.y * 0.5f});
    EXPECT_EQ(tall.clicks, 0) << "that pixel misses the button on the full-size screen";
}

TEST_F(EngineContextTest, NodesAndCopiesStayOnTheStageTheyWereMadeOn) {
    Engine& first = *engines[0];
    Engine& second = *engines[1];
    // The stages already hold their canvases as roots, so the counts are compared with these and
    // not with fixed numbers.
    const std::size_t firstRoots = first.frame.GetStage().RootCount();
    const std::size_t secondRoots = second.frame.GetStage().RootCount();

    // The button's parent is the canvas, so this copies the whole canvas with what is below it.
    Node* copy = Node::Instantiate(*first.button->GetNode().Parent(), nullptr);
    EXPECT_EQ(&copy->GetStage(), &first.frame.GetStage()) << "a copy without a parent is a root of its original's stage";
    EXPECT_EQ(first.frame.GetStage().RootCount(), firstRoots + 1);
    EXPECT_EQ(second.frame.GetStage().RootCount(), secondRoots);

    Node* moved = Node::Instantiate(first.button->GetNode(), second.canvas);
    EXPECT_EQ(&moved->GetStage(), &second.frame.GetStage()) << "a copy under a parent joins the parent's stage";
    // A component's engine follows from the stage of its node, so the copied button reports the
    // second engine while the original keeps the first.
    EXPECT_EQ(&moved->GetComponent<Button>()->Engine(), &second.Context());
    EXPECT_EQ(&moved->AddChild("Child")->GetStage(), &second.frame.GetStage());
    EXPECT_EQ(&first.button->Engine(), &first.Context());
}

TEST_F(EngineContextTest, ASourcePlaysOnTheAudioOfItsOwnEngine) {
    test::TempFolder folder;
    folder.WriteFile("tick.wav", test_support::Wav(1.0));

    Engine& first = *engines[0];
    Engine& second = *engines[1];
    ASSERT_EQ(first.Context().GetAudio().Open({.headless = true}), Audio::Device::Null);
    ASSERT_EQ(second.Context().GetAudio().Open({.headless = true}), Audio::Device::Null);
    // Set before anything plays, so that a volume shared between the engines would show as 0.5 in
    // the first source.
    second.Context().GetAudio().SetVolume(0.5f);

    auto* source = first.canvas->AddChild("Player")->AddComponent<AudioSource>();
    source->SetClip(first.Context().GetAudio().LoadClip(folder.Path() / "tick.wav"));
    ASSERT_NE(source->Clip(), nullptr);
    source->Play();
    EXPECT_EQ(first.Context().GetAudio().PlayingCount(), 1u);
    EXPECT_EQ(second.Context().GetAudio().PlayingCount(), 0u);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 1.0f) << "the other engine's volume does not apply";
    first.Context().GetAudio().SetVolume(0.25f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.25f);

    // The node is removed in the step, after which source dangles; the playing count of its output
    // is what can still be checked.
    Node::Destroy(&source->GetNode());
    StepBoth();
    EXPECT_EQ(first.Context().GetAudio().PlayingCount(), 0u) << "a destroyed source stops on its own output";
}

} // namespace
} // namespace twinspot
