/*
 * Pins down when component callbacks run relative to each other, to activation, to destruction and
 * to the frame. Recorder components append each callback to one shared list; a test changes the
 * scene, steps the frame and compares what Take returns with the exact sequence expected. Take
 * also empties the list, so each comparison covers only what happened since the previous one.
 * Other tests here cover weak references, subtree copies and an outside game loop hooked into the
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "core/loop/GameLoopService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using test::StageFixture;

// One list for the whole process, so calls from different components, and from the loop listener
// below, keep their relative order. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes every lifecycle call as "tag:Call".
class Recorder final : public ComponentOf<Recorder> {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    std::string tag() const { return _tag; }
    // Optional hook that lets a test act from inside Update. It runs after the call is recorded,
    // so a hook that throws still leaves its Update entry.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Calls().push_back(_tag + ":Awake"); }
    void OnEnable() override { Calls().push_back(_tag + ":OnEnable"); }
    void Start() override { Calls().push_back(_tag + ":Start"); }
    void Update() override {
        Calls().push_back(_tag + ":Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Calls().push_back(_tag + ":LateUpdate"); }
    void OnDisable() override { Calls().push_back(_tag + ":OnDisable"); }
    void OnDestroy() override { Calls().push_back(_tag + ":OnDestroy"); }

private:
    std::string _tag;
};

class LifecycleTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Calls().clear();
    }
    std::vector<std::string> Take() {
        // A copy is needed: Calls() returns a reference to the list that is cleared next.
        auto calls = Calls();
        Calls().clear();
        return calls;
    }
};

using Strings = std::vector<std::string>;

TEST_F(LifecycleTest, CallsComeInTheUsualOrder) {
    Node* node = canvas->AddChild("N");
    node->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Strings{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"a:Start", "a:Update", "a:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"a:Update", "a:LateUpdate"}));
    node->SetActive(false);
    EXPECT_EQ(Take(), (Strings{"a:OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // Reactivation calls OnEnable at once but neither Awake nor Start again; those two run once in
    // a component's life.
    node->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"a:OnEnable", "a:Update", "a:LateUpdate"}));
    Node::Destroy(node);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Step();
    // A node marked for destruction still gets its full last frame, and only then OnDisable and
    // OnDestroy.
    EXPECT_EQ(Take(), (Strings{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodesWakeOnFirstActivationAndDisabledComponentsStartLater) {
    Node* hidden = canvas->AddChild("Hidden");
    hidden->SetActive(false);
    Node* child = hidden->AddChild("Child");
    child->AddComponent<Recorder>("c");
    auto* off = canvas->AddChild("Off")->AddComponent<Recorder>("d");
    EXPECT_EQ(Take(), (Strings{"d:Awake", "d:OnEnable"}));
    off->SetEnabled(false);
    // Discards what disabling recorded, so the next check sees the frame alone.
    Take();
    Step();
    EXPECT_TRUE(Take().empty()) << "neither the inactive child nor the disabled component runs";
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"c:Awake", "c:OnEnable"}));
    off->SetEnabled(true);
    Step();
    // OnEnable comes straight from SetEnabled, the rest from the frame. Each phase finishes for
    // both components before the next begins, and c precedes d as their nodes do under the canvas,
    // although d woke first.
    EXPECT_EQ(Take(), (Strings{"d:OnEnable", "c:Start", "d:Start", "c:Update", "d:Update", "c:LateUpdate",
                               "d:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
    auto* a = canvas->AddChild("A")->AddComponent<Recorder>("a");
    // The hook clears itself so that the second Step does not add another B.
    a->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        self.GetNode().AddChild("B")->AddComponent<Recorder>("b");
    };
    Step();
    // The new component wakes inside AddComponent, in the middle of a's Update, but the Start
    // phase of this frame is already over. Its Start therefore opens the next frame, ahead of a's
    // Update.
    EXPECT_EQ(Take(), (Strings{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable",
                               "a:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Strings{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, AFailingUpdateIsLoggedAndTheOthersStillRun) {
    auto* bad = canvas->AddChild("Bad")->AddComponent<Recorder>("bad");
    canvas->AddChild("Good")->AddComponent<Recorder>("good");
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    ScopedLogCapture log;
    Step();
    Step();
    // The hook throws in both frames: a failure is logged each time and does not stop the
    // component from being updated again.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Update of Recorder failed: boom"));
    const auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good:Update"), 2);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndWeakReferencesEmptyAfterwards) {
    Node* parent = canvas->AddChild("Parent");
    Node* child = parent->AddChild("Child");
    auto* recorder = child->AddComponent<Recorder>("c");
    // One reference each to the destroyed node, a descendant and a component on that descendant;
    // destroying the parent must empty all three.
    NodeRef parentRef(parent);
    NodeRef childRef(child);
    Ref<Recorder> componentRef(recorder);
    Take();

    Node::Destroy(parent);
    Node::Destroy(parent); // twice is once
    EXPECT_TRUE(parentRef.IsAlive());
    EXPECT_EQ(canvas->ChildCount(), 1u) << "still there until the end of the frame";
    EXPECT_TRUE(parent->IsDestroying());
    Step();
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_FALSE(componentRef);
    // An emptied reference still remembers that it once pointed at something, which tells it apart
    // from one that was never assigned.
    EXPECT_TRUE(childRef.WasSet());
    EXPECT_EQ(canvas->ChildCount(), 0u);
    // The recorder had not started when destruction was requested, yet it still gets Start and one
    // full frame. The repeated Destroy adds no second OnDestroy.
    EXPECT_EQ(Take(), (Strings{"c:Start", "c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));

    // Destroying one component leaves its node.
    Node* keeper = canvas->AddChild("Keeper");
    auto* doomed = keeper->AddComponent<Recorder>("k");
    Node::Destroy(doomed);
    Step();
    EXPECT_EQ(keeper->ComponentCount(), 0u);
    EXPECT_EQ(keeper->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheSubtreeAndRedirectsInnerReferences) {
    Node* original = canvas->AddChild("Template");
    original->SetFixed({0.2f, 0.3f}, {120, 80}, {5, 6});
    original->SetLocalRotation(15.0f);
    auto* image = original->AddComponent<Image>();
    image->SetColor(Color::Rgb(10, 20, 30));
    image->SetPreserveAspect(true);
    auto* button = original->AddComponent<Button>();
    button->SetTargetGraphic(image);
    int clicks = 0;
    // Release gives up the returned handle while the listener stays connected, as the click on the
    // original shows further down.
    button->OnClick().Add([&clicks] { ++clicks; }).Release();
    Node* content = original->AddChild("Content");
    content->AddComponent<Recorder>("orig");
    auto* scroll = original->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    Node* outside = canvas->AddChild("Outside");
    auto* outsideImage = outside->AddComponent<Image>();
    // The copy takes over the inactive state, so the test can see that copying alone wakes
    // nothing.
    original->SetActive(false);
    Take();

    Node* copy = Node::Instantiate(*original, canvas);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(Take().empty()) << "an inactive copy is not woken";
    copy->SetActive(true);
    // The tag is copied with the component. The original is still inactive, so these calls come
    // from the copy.
    EXPECT_EQ(Take(), (Strings{"orig:Awake", "orig:OnEnable"}));

    EXPECT_EQ(copy->Name(), "Template");
    EXPECT_EQ(copy->AnchorMin(), original->AnchorMin());
    EXPECT_EQ(copy->SizeDelta(), original->SizeDelta());
    EXPECT_FLOAT_EQ(copy->LocalRotation(), 15.0f);
    auto* copiedImage = copy->GetComponent<Image>();
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_NE(copiedImage, image);
    EXPECT_EQ(copiedImage->GetColor(), image->GetColor());
    EXPECT_TRUE(copiedImage->PreserveAspect());
    // References that point inside the copied subtree must lead to the copy's own image and
    // content, not back to the template's.
    EXPECT_EQ(copy->GetComponent<Button>()->TargetGraphic(), copiedImage);
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->Content(), copy->Find("Content"));
    EXPECT_NE(copy->Find("Content"), content);

    // Listeners belong to the original; a reference to the outside stays as it was.
    copy->GetComponent<Button>()->Click();
    EXPECT_EQ(clicks, 0);
    original->SetActive(true);
    button->Click();
    EXPECT_EQ(clicks, 1);
    // This image lies outside the subtree, so the second copy has no counterpart to redirect to
    // and keeps the same target.
    button->SetTargetGraphic(outsideImage);
    Node* second = Node::Instantiate(*original, nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(second->GetComponent<Button>()->TargetGraphic(), outsideImage);
}

// A game-loop listener that notes its calls among the components'.
class LoopListener final : public DisposableObject, public IUpdateListener {
public:
    void Update(float deltaTime) override {
        Calls().push_back("loop:Update");
        lastDelta = deltaTime;
    }
    float lastDelta = 0.0f;
};

TEST_F(LifecycleTest, TheFlowFrameworksLoopRunsBetweenUpdateAndLateUpdateOnTheEngineClock) {
    auto loop = std::make_shared<GameLoopService>(Time::Clock());
    auto listener = std::make_shared<LoopListener>();
    loop->Register(listener);
    // The binding gets a raw pointer and does not own the loop, so loop has to stay alive for
    // every Step after this.
    frame->AddFrameCall(EngineFrame::FrameCall::Bind(loop.get(), &GameLoopService::RunFrame));
    canvas->AddChild("N")->AddComponent<Recorder>("a");
    Take();
    Step();
    EXPECT_EQ(Take(), (Strings{"a:Start", "a:Update", "loop:Update", "a:LateUpdate"}));
    // The listener gets the same delta that Step passes to the frame.
    EXPECT_FLOAT_EQ(listener->lastDelta, 1.0f / 60.0f);
    loop->Dispose();
}

} // namespace
} // namespace twinspot
