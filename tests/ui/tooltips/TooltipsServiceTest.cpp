/*
 * Asks the service for tooltips and follows them through frames: creation, choice of frame, appear
 * animation, and removal by a tap or a clear. The fixture keeps two frame templates and a content
 * template under an inactive node; the service makes copies of them. A request is checked only
 * after a Step, which runs input first, then timers and futures, then components. Taps are queued
 * and take effect in the next Step, so a tap and a request made together meet in the same frame.
 */
#include "engine/frame/EngineContext.h"
#include "ui/tooltips/TooltipsService.h"

#include <gtest/gtest.h>

#include <string>

#include "core/flow/LoopFixture.h"
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/tooltips/ITooltipContent.h"
#include "ui/tooltips/TooltipBase.h"

namespace twinspot {
namespace {

// A content that shows what it was filled with.
class RewardTooltipContent final : public ComponentOf<RewardTooltipContent>, public ITooltipContent {
public:
    // The arguments must hold exactly a std::string; any other type, a string literal included,
    // makes any_cast throw. That is why the tests wrap their texts in std::string.
    void Fill(const std::any& args) override { filledWith = std::any_cast<std::string>(args); }
    std::string filledWith;
};

// A reference-sized screen with a canvas holding the service, two frame templates, a content template
// and two buttons, one in each half of the screen. Frames run on the loop fixture's timers.
class TooltipsServiceTest : public testing::LoopFixture {
protected:
    TooltipsServiceTest() {
        engine.GetInput().Reset();
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Node* root = stage.CreateRoot("Canvas");
        canvas = root->AddComponent<Canvas>();
        Canvas::FitRootsToScreen(stage);
        Node* templates = root->AddChild("Templates");
        // An inactive parent keeps the templates themselves from showing or running while copies
        // placed elsewhere can be active.
        templates->SetActive(false);
        bottom = MakeFrame(templates, "BottomFrame");
        top = MakeFrame(templates, "TopFrame");
        content = templates->AddChild("Content");
        content->AddComponent<RewardTooltipContent>();
        upperButton = root->AddChild("UpperButton");
        // Offsets of 600 above and below put one button in each half of the screen, which decides
        // the frame used.
        upperButton->SetAnchoredPosition({0.0f, 600.0f});
        lowerButton = root->AddChild("LowerButton");
        lowerButton->SetAnchoredPosition({0.0f, -600.0f});
        service = root->AddComponent<TooltipsService>();
        service->SetParentCanvas(canvas);
        service->SetTemplates(bottom, top);
        Step();
    }
    ~TooltipsServiceTest() override { engine.GetInput().Reset(); }

    // Builds the least a frame needs: a canvas group, whose alpha the tests read, and a container
    // that receives the copy of the content. The caller gets a pointer to a component owned by the
    // scene.
    static TooltipBase* MakeFrame(Node* parent, const std::string& name) {
        Node* node = parent->AddChild(name);
        auto* frame = node->AddComponent<TooltipBase>();
        frame->SetCanvas(node->AddComponent<CanvasGroup>());
        frame->SetContentContainer(node->AddChild("Content"));
        return frame;
    }

    // One frame: input, the loop (timers and futures), then the components.
    void Step(float seconds = FRAME) {
        engine.GetInput().BeginFrame();
        Frame(seconds);
        stage.RunFrame();
    }
    // Queues press and release together, so one Step sees the whole tap. Nothing is delivered
    // until then.
    void Tap(Vector2 at) {
        engine.GetInput().QueuePointerDown(at);
        engine.GetInput().QueuePointerUp(at);
    }

    EngineContext engine;
    Stage& stage = engine.GetStage();
    Canvas* canvas = nullptr;
    TooltipBase* bottom = nullptr;
    TooltipBase* top = nullptr;
    Node* content = nullptr;
    Node* upperButton = nullptr;
    Node* lowerButton = nullptr;
    TooltipsService* service = nullptr;
};

TEST_F(TooltipsServiceTest, ATooltipAskedForByATapSurvivesThatTapAndTheNextTapRemovesIt) {
    // The tap is queued before the request, as when a button's click asks for the tooltip. The
    // Step that handles this tap must not take it as a tap to dismiss.
    Tap({540.0f, 1500.0f});
    service->CreateTooltip(*content, *upperButton, std::string("3 coins"));
    Step();
    ASSERT_EQ(service->ActiveCount(), 1u);
    Step();
    EXPECT_EQ(service->ActiveCount(), 1u);
    Tap({100.0f, 100.0f});
    Step();
    EXPECT_EQ(service->ActiveCount(), 0u);
    // The tooltip leaves the active list in the Step above; the child count is read after one more
    // component frame. The 3 that remain are Templates and the two buttons.
    stage.RunFrame();
    EXPECT_EQ(canvas->GetNode().ChildCount(), 3u) << "the frame is destroyed, templates and buttons stay";
}

TEST_F(TooltipsServiceTest, TheFramePicksTheHalfOfTheScreenAndTheContentIsFilled) {
    struct Case {
        const char* name;
        Node* origin;
        bool topFrame;
    };
    for (const Case& c : {Case{"upper", upperButton, true}, Case{"lower", lowerButton, false}}) {
        SCOPED_TRACE(c.name);
        // Removes the tooltip of the previous case, so that the new one is the only one and stands
        // at index 0.
        service->ClearAllTooltips();
        service->CreateTooltip(*content, *c.origin, std::string(c.name));
        Step();
        ASSERT_EQ(service->ActiveCount(), 1u);
        TooltipBase* frame = service->ActiveTooltip(0);
        // A copy keeps its template's name, which tells the two frames apart.
        EXPECT_EQ(frame->GetNode().Name(), c.topFrame ? "TopFrame" : "BottomFrame");
        const Vector3 origin = c.origin->Position();
        EXPECT_NEAR(frame->GetNode().Position().y, origin.y, 0.5f) << "placed at the origin";
        auto* filled = frame->ContentContainer()->Child(0)->GetComponent<RewardTooltipContent>();
        ASSERT_NE(filled, nullptr);
        EXPECT_EQ(filled->filledWith, c.name);
    }
}

TEST_F(TooltipsServiceTest, TheFrameAppearsAfterAShortDelayAndGrowsToFullSize) {
    service->CreateTooltip(*content, *lowerButton, std::string("x"));
    Step();
    TooltipBase* frame = service->ActiveTooltip(0);
    EXPECT_FLOAT_EQ(frame->Canvas()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(frame->GetNode().LocalScale().x, 0.0f);
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    // Opacity is full after five Steps in all while the growth still runs, so alpha alone doesn't
    // tell that the frame has finished appearing.
    EXPECT_FLOAT_EQ(frame->Canvas()->Alpha(), 1.0f);
    EXPECT_TRUE(frame->IsAppearing());
    for (int i = 0; i < 15; ++i) {
        Step();
    }
    EXPECT_FALSE(frame->IsAppearing());
    EXPECT_FLOAT_EQ(frame->GetNode().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(frame->GetNode().LocalScale().y, 1.0f);
}

TEST_F(TooltipsServiceTest, ClearingWhileAFrameAppearsCancelsItsAnimation) {
    service->CreateTooltip(*content, *lowerButton, std::string("x"));
    Step();
    service->ClearAllTooltips();
    stage.RunFrame();
    Step();
    // Pending timers are counted with active ones, so a timer that is registered but not yet
    // running would be noticed too.
    EXPECT_EQ(timers->ActiveCount() + timers->PendingCount(), 0u) << "the appear delay's timer was stopped";
    // Keeps running well past the normal appear time, so a late callback on the cleared frame
    // would have its chance to surface.
    for (int i = 0; i < 20; ++i) {
        Step();
    }
    EXPECT_EQ(service->ActiveCount(), 0u);
}

} // namespace
} // namespace twinspot
