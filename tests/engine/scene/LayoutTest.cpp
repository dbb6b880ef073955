/*
 * Checks how a node's rectangle follows from its anchors, pivot, position, size, scale and
 * rotation, and how screen points map back into it. The tests build nodes under the fixture's root
 * canvas and read the geometry back right after the setters, without stepping a frame. Expected
 * numbers are worked out by hand, and the near comparisons absorb float rounding.
 */
#include <gtest/gtest.h>

#include <array>

#include "scene/StageFixture.h"

namespace twinspot {
namespace {

using test::StageFixture;

// One table row: the inputs for a node placed directly under the canvas and the corners they must
// give. The text in what is both the node's name and the label in failure messages.
struct CornerCase {
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Offset of the pivot from the anchor point. In the top-right row the anchor is (1080, 1920),
    // so (-10, -20) puts the pivot, there the top-right corner, at (1070, 1900).
    Vector2 anchoredPosition;
    // Added to the span between the anchors, so it equals the size only where both anchors
    // coincide. In the stretched row 1080 - 80 gives a width of 1000.
    Vector2 sizeDelta;
    Vector3 scale;
    // Degrees, counter-clockwise about the pivot. At 90 the bottom-left offset (-100, -50) becomes
    // (50, -100), hence (590, 860) around the centre (540, 960).
    float rotation;
    // Expected corners: bottom-left, top-left, top-right, bottom-right (screen pixels, y up).
    std::array<Vector2, 4> corners;
};

void ExpectCorners(const Node& node, const std::array<Vector2, 4>& expected, const char* what) {
    const auto corners = node.GetWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << what << " corner " << i;
    }
}

class LayoutTest : public StageFixture {};

TEST_F(LayoutTest, WorldCornersFollowAnchorsPivotSizeScaleAndRotation) {
    // The canvas covers 1080 x 1920 pixels at scale 1.
    const CornerCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}, Vector3::One(), 0, {{{440, 910}, {440, 1010}, {640, 1010}, {640, 910}}}},
        {"anchored bottom-left, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, Vector3::One(), 0, {{{10, 20}, {10, 70}, {110, 70}, {110, 20}}}},
        {"anchored top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, Vector3::One(), 0, {{{970, 1850}, {970, 1900}, {1070, 1900}, {1070, 1850}}}},
        {"stretched with the size delta as insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -120}, Vector3::One(), 0, {{{40, 60}, {40, 1860}, {1040, 1860}, {1040, 60}}}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, Vector3::One(), 0, {{{0, 1820}, {0, 1920}, {1080, 1920}, {1080, 1820}}}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}, {2, 3, 1}, 0, {{{100, 100}, {100, 250}, {300, 250}, {300, 100}}}},
        {"rotated 90 degrees about its centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}, Vector3::One(), 90, {{{590, 860}, {490, 860}, {490, 1060}, {590, 1060}}}},
    };
    for (const auto& c : cases) {
        Node* node = canvas->AddChild(c.what);
        node->SetAnchors(c.anchorMin, c.anchorMax);
        node->SetPivot(c.pivot);
        node->SetAnchoredPosition(c.anchoredPosition);
        node->SetSizeDelta(c.sizeDelta);
        node->SetLocalScale(c.scale);
        node->SetLocalRotation(c.rotation);
        ExpectCorners(*node, c.corners, c.what);
    }
}

TEST_F(LayoutTest, NestedTransformsComposeAndTheCanvasScalesWithTheWindowHeight) {
    // Half the reference height: canvas units are half a pixel; the canvas keeps 1920 units of height.
    engine->GetScreen().SetSize(540, 960);
    // No frame runs after the resize, so the fit is called by hand. The scale becomes 960 / 1920 =
    // 0.5 and the width 540 / 0.5 = 1080 units.
    Canvas::FitRootsToScreen(*stage);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1920.0f);
    EXPECT_FLOAT_EQ(canvas->Size().x, 1080.0f);

    Node* parent = canvas->AddChild("Parent");
    parent->SetFixed({0.5f, 0.5f}, {400, 400});
    parent->SetLocalScale(0.5f);
    parent->SetLocalRotation(90.0f);
    Node* child = parent->AddChild("Child");
    child->SetAnchors({1, 1}, {1, 1}); // the parent's top-right corner
    child->SetPivot({0.5f, 0.5f});
    child->SetSizeDelta({20, 20});
    // Parent's top-right in its own space is (200, 200); rotated 90 degrees it is (-200, 200); scaled by
    // 0.5 (own) and 0.5 (canvas): (-50, 50) from the screen centre (270, 480).
    const Vector3 p = child->Position();
    EXPECT_NEAR(p.x, 220.0f, 1e-3f);
    EXPECT_NEAR(p.y, 530.0f, 1e-3f);
    // Canvas 0.5 times parent 0.5; the child's own scale is left alone.
    EXPECT_NEAR(child->LossyScale().x, 0.25f, 1e-5f);
}

TEST_F(LayoutTest, PositionSizeAndReparentingKeepTheirMeaning) {
    Node* a = canvas->AddChild("A");
    a->SetFixed({0.25f, 0.75f}, {300, 200});
    a->SetPosition({100, 200, 0});
    EXPECT_NEAR(a->Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(a->Position().y, 200.0f, 1e-3f);

    Node* stretched = canvas->AddChild("Stretched");
    stretched->SetAnchors({0, 0}, {0.5f, 1});
    stretched->SetSize({600, 100});
    EXPECT_NEAR(stretched->Size().x, 600.0f, 1e-3f);
    // SetSize takes the final size and solves for the delta: the anchors span half of 1080, so 600
    // - 540 leaves 60.
    EXPECT_NEAR(stretched->SizeDelta().x, 60.0f, 1e-3f);

    Node* b = canvas->AddChild("B");
    b->SetFixed({0.5f, 0.5f}, {100, 100});
    b->SetLocalScale(2.0f);
    b->SetLocalRotation(30.0f);
    const auto before = a->GetWorldCorners();
    // With true the node keeps its place on screen, so its local values have to absorb b's doubled
    // scale and 30 degree turn.
    a->SetParent(b, true);
    const auto after = a->GetWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-2f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-2f);
    }
    EXPECT_EQ(a->Parent(), b);

    // A child cannot take its own descendant as parent.
    b->SetParent(a);
    EXPECT_EQ(b->Parent(), canvas);
}

TEST_F(LayoutTest, ScreenPointsMapIntoANodesPlaneUnlessItIsCollapsed) {
    Node* node = canvas->AddChild("N");
    node->SetFixed({0.5f, 0.5f}, {200, 100});
    node->SetLocalRotation(90.0f);
    Vector2 local;
    // The point lies 50 pixels above the node's centre (540, 960). Undoing the 90 degree turn maps
    // the offset (0, 50) to (50, 0).
    ASSERT_TRUE(node->ScreenPointToLocalPoint({540.0f, 1010.0f}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);

    // A zero x scale flattens the node to a line, so the mapping has no inverse. The call must
    // report that and also reset local, which still holds the result from above.
    node->SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(node->ScreenPointToLocalPoint({540.0f, 1010.0f}, local));
    EXPECT_EQ(local, (Vector2{}));
}

TEST_F(LayoutTest, LocalPositionIsThePivotInTheParentsSpace) {
    Node* parent = canvas->AddChild("Parent");
    parent->SetFixed({0.5f, 0.5f}, {400, 300});
    Node* marker = parent->AddChild("Marker");
    marker->SetAnchors({0, 0}, {0, 0});
    marker->SetSizeDelta({10, 10});
    marker->SetLocalPosition({30, -40, 0});
    EXPECT_NEAR(marker->LocalPosition().x, 30.0f, 1e-4f);
    EXPECT_NEAR(marker->LocalPosition().y, -40.0f, 1e-4f);
    // Anchored at the parent's lower-left corner (-200, -150): the anchored position is the rest.
    EXPECT_NEAR(marker->AnchoredPosition().x, 230.0f, 1e-4f);
    EXPECT_NEAR(marker->AnchoredPosition().y, 110.0f, 1e-4f);
    EXPECT_NEAR(marker->Position().x, 570.0f, 1e-3f);
    EXPECT_NEAR(marker->Position().y, 920.0f, 1e-3f);
}

} // namespace
} // namespace twinspot
