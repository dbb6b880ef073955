/*
 * Builds small trees of panels by centre and size and checks which nodes a raycast at a point
 * reports, and in what order. Top gives the name of the uppermost hit, or "(none)", and HitNames
 * lists the hits from top to bottom. The test bodies call no Step between changing a node and
 * casting again, so the raycaster has to work from the tree as it stands. Nodes made with Box and
 * given no graphic do not show up as hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

class RaycastTest : public test::StageFixture {
protected:
    Node* Panel(const char* name, Vector2 centre, Vector2 size, Node* parent = nullptr) {
        Node* node = Box(name, centre, size, parent);
        node->AddComponent<Image>();
        return node;
    }
    std::vector<std::string> HitNames(Vector2 at) {
        std::vector<RaycastHit> hits;
        Raycaster::RaycastAll(*stage, at, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) {
            names.push_back(h.node->Name());
        }
        return names;
    }
    std::string Top(Vector2 at) {
        const RaycastHit hit = Raycaster::Raycast(*stage, at);
        return hit ? hit.node->Name() : std::string("(none)");
    }
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTopAndTheListHasEveryHit) {
    Panel("Back", {500, 500}, {400, 400});
    Node* front = Panel("Front", {500, 500}, {200, 200});
    Panel("Inner", {520, 520}, {50, 50}, front);
    // (520, 520) lies in Inner, 495 to 545, in Front, 400 to 600, and in Back, 300 to 700. A child
    // comes before its parent and a later sibling before an earlier one.
    EXPECT_EQ(HitNames({520, 520}), (Names{"Inner", "Front", "Back"}));
    EXPECT_EQ(Top({450, 450}), "Front");
    EXPECT_EQ(Top({350, 350}), "Back");
    EXPECT_EQ(Top({100, 100}), "(none)");
    // Edges count as inside; one pixel beyond does not.
    EXPECT_EQ(Top({600, 500}), "Front");
    EXPECT_EQ(Top({600.5f, 500}), "Back");
}

TEST_F(RaycastTest, GroupsThatDoNotBlockLetHitsThroughToWhatIsBelow) {
    Panel("Back", {500, 500}, {400, 400});
    Node* overlay = Box("Overlay", {500, 500}, {400, 400});
    auto* group = overlay->AddComponent<CanvasGroup>();
    Node* nested = Panel("Nested", {500, 500}, {300, 300}, overlay);
    Node* deeper = Box("Deeper", {500, 500}, {300, 300}, nested);
    auto* deeperGroup = deeper->AddComponent<CanvasGroup>();
    Panel("Leaf", {500, 500}, {100, 100}, deeper);

    EXPECT_EQ(HitNames({500, 500}), (Names{"Leaf", "Nested", "Back"}));
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({500, 500}), (Names{"Back"})) << "a non-blocking group hides its whole subtree";
    // Leaf's nearest group no longer looks past itself, so Leaf comes back, while Nested, which
    // sits between the two groups, stays out with the overlay.
    deeperGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({500, 500}), (Names{"Leaf", "Back"})) << "unless a group below ignores its parents";
    group->SetBlocksRaycasts(true);
    deeperGroup->SetBlocksRaycasts(false);
    // Now the inner group is the one that lets hits through, so Leaf drops out and Nested is on
    // top.
    EXPECT_EQ(Top({500, 500}), "Nested");
    // Alpha does not change what is hit.
    group->SetAlpha(0.0f);
    EXPECT_EQ(Top({500, 500}), "Nested");
}

TEST_F(RaycastTest, OnlyActiveEnabledRaycastTargetsInsideTheirMaskAreHit) {
    Panel("Back", {500, 500}, {600, 600});
    Node* text = Box("Label", {500, 500}, {100, 100});
    auto* label = text->AddComponent<Text>();
    EXPECT_EQ(Top({500, 500}), "Label");
    label->SetRaycastTarget(false);
    EXPECT_EQ(Top({500, 500}), "Back");

    Node* off = Panel("Off", {500, 500}, {50, 50});
    off->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Top({500, 500}), "Back");
    off->GetComponent<Image>()->SetEnabled(true);
    // The image is enabled again first, so the inactive node is the one reason for the miss.
    off->SetActive(false);
    EXPECT_EQ(Top({500, 500}), "Back");

    Node* mask = Box("Mask", {300, 300}, {100, 100});
    mask->AddComponent<RectMask>();
    Panel("Wide", {300, 300}, {400, 100}, mask);
    EXPECT_EQ(Top({300, 300}), "Wide");
    // Wide covers x 100 to 500 but its mask just 250 to 350, so a hit at 420 falls to Back, which
    // starts at 200.
    EXPECT_EQ(Top({420, 300}), "Back") << "the part outside the mask is clipped";
}

TEST_F(RaycastTest, RotatedAndScaledElementsAreHitByTheirOwnShape) {
    Node* bar = Panel("Bar", {500, 500}, {400, 40});
    bar->SetLocalRotation(45.0f);
    // Turned by 45 degrees, the bar runs through this point, about 99 from its centre and within
    // its half length of 200. (640, 500) is also about 99 along the bar but 99 across it, far over
    // the half width of 20.
    EXPECT_EQ(Top({570, 570}), "Bar");
    EXPECT_EQ(Top({640, 500}), "(none)") << "inside the unrotated rectangle but not the rotated one";
    // Scaled to zero, the bar has no area and its transform cannot be inverted, so even its centre
    // gives no hit.
    bar->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Top({500, 500}), "(none)");
}

TEST_F(RaycastTest, ALiftedCanvasIsOnTopOfLaterSiblings) {
    Node* lifted = Panel("Lifted", {500, 500}, {100, 100});
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    Panel("Cover", {500, 500}, {300, 300});
    // A canvas that does not override sorting keeps its node's place among the siblings.
    EXPECT_EQ(Top({500, 500}), "Cover");
    liftedCanvas->SetOverrideSorting(true);
    liftedCanvas->SetSortingOrder(10);
    EXPECT_EQ(HitNames({500, 500}), (Names{"Lifted", "Cover"}));
    // A lifted subtree escapes the masks around it.
    Node* mask = Box("Mask", {200, 200}, {20, 20});
    mask->AddComponent<RectMask>();
    Node* escaped = Panel("Escaped", {300, 200}, {100, 100}, mask);
    auto* escapedCanvas = escaped->AddComponent<Canvas>();
    // The point is inside Escaped but outside the mask, which spans x 190 to 210, and a canvas
    // alone does not free the node from that clip.
    EXPECT_EQ(Top({300, 200}), "(none)");
    escapedCanvas->SetOverrideSorting(true);
    EXPECT_EQ(Top({300, 200}), "Escaped");
}

} // namespace
} // namespace twinspot
