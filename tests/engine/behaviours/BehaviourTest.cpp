/*
 * Tests the behaviour base classes, disposable and singleton, and the helpers for nodes, input
 * fields, scrolling and canvas positions on a live stage. Node::Destroy takes effect at the end of
 * a frame, so the tests call Step before they look for the result. A Ref tells whether a component
 * is still alive once its plain pointer can no longer be used.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/behaviours/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/utils/NodeUtilities.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

class Service final : public ComponentOf<Service, DisposableBehaviour> {
public:
    int cleanups = 0;
    void Dispose() override {
        // The check has to come before the base call, since that call is what marks the object as
        // disposed; after it, no disposal would look like the first.
        if (!IsDisposed()) {
            ++cleanups;
        }
        DisposableBehaviour::Dispose();
    }
};

// Singleton takes the derived class as its parameter, so Instance returns a Director pointer
// without a cast.
class Director final : public ComponentOf<Director, Singleton<Director>> {};

class BehaviourTest : public test::StageFixture {};

TEST_F(BehaviourTest, DestroyingADisposableBehaviourDisposesItOnce) {
    auto* service = canvas->AddChild("S")->AddComponent<Service>();
    int heard = 0;
    service->OnDisposed().Add([&heard](IDisposableObject&) { ++heard; }).Release();
    service->Dispose();
    service->Dispose();
    EXPECT_EQ(heard, 1);
    // Reuse makes the object undisposed again, so the destruction below disposes it a second time.
    // The count stays at 1 because the first Dispose dropped the listener.
    EXPECT_TRUE(service->Reuse());
    EXPECT_FALSE(service->IsDisposed());
    // After the Step the service pointer dangles, and from then on only the Ref may be asked.
    Ref<Service> ref(service);
    Node::Destroy(service);
    Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(heard, 1) << "listeners are not restored by Reuse";
}

TEST_F(BehaviourTest, ASecondSingletonDestroysItselfAndDontDestroyOnLoadWarnsOffTheRoot) {
    Node* first = stage->CreateRoot("First");
    auto* director = first->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), director);
    ScopedLogCapture log;
    Node* second = canvas->AddChild("Second");
    // The second Director is a real component until the frame ends, so it can be held in a Ref and
    // seen to go with the Step.
    Ref<Director> duplicate(second->AddComponent<Director>());
    EXPECT_TRUE(log.Contains("[Director] Instance already exist. This one will be destroyed"));
    Step();
    EXPECT_FALSE(duplicate.IsAlive());
    EXPECT_EQ(Director::Instance(), director);

    Node::Destroy(first);
    Step();
    EXPECT_EQ(Director::Instance(), nullptr);
    Node* nested = canvas->AddChild("Nested");
    // The node is inactive while the component is added, which leaves time to set the flag before
    // the singleton starts up. The position check then runs on SetActive(true), just after the log
    // is cleared.
    nested->SetActive(false);
    Director* added = nested->AddComponent<Director>();
    added->SetDontDestroyOnLoad(true);
    log.Clear();
    nested->SetActive(true);
    EXPECT_TRUE(log.Contains("[Director] This singleton is not in the root and marked as DontDestroyOnLoad."));
    EXPECT_TRUE(canvas->DontDestroyOnLoad()) << "its root survives scene changes";
}

TEST_F(BehaviourTest, UtilitiesClearChildrenReadFieldsScrollAndMapPositions) {
    Node* list = canvas->AddChild("List");
    for (int i = 0; i < 3; ++i) {
        list->AddChild("Item");
    }
    TransformExtensions::DestroyAllChildren(*list);
    EXPECT_EQ(list->ChildCount(), 3u) << "at the end of the frame";
    Step();
    EXPECT_EQ(list->ChildCount(), 0u);

    auto* field = canvas->AddChild("Field")->AddComponent<InputField>();
    // The integer reading takes the whole text or nothing: \"2.5\" gives 0, not 2, while the float
    // reading gives 2.5. Empty and non-numeric text give 0 in both.
    for (const auto& [text, integer, real] :
         {std::tuple{"42", 42, 42.0f}, std::tuple{"-7", -7, -7.0f}, std::tuple{"2.5", 0, 2.5f},
          std::tuple{"abc", 0, 0.0f}, std::tuple{"", 0, 0.0f}}) {
        field->SetText(text);
        EXPECT_EQ(UiExtensions::GetIntValue(*field), integer) << text;
        EXPECT_FLOAT_EQ(UiExtensions::GetFloatValue(*field), real) << text;
    }

    Node* view = Box("View", {540, 960}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The content is 2000 high in a view of 400, which leaves 1600 units of travel.
    content->SetSizeDelta({0, 2000});
    scroll->SetContent(content);
    Node* target = content->AddChild("Target");
    target->SetAnchors({0.5f, 1}, {0.5f, 1});
    target->SetSizeDelta({100, 100});
    target->SetAnchoredPosition({0, -1000});
    // The target's centre lies 1000 below the content's top and the middle of the view 200 below
    // its own top, so the content moves up by 800, well within its travel.
    UiExtensions::ScrollToCenter(*scroll, *target);
    EXPECT_NEAR(target->Position().y, 960.0f, 1e-2f) << "the target is in the middle of the viewport";
    Node* top = content->AddChild("Top");
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    top->SetSizeDelta({100, 100});
    // Centring this one would need an offset of 50 - 200 = -150, so the scroll is held at the top,
    // where the normalized position is 1.
    top->SetAnchoredPosition({0, -50});
    UiExtensions::ScrollToCenter(*scroll, *top);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "stops at the end";
    Node* bottom = content->AddChild("Bottom");
    // Its centre lies on the content's lower edge, 2000 below the top. Centring would need 1800,
    // so the scroll is held at 1600, position 0.
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom->SetSizeDelta({100, 100});
    UiExtensions::ScrollToCenter(*scroll, *bottom);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "never below 0";

    // The canvas is 1920 units high at any window height, its width follows the window's aspect.
    struct Mapping {
        int width, height;
        Vector2 screen, canvasPoint;
    };
    // At 960 x 720 a pixel is 1920 / 720 = 8/3 units. The point (240, 540) is (-240, 180) from the
    // screen's centre, which gives (-640, 480).
    const Mapping mappings[] = {
        {540, 960, {540, 960}, {540, 960}}, // the top-right corner, from the canvas centre
        {540, 960, {0, 0}, {-540, -960}},
        {540, 960, {135, 240}, {-270, -480}},
        {960, 720, {480, 360}, {0, 0}}, // a wide window: 2560 units across
        {960, 720, {960, 0}, {1280, -960}},
        {960, 720, {240, 540}, {-640, 480}},
    };
    for (const auto& m : mappings) {
        engine->GetScreen().SetSize(m.width, m.height);
        // No frame runs in this loop, so the canvas must be fitted by hand, or it would keep the
        // size of the row before.
        Canvas::FitRootsToScreen(*stage);
        const Vector2 mapped = CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas->GetComponent<Canvas>(), m.screen);
        EXPECT_NEAR(mapped.x, m.canvasPoint.x, 1e-2f) << m.width << "x" << m.height << " at " << m.screen.x;
        EXPECT_NEAR(mapped.y, m.canvasPoint.y, 1e-2f) << m.width << "x" << m.height << " at " << m.screen.y;
    }
}

} // namespace
} // namespace twinspot
