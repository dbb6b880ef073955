/*
 * Checks the registry that maps string ids to nodes, both through Anchor components and through
 * direct calls. An Anchor registers its node under an id made unique by a number and follows the
 * node's active state, while Register keeps the first node given for an id. The registry is
 * static, so its entries are shared by everything in the process.
 */
#include <gtest/gtest.h>

#include "engine/anchors/Anchor.h"
#include "engine/anchors/AnchorSystem.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

class AnchorSystemTest : public test::StageFixture {};

TEST_F(AnchorSystemTest, SameIdsAreNumberedAndReRegisterUnderTheirOwnIdAfterADisable) {
    Node* first = canvas->AddChild("First");
    auto* a = first->AddComponent<Anchor>("Tip01");
    Node* second = canvas->AddChild("Second");
    auto* b = second->AddComponent<Anchor>("Tip01");
    Node* third = canvas->AddChild("Third");
    auto* c = third->AddComponent<Anchor>("Tip01");
    EXPECT_EQ(a->ModifiedId(), "Tip01");
    EXPECT_EQ(b->ModifiedId(), "Tip01_2");
    EXPECT_EQ(c->ModifiedId(), "Tip01_3");
    // A lookup without an index matches by prefix and takes the last entry, here Tip01_3; an index
    // counts the matches from 1.
    EXPECT_EQ(AnchorSystem::GetAnchor("Tip01"), third) << "the last registered of the ids starting with it";
    EXPECT_EQ(AnchorSystem::GetAnchor("Tip01", 1), first);
    EXPECT_EQ(AnchorSystem::GetAnchor("Tip01", 2), second);

    // Disabling removes the entry, but the anchor keeps its modified id and returns as Tip01
    // rather than as a new Tip01_4.
    first->SetActive(false);
    EXPECT_EQ(AnchorSystem::Exact("Tip01"), nullptr);
    first->SetActive(true);
    EXPECT_EQ(a->ModifiedId(), "Tip01");
    EXPECT_EQ(AnchorSystem::Exact("Tip01"), first);
    // The re-registered entry took the freed place, so it is not the last one.
    EXPECT_EQ(AnchorSystem::GetAnchor("Tip01"), third);

    // A new id moves the entry: the old name must be gone, or lookups by prefix would still find
    // it.
    b->SetId("Other");
    EXPECT_EQ(AnchorSystem::Exact("Tip01_2"), nullptr);
    EXPECT_EQ(AnchorSystem::Exact("Other"), second);
}

TEST_F(AnchorSystemTest, RegisterKeepsTheFirstElementAndLookupsFallBackToDefault) {
    Node* x = canvas->AddChild("X");
    Node* y = canvas->AddChild("Y");
    AnchorSystem::Register("Play", x);
    AnchorSystem::Register("Play", y);
    // An empty id is ignored, which is why the count below stays at 1.
    AnchorSystem::Register("", y);
    EXPECT_EQ(AnchorSystem::GetAnchor("Play"), x);
    EXPECT_EQ(AnchorSystem::Count(), 1u);

    // Starts as a valid node to show that a failed lookup overwrites it with null.
    Node* target = x;
    EXPECT_FALSE(AnchorSystem::TryGetAnchor("Missing", target));
    EXPECT_EQ(target, nullptr);
    AnchorSystem::Register(AnchorSystem::DEFAULT, y);
    EXPECT_EQ(AnchorSystem::GetAnchor("Missing"), y);
    EXPECT_EQ(AnchorSystem::GetAnchor(""), y);
    EXPECT_FALSE(AnchorSystem::VerifyId("").has_value());
    EXPECT_EQ(AnchorSystem::VerifyId("Fresh"), "Fresh");
    // The id is taken, so the next free number is offered, starting from 2.
    EXPECT_EQ(AnchorSystem::VerifyId("Play"), "Play_2");

    // A destroyed element is not live.
    Node::Destroy(x);
    Step();
    // False even though a live default is registered: the fallback does not count as finding the
    // id.
    EXPECT_FALSE(AnchorSystem::TryGetAnchor("Play", target));
    AnchorSystem::Unregister("Play");
    AnchorSystem::Clear();
    EXPECT_EQ(AnchorSystem::Count(), 0u);
}

} // namespace
} // namespace twinspot
