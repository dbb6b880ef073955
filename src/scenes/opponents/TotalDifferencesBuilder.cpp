/*
 * Lays out the difference counter, with an empty row and a count beside it, and makes the check
 * mark template that this counter and the opponents panel's entries both use.
 */
#include "scenes/opponents/TotalDifferencesBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/opponents/UICheckMark.h"
#include "ui/opponents/UiTotalDifferences.h"

namespace twinspot::TotalDifferencesBuilder {

using namespace SceneKit;

Node* BuildCheckMark(Node& parent, UiArt* art, float size) {
    Node* markNode = Place(parent, "CheckMark", CENTER, {size, size});
    Node* holder = Stretch(*markNode, "Holder");
    // White at an alpha of 70 out of 255 keeps the empty slot faint, so that the check stands out
    // over it.
    Fill(*holder, Color::Rgb(255, 255, 255, 70), SceneArt::Get(art, "icon_star_empty"))->SetRaycastTarget(false);
    Node* mark = Stretch(*holder, "Mark");
    Fill(*mark, SceneArt::MARKER, SceneArt::Get(art, "icon_check"))->SetRaycastTarget(false);
    // The component gets the whole holder and the check separately, so the check can change while
    // its empty slot stays visible.
    markNode->AddComponent<UICheckMark>()->SetElements(holder, mark);
    markNode->SetActive(false);
    return markNode;
}

UiTotalDifferences* Build(Node& parent, UiArt* art, Vector2 position) {
    Node* counter = Place(parent, "TotalDifferences", TOP_RIGHT, {500.0f, 56.0f}, position);
    // The row's 430 and the count's 70 fill the counter's 500 exactly; widening one means
    // narrowing the other.
    Node* row = Place(*counter, "Marks", LEFT, {430.0f, 56.0f});
    Node* countNode = Place(*counter, "Count", RIGHT, {70.0f, 56.0f});
    Text* count = Label(*countNode, "0", 44.0f, TextAlignment::MiddleCenter, SceneArt::GOLD);
    count->SetWrapping(false);
    Node* markTemplate = BuildCheckMark(*counter, art, 38.0f);
    auto* total = counter->AddComponent<UiTotalDifferences>();
    total->SetElements(markTemplate, row, count, 42.0f);
    return total;
}

} // namespace twinspot::TotalDifferencesBuilder
