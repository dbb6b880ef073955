// Instantiate's copies of components: every Ref a copied component holds points into the copy when its
// target was copied too, and stays as it is otherwise; Fresh members start anew in the copy only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Fresh.h"
#include "engine/ui/Image.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using test::StageFixture;

// Holds references of every shape a component may keep, and some running state.
class Holder final : public ComponentOf<Holder> {
public:
    // Puts a Ref one level down, inside a plain struct in an optional, so that redirecting cannot
    // depend on the Ref being a direct member of the component.
    struct Part {
        Ref<Node> node;
        float weight = 0.0f;
    };

    Ref<Node> inner;
    Ref<Image> innerImage;
    Ref<Node> outside;
    Ref<Node> root;
    // SetUp points this at a node and then destroys the node, while unset below is never assigned.
    // The two differ in WasSet().
    Ref<Node> gone;
    Ref<Node> unset;
    Ref<Holder> peer;
    std::vector<Ref<Node>> list;
    std::optional<Part> part;
    // The Ref sits in the lambda's capture, where it can't be reached by going through the
    // component's members.
    std::function<Node*()> lookup;
    int setting = 0;

    // A plain Event, not wrapped in Fresh, yet a copied component is expected to start without
    // listeners.
    Event<> changed;
    Fresh<Connection> subscription;
    Fresh<ConnectionList> subscriptions;
    // The second template argument is the value that a copy made by Instantiate starts with, here
    // -1. The other Fresh members leave it out and start false, null or empty.
    Fresh<int, -1> shownSeconds;
    Fresh<bool> subscribed;
    Fresh<std::shared_ptr<int>> running;
    Fresh<std::vector<int>> seen;
};

// Copies its references by hand the way careless code would: through temporaries and a growing list,
// which die (or move) while the copy is made.
class Wary final : public ComponentOf<Wary> {
public:
    // Declaring the copy constructor below removes the implicit default constructor, so it has to
    // be asked for.
    Wary() = default;
    // The base is named in the initialiser list because a hand-written copy constructor would
    // otherwise default-construct it. kept is left out on purpose of the list and assigned in the
    // body.
    Wary(const Wary& other) : ComponentOf<Wary>(other), target(other.target) {
        std::vector<Ref<Node>> grown;
        // Growing to 64 elements makes the vector reallocate, which moves Refs to new addresses
        // during the copy. All of them are gone when the constructor returns, while kept has to
        // stay correct.
        for (int i = 0; i < 64; ++i) {
            grown.push_back(other.target);
        }
        const Ref<Node> temporary = grown.back();
        kept = temporary;
    }

    Ref<Node> target;
    Ref<Node> kept;
};

class InstantiateTest : public StageFixture {
protected:
    // Template
    //   Inner (Image)
    //   Child (Holder, as peer)
    // and a node outside it.
    void SetUp() override {
        StageFixture::SetUp();
        original = canvas->AddChild("Template");
        inner = original->AddChild("Inner");
        image = inner->AddComponent<Image>();
        child = original->AddChild("Child");
        peer = child->AddComponent<Holder>();
        outsideNode = canvas->AddChild("Outside");
        // Destroyed at the end of SetUp, after holder->gone was pointed at it, so each test starts
        // with a Ref that has outlived its target.
        Node* doomed = canvas->AddChild("Doomed");

        holder = original->AddComponent<Holder>();
        holder->inner = inner;
        holder->innerImage = image;
        holder->outside = outsideNode;
        holder->root = original;
        holder->gone = doomed;
        holder->peer = peer;
        // Mixes targets inside and outside the template, so each element has to be decided on its
        // own and the order has to survive.
        holder->list = {Ref<Node>(inner), Ref<Node>(outsideNode), Ref<Node>(child)};
        holder->part = Holder::Part{Ref<Node>(child), 2.5f};
        holder->lookup = [ref = Ref<Node>(inner)] { return ref.Get(); };
        holder->setting = 7;
        Node::Destroy(doomed);
        Step();
    }

    Node* original = nullptr;
    Node* inner = nullptr;
    Image* image = nullptr;
    Node* child = nullptr;
    Holder* peer = nullptr;
    Holder* holder = nullptr;
    Node* outsideNode = nullptr;
};

TEST_F(InstantiateTest, EveryReferenceIntoTheTemplatePointsIntoTheCopyAndTheOthersStay) {
    Node* copy = Node::Instantiate(*original, canvas);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    // The expected nodes are looked up by name in the copy, independently of the Refs being
    // tested.
    Node* copiedInner = copy->Find("Inner");
    Node* copiedChild = copy->Find("Child");
    ASSERT_NE(copiedInner, nullptr);
    ASSERT_NE(copiedChild, nullptr);

    EXPECT_EQ(copied->inner.Get(), copiedInner);
    EXPECT_EQ(copied->innerImage.Get(), copiedInner->GetComponent<Image>());
    EXPECT_EQ(copied->root.Get(), copy) << "a reference to the template's root points to the copy's root";
    EXPECT_EQ(copied->peer.Get(), copiedChild->GetComponent<Holder>());
    EXPECT_EQ(copied->list, (std::vector<Ref<Node>>{copiedInner, outsideNode, copiedChild}));
    ASSERT_TRUE(copied->part.has_value());
    EXPECT_EQ(copied->part->node.Get(), copiedChild) << "a Ref inside a nested member";
    EXPECT_FLOAT_EQ(copied->part->weight, 2.5f);
    EXPECT_EQ(copied->lookup(), copiedInner) << "a Ref captured by a stored callback";
    EXPECT_EQ(copied->setting, 7);

    EXPECT_EQ(copied->outside.Get(), outsideNode) << "a reference to the outside stays";
    // WasSet() stays true for a Ref whose target has died, so a copy can still tell "gone" from
    // "never assigned".
    EXPECT_TRUE(copied->gone.WasSet());
    EXPECT_FALSE(copied->gone.IsAlive()) << "a reference whose target is gone stays gone";
    EXPECT_FALSE(copied->unset.WasSet());

    // The template itself is untouched.
    EXPECT_EQ(holder->inner.Get(), inner);
    EXPECT_EQ(holder->peer.Get(), peer);
    EXPECT_EQ(holder->list[2].Get(), child);
    EXPECT_EQ(holder->lookup(), inner);
}

TEST_F(InstantiateTest, ACopyOfAPartOfTheTemplateKeepsTheReferencesToTheRestOfIt) {
    // Inner is a sibling of Child. Only Child is instantiated below, so this Ref leaves the copied
    // subtree while root, set next, stays within it.
    child->GetComponent<Holder>()->inner = inner;
    child->GetComponent<Holder>()->root = child;
    Node* copy = Node::Instantiate(*child, canvas);
    const auto* copied = copy->GetComponent<Holder>();
    EXPECT_EQ(copied->inner.Get(), inner) << "Inner is outside the copied subtree";
    EXPECT_EQ(copied->root.Get(), copy);
}

// A template holding an inactive row template, as a list does: the copy's list refers to its own row
// template, and the rows made from it refer to themselves.
TEST_F(InstantiateTest, TemplatesInsideATemplateAreCopiedWithIt) {
    Node* list = canvas->AddChild("List");
    Node* rowTemplate = list->AddChild("RowTemplate");
    rowTemplate->SetActive(false);
    Node* mark = rowTemplate->AddChild("Mark");
    auto* row = rowTemplate->AddComponent<Holder>();
    row->inner = mark;
    row->outside = list;
    auto* owner = list->AddComponent<Holder>();
    owner->inner = rowTemplate;

    // The Refs go both ways here: the list refers down to its row template and the row refers up
    // to the list. Both have to end up inside the copy, whichever is copied first.
    Node* listCopy = Node::Instantiate(*list, canvas);
    Node* copiedTemplate = listCopy->GetComponent<Holder>()->inner.Get();
    ASSERT_NE(copiedTemplate, nullptr);
    EXPECT_NE(copiedTemplate, rowTemplate);
    EXPECT_EQ(copiedTemplate, listCopy->Find("RowTemplate"));
    EXPECT_EQ(copiedTemplate->GetComponent<Holder>()->outside.Get(), listCopy);

    // Makes a row from a template that is itself a copy. Its Ref to the list already points to
    // listCopy, which is not part of this second copy and therefore stays.
    Node* rowCopy = Node::Instantiate(*copiedTemplate, listCopy);
    rowCopy->SetActive(true);
    const auto* copiedRow = rowCopy->GetComponent<Holder>();
    EXPECT_EQ(copiedRow->inner.Get(), rowCopy->Find("Mark"));
    EXPECT_EQ(copiedRow->outside.Get(), listCopy) << "the row's list is outside the row";
    EXPECT_EQ(row->inner.Get(), mark) << "the first template is untouched";
    EXPECT_EQ(owner->inner.Get(), rowTemplate);
}

TEST_F(InstantiateTest, RefsThatDieOrMoveWhileAComponentIsCopiedAreLeftAlone) {
    // Both Refs point to the original Inner, so a copy that missed the redirection would still
    // show that node.
    auto* wary = original->AddComponent<Wary>();
    wary->target = inner;
    wary->kept = inner;
    Node* copy = Node::Instantiate(*original, canvas);
    const auto* copied = copy->GetComponent<Wary>();
    EXPECT_EQ(copied->target.Get(), copy->Find("Inner"));
    EXPECT_EQ(copied->kept.Get(), copy->Find("Inner")) << "assigned in the copy constructor's body";
    EXPECT_FALSE(CloneMap::IsRecording()) << "recording ends with the copy";
}

TEST_F(InstantiateTest, FreshMembersStartAnewInTheCopyOnly) {
    int calls = 0;
    // Release() gives up the connection but leaves the listener registered, so the original's
    // event still counts one listener at the end.
    holder->changed.Add([&calls] { ++calls; }).Release();
    Event<> elsewhere;
    holder->subscription = elsewhere.Add([&calls] { ++calls; });
    // With this, elsewhere has two listeners, one held by a single connection and one by a list,
    // so both kinds of holder are covered.
    holder->subscriptions.Add(elsewhere.Add([&calls] { ++calls; }));
    holder->shownSeconds = 42;
    holder->subscribed = true;
    holder->running = std::make_shared<int>(5);
    holder->seen = {1, 2, 3};

    Node* copy = Node::Instantiate(*original, canvas);
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_TRUE(copied->changed.Empty()) << "listeners belong to whoever registered them";
    EXPECT_EQ(copied->subscription.Token(), 0u) << "a copy holds no registration of the original";
    EXPECT_TRUE(copied->subscriptions.Empty());
    EXPECT_EQ(copied->shownSeconds, -1) << "a scalar starts at its start value";
    EXPECT_FALSE(copied->subscribed);
    EXPECT_EQ(copied->running, nullptr);
    EXPECT_TRUE(copied->seen.empty());
    // All three callbacks raise the same counter, so zero shows that none of them can be reached
    // through the copy's event.
    copied->changed.Invoke();
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(holder->changed.Count(), 1u);
    EXPECT_NE(holder->subscription.Token(), 0u);
    EXPECT_FALSE(holder->subscriptions.Empty());
    EXPECT_EQ(elsewhere.Count(), 2u) << "the original's registrations stay";
    // Had the copy taken over the registrations, destroying it could end them and the count of two
    // would fall.
    Node::Destroy(copy);
    Step();
    EXPECT_EQ(elsewhere.Count(), 2u) << "the copy ends none of them when it goes";
    EXPECT_EQ(holder->shownSeconds, 42);
    EXPECT_TRUE(holder->subscribed);
    ASSERT_NE(holder->running, nullptr);
    EXPECT_EQ(*holder->running, 5);
    EXPECT_EQ(holder->seen, (std::vector<int>{1, 2, 3}));
}

TEST(FreshTest, OutsideInstantiateAFreshMemberCopiesAndMovesLikeItsValue) {
    Holder holder;
    holder.shownSeconds = 9;
    holder.seen = {4};
    holder.running = std::make_shared<int>(1);

    // auto keeps the Fresh type, so these lines use its copy constructor instead of just reading
    // the value inside.
    auto seconds = holder.shownSeconds;
    auto seen = holder.seen;
    EXPECT_EQ(seconds, 9);
    EXPECT_EQ(seen, (std::vector<int>{4}));

    int calls = 0;
    std::function<void()> callback = [&calls] { ++calls; };
    Fresh<std::function<void()>> stored;
    stored = std::move(callback);
    // Goes from one Fresh to another, after the line above has moved a plain value into one. The
    // assertion comes before the call because calling an empty std::function throws.
    auto taken = std::move(stored);
    ASSERT_TRUE(taken) << "a move carries the value";
    taken();
    EXPECT_EQ(calls, 1);
    // Moves the value out into a plain shared_ptr. A moved-from shared_ptr is null, so the check
    // below shows that the pointer was really moved and not copied.
    const std::shared_ptr<int> running = std::move(holder.running);
    EXPECT_EQ(holder.running, nullptr);
    EXPECT_EQ(*running, 1);
}

} // namespace
} // namespace twinspot
