#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "engine/frame/EngineContext.h"
#include "engine/ui/Image.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/results/IRoundStarTarget.h"
#include "ui/results/UICompleteView.h"
#include "ui/results/UiMiddleScreen.h"
#include "ui/results/UIStar.h"

namespace twinspot {
namespace {

class CurtainsTest : public testing::ResultsFixture {
protected:
    CurtainsTest() {
        Node* root = Element(*canvas, "Curtains");
        left = Element(*root, "Left");
        // With the pivot on its outer edge, a curtain's x is the place of that edge: closed, the
        // left one stands at 0 and the right one at the full screen width, and each stretches
        // inwards as its x scale grows from 0 to 1.
        left->SetPivot({0.0f, 0.5f});
        right = Element(*root, "Right");
        right->SetPivot({1.0f, 0.5f});
        blocker = Element(*root, "Blocker");
        blocker->SetActive(false);
        screen = root->AddComponent<UiMiddleScreen>();
        screen->SetSoundEffects(&sounds);
        screen->SetBlocker(blocker);
        screen->SetCurtains(left, right);
    }

    // Read from the screen on each call, so expectations follow a change of size.
    float Width() const { return static_cast<float>(engine.GetScreen().Width()); }

    testing::RecordingSounds sounds;
    Node* left = nullptr;
    Node* right = nullptr;
    Node* blocker = nullptr;
    UiMiddleScreen* screen = nullptr;
};

TEST_F(CurtainsTest, StartOpenOutsideTheScreenAndFolded) {
    EXPECT_FALSE(screen->IsShowing());
    // Open, each curtain's outer edge lies half a screen beyond its side. On a screen 540 wide
    // that is -270 on the left and 540 + 270 = 810 on the right.
    EXPECT_FLOAT_EQ(left->Position().x, -Width() / 2.0f);
    EXPECT_FLOAT_EQ(right->Position().x, 1.5f * Width());
    EXPECT_FLOAT_EQ(left->LocalScale().x, 0.0f);
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(CurtainsTest, ClosingTakesASecondWithItsSoundAndBlocksInputUntilOpenedAgain) {
    int closed = 0;
    screen->Show([&] { ++closed; });
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_TRUE(blocker->ActiveSelf());
    // Comparing the whole list also proves that the sound was played just once.
    EXPECT_EQ(sounds.played, std::vector<std::string>{"curtains"});
    StepFor(0.5f);
    EXPECT_EQ(closed, 0);
    EXPECT_GT(left->Position().x, -Width() / 2.0f);
    EXPECT_LT(left->Position().x, 0.0f);
    EXPECT_GT(right->Position().x, Width());
    EXPECT_LT(right->Position().x, 1.5f * Width());
    // The sum stays the same throughout: -W/2 + 1.5W = W when open and 0 + W = W when closed.
    EXPECT_NEAR(left->Position().x + right->Position().x, Width(), 1.0f) << "the two move as mirror images";
    // Together with the first half second this makes 1.05 s, just past the one second the closing
    // takes.
    StepFor(0.55f);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(left->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(right->Position().x, Width());
    EXPECT_FLOAT_EQ(right->LocalScale().x, 1.0f);

    int opened = 0;
    screen->Hide([&] { ++opened; });
    StepFor(0.5f);
    EXPECT_TRUE(blocker->ActiveSelf()) << "still blocking while opening";
    StepFor(0.55f);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FLOAT_EQ(right->Position().x, 1.5f * Width());
    // Opening must not call the earlier closing callback a second time.
    EXPECT_EQ(closed, 1);
}

TEST_F(CurtainsTest, AfterTheScreenChangedSizeTheyCloseFromTheNewScreensEdges) {
    // The curtains were placed for the old width when the fixture was built, so Show has to work
    // out the start positions afresh before it moves anything.
    engine.GetScreen().SetSize(540, 960);
    screen->Show({});
    EXPECT_FLOAT_EQ(left->Position().x, -270.0f) << "half the new width to the left";
    EXPECT_FLOAT_EQ(right->Position().x, 810.0f);
    StepFor(1.05f);
    EXPECT_FLOAT_EQ(left->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(right->Position().x, 540.0f);
}

TEST_F(CurtainsTest, AskingForTheStateTheyAreInCallsBackAtOnceWithoutSound) {
    int calls = 0;
    screen->Hide([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The first flag asks for closed curtains and the second skips the animation. The Show below
    // then finds them closed already and has nothing left to animate.
    screen->Switch(true, true, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "fast closing calls back at once";
    screen->Show([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(sounds.played.empty());
}

// A round indicator with one star position.
class StarTarget final : public IRoundStarTarget {
public:
    // Lies to the right of the star's starting x of 540, so a growing x means that the star is on
    // its way.
    Vector3 StarPos() const override { return {900.0f, 1700.0f, 0.0f}; }
    float StarRotate() const override { return 20.0f; }
    void SetActiveStar() override { ++lit; }
    // A count and not a flag, so lighting the star twice would fail the test.
    int lit = 0;
};

class CompleteViewTest : public testing::ResultsFixture {
protected:
    CompleteViewTest() {
        Node* overlay = Element(*canvas, "CompleteView");
        back = Element(*overlay, "Back");
        // A reset brings the alpha down to 0 and a later show brings back 0.6, so the colour has
        // to be in place before the view is set up.
        back->AddComponent<Image>()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.6f});
        top = Element(*overlay, "Top");
        bottom = Element(*overlay, "Bottom");
        rightBar = Element(*overlay, "Right");
        leftBar = Element(*overlay, "Left");
        circle = Element(*overlay, "Circle");
        like = Element(*overlay, "Like");
        // A child of the canvas and not of the overlay, so Part cannot find it and its own active
        // state has to be checked separately.
        star = Element(*canvas, "FlyingStar", {540.0f, 900.0f});
        star->AddComponent<Image>();
        view = overlay->AddComponent<UICompleteView>();
        view->SetRects(back, top, bottom, rightBar, leftBar, circle, like, star);
        UICompleteView::Timings timings;
        timings.appearBackTime = 0.2f;
        timings.disappearBackTime = 0.2f;
        timings.appearInnerTime = 0.2f;
        timings.disappearInnerTime = 0.2f;
        timings.appearCircleTime = 0.2f;
        timings.disappearCircleTime = 0.2f;
        timings.appearLikeTime = 0.2f;
        timings.disappearLikeTime = 0.2f;
        timings.waitTime = 0.1f;
        timings.waitBeforeClose = 0.3f;
        timings.appearStar = 0.1f;
        timings.starMoving = 0.4f;
        view->SetTimings(timings);
        view->SetServices(&bus, &roundInfo, &manager);
        view->Initialize();
        RoundData round;
        // Two pictures in the only round make picture 0 an ordinary one and picture 1 the last,
        // which is the case that earns the star.
        round.Pictures.resize(2);
        manager.MutableLevelData().RoundsData = {round};
        manager.SetRound(0);
    }

    // Inside the fixture this method hides the enum of the same name, so the type needs its
    // namespace in declarations. Orientation::Horizontal still works, because a name before :: is
    // looked up among types and namespaces only.
    void Orientation(twinspot::Orientation orientation) { bus.Fire(PictureOrientationSignal{orientation}); }

    Node* Part(const char* name) const { return view->GetNode().Find(name); }

    GameplayManager manager;
    StarTarget roundInfo;
    UICompleteView* view = nullptr;
    Node* back = nullptr;
    Node* top = nullptr;
    Node* bottom = nullptr;
    Node* rightBar = nullptr;
    Node* leftBar = nullptr;
    Node* circle = nullptr;
    Node* like = nullptr;
    Node* star = nullptr;
};

TEST_F(CompleteViewTest, ResetCollapsesEveryPartAndHidesTheOverlay) {
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    // Each part folds along its own direction: the top bar in height, the left bar in width, the
    // circle and the like in both.
    EXPECT_EQ(Part("Top")->LocalScale(), (Vector3{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Part("Left")->LocalScale(), (Vector3{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Part("Circle")->LocalScale(), (Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Part("Like")->LocalScale(), (Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Must(Part("Back")->GetComponent<Image>()).Alpha(), 0.0f);
    EXPECT_FALSE(star->ActiveSelf());
}

TEST_F(CompleteViewTest, TheOrientationChoosesTheBarsForShowingAndHiding) {
    struct Case {
        twinspot::Orientation orientation;
        const char* used[2];
        const char* unused[2];
    };
    const Case cases[] = {{Orientation::Horizontal, {"Top", "Bottom"}, {"Right", "Left"}},
                          {Orientation::Vertical, {"Right", "Left"}, {"Top", "Bottom"}}};
    // Both cases run on the same view, so the second also shows that nothing of the first pair of
    // bars is left over.
    for (const auto& c : cases) {
        Orientation(c.orientation);
        manager.SetPicture(0);
        int shown = 0;
        view->Show([&] { ++shown; });
        StepFor(0.1f);
        for (const char* name : c.unused) {
            EXPECT_FALSE(Part(name)->ActiveSelf()) << name;
        }
        // The four appear times and the two waits add up to 4 * 0.2 + 0.1 + 0.3 = 1.2 s, well
        // within the 1.6 s stepped by now.
        StepFor(1.5f);
        EXPECT_EQ(shown, 1);
        for (const char* name : c.used) {
            EXPECT_TRUE(Part(name)->ActiveSelf()) << name;
            EXPECT_EQ(Part(name)->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f})) << name;
        }
        EXPECT_EQ(Part("Like")->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
        EXPECT_FLOAT_EQ(Part("Like")->LocalRotation(), 0.0f);
        EXPECT_FLOAT_EQ(Must(Part("Back")->GetComponent<Image>()).Alpha(), 0.6f) << "the backdrop's own opacity";

        // The next picture's orientation arrives before the hide: the bars shown are the ones folded.
        Orientation(c.orientation == Orientation::Horizontal ? Orientation::Vertical : Orientation::Horizontal);
        int updates = 0;
        // The handler refers to a counter that lives for one pass of the loop, so it has to be
        // unsubscribed before the pass ends.
        const EventToken token = bus.Subscribe<UpdatePictureUiSignal>([&](const UpdatePictureUiSignal&) { ++updates; }).Release();
        int hidden = 0;
        view->Hide([&] { ++hidden; });
        StepFor(0.5f);
        // A bar folds along one axis while the other stays at 1, so the product falls below 1 for
        // either pair.
        EXPECT_LT(Part(c.used[0])->LocalScale().x * Part(c.used[0])->LocalScale().y, 1.0f) << "folding";
        StepFor(0.3f);
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(updates, 1);
        EXPECT_FALSE(view->GetNode().ActiveSelf()) << "reset after hiding";
        bus.Unsubscribe<UpdatePictureUiSignal>(token);
    }
}

TEST_F(CompleteViewTest, OnlyTheLastPictureOfARoundFliesTheStarAndLightsTheRoundStar) {
    manager.SetPicture(0);
    view->Show({});
    StepFor(3.0f);
    EXPECT_EQ(roundInfo.lit, 0) << "first of two pictures";

    // The picture changes while the overlay is still up, and the star is decided by the picture
    // current at the next Show.
    manager.SetPicture(1);
    view->Hide({});
    StepFor(1.0f);
    bool flew = false;
    int done = 0;
    view->Show([&] { ++done; });
    // Stops at the callback, and the limit on steps turns a callback that never comes into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 180 && done == 0; ++i) {
        Step();
        // Remembered once seen, because the star is back at 540 by the time the callback has run.
        // Passing 600 means 60 of the 360 units towards the indicator's 900.
        flew = flew || (star->ActiveSelf() && star->Position().x > 600.0f);
    }
    EXPECT_TRUE(flew) << "the star travels towards the indicator";
    EXPECT_EQ(roundInfo.lit, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(star->ActiveSelf()) << "put back after landing";
    EXPECT_FLOAT_EQ(star->Position().x, 540.0f);
    EXPECT_FLOAT_EQ(Must(star->GetComponent<Image>()).Alpha(), 0.0f);
}

TEST(UIStarTest, TheThreeStatesShowTheirLooks) {
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* root = stage.CreateRoot("Star");
    Node* active = root->AddChild("Active");
    Node* notActive = root->AddChild("NotActive");
    auto* star = root->AddComponent<UIStar>();
    // The overloads with a node register what a state looks like, and those without arguments
    // switch to that state.
    star->SetActiveState(active);
    star->SetNotActiveState(notActive);
    star->SetActiveState();
    EXPECT_TRUE(active->ActiveSelf());
    EXPECT_FALSE(notActive->ActiveSelf());
    star->SetNotActiveState();
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_TRUE(notActive->ActiveSelf());
    star->TurnOff();
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_FALSE(notActive->ActiveSelf());
}

} // namespace
} // namespace twinspot
