/*
 * Builds the round indicator: a text line and three star rows holding one, two and three stars,
 * then hands them all to a UiRoundInfo component. Each star stacks an empty and a filled picture
 * on one node, and its UIStar receives both nodes to switch between. Elements are set before the
 * container injects the component, and the returned pointer refers to a component on the new node.
 */
#include "scenes/gameplay/RoundInfoBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/gameplay/UiRoundInfo.h"
#include "ui/results/UIStar.h"

namespace twinspot::RoundInfoBuilder {
namespace {

using namespace SceneKit;

constexpr float STAR = 64.0f;
constexpr float STAR_SPACING = 76.0f;

UIStar* BuildStar(Node& row, UiArt* art, std::size_t index, std::size_t count) {
    // Centres the row on x = 0: three stars land at -76, 0 and 76, two at -38 and 38, a single one
    // at 0. The count must be at least 1, since it is unsigned and count - 1 would wrap at zero;
    // Build passes r + 1.
    const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * STAR_SPACING;
    Node* starNode = Place(row, "Star" + std::to_string(index + 1), CENTER, {STAR, STAR}, {x, 0.0f});
    Node* notActive = Stretch(*starNode, "NotActive");
    Fill(*notActive, Color::Rgb(255, 255, 255, 150), SceneArt::Get(art, "icon_star_empty"))->SetRaycastTarget(false);
    Node* active = Stretch(*starNode, "Active");
    Fill(*active, SceneArt::GOLD, SceneArt::Get(art, "icon_star"))->SetRaycastTarget(false);
    auto* star = starNode->AddComponent<UIStar>();
    star->SetActiveState(active);
    star->SetNotActiveState(notActive);
    star->SetActiveStarTransform(active);
    return star;
}

} // namespace

UiRoundInfo* Build(Node& parent, UiArt* art, Container& container) {
    Node* info = Place(parent, "RoundInfo", TOP_RIGHT, {360.0f, 170.0f}, {-150.0f, -16.0f});
    Node* textNode = Place(*info, "RoundText", TOP, {360.0f, 64.0f});
    Text* roundText = Label(*textNode, "", 46.0f, TextAlignment::MiddleCenter, SceneArt::PANEL);
    roundText->SetWrapping(false);
    std::array<std::vector<UIStar*>, 3> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The three rows share one position, so they overlap if more than one is shown.
        Node* row = Place(*info, "Stars" + std::to_string(r + 1), TOP, {360.0f, STAR}, {0.0f, -72.0f});
        for (std::size_t s = 0; s <= r; ++s) {
            rows[r].push_back(BuildStar(*row, art, s, r + 1));
        }
    }
    auto* roundInfo = info->AddComponent<UiRoundInfo>();
    roundInfo->SetElements(roundText, rows);
    container.Inject(*roundInfo);
    return roundInfo;
}

} // namespace twinspot::RoundInfoBuilder
