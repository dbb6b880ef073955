/*
 * Builds the opponents panel: two inactive entry templates, an empty container for the entries and
 * the component that receives all three. BuildHolder makes both templates and derives the
 * portrait, marks and medal from the entry's height, so one layout serves the taller player entry
 * and the lower bot entry. The check mark comes from TotalDifferencesBuilder, which gives the
 * entries the same mark as the difference counter.
 */
#include "scenes/opponents/OpponentsPanelBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/MarkerArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/opponents/TotalDifferencesBuilder.h"
#include "ui/opponents/OpponentsHoldersUi.h"
#include "ui/opponents/UiOpponentHolder.h"

namespace twinspot::OpponentsPanelBuilder {
namespace {

using namespace SceneKit;

constexpr float WIDTH = 560.0f;
constexpr float MARK = 34.0f;

Node* BuildHolder(Node& parent, UiArt* art, const char* name, float height, Color tint) {
    Node* holder = parent.AddChild(name);
    // With pivot and anchor both at the top-left corner, an entry's position is measured from
    // there, and entries further down have a more negative y.
    holder->SetPivot({0.0f, 1.0f});
    holder->SetFixed({0.0f, 1.0f}, {WIDTH, height});
    Fill(*holder, tint, SceneArt::Get(art, "panel"))->SetRaycastTarget(false);
    Node* slot = Place(*holder, "PortraitSlot", LEFT, {height - 12.0f, height - 12.0f}, {8.0f, 0.0f});
    Fill(*slot, Color::Rgb(150, 140, 130), MarkerArt::Ring())->SetRaycastTarget(false);
    Node* portraitNode = Stretch(*slot, "Portrait");
    Image* portrait = Fill(*portraitNode, Color::White());
    portrait->SetPreserveAspect(true);
    portrait->SetRaycastTarget(false);
    Node* medalNode = Place(*holder, "Medal", RIGHT, {130.0f, height}, {-12.0f, 0.0f});
    // The type follows the entry's height: 38.4 for the player's 80 and about 32.6 for a bot's 68.
    Text* medal = Label(*medalNode, "0", height * 0.48f, TextAlignment::MiddleRight, SceneArt::INK);
    // The rows of marks, one per picture of the round, centred in the entry and shrunk to fit in it.
    Node* column = Place(*holder, "Marks", LEFT, {WIDTH - height - 150.0f, height - 8.0f}, {height + 6.0f, 0.0f});
    Node* rowTemplate = Place(*column, "Row", TOP, {WIDTH - height - 150.0f, MARK + 2.0f});
    rowTemplate->SetActive(false);
    Node* markTemplate = TotalDifferencesBuilder::BuildCheckMark(*column, art, MARK);
    auto* entry = holder->AddComponent<UiOpponentHolder>();
    // The first number, 36, equals the height of the row template above, so the two have to change
    // together.
    entry->SetElements(medal, portrait, rowTemplate, column, markTemplate, MARK + 2.0f, MARK + 3.0f);
    holder->SetActive(false);
    return holder;
}

} // namespace

OpponentsHoldersUi* Build(Node& parent, UiArt* art, Container& container) {
    Node* panel = Place(parent, "OpponentsPanel", TOP_LEFT, {WIDTH, 330.0f}, {16.0f, -16.0f});
    Node* templates = Stretch(*panel, "Templates");
    Node* player = BuildHolder(*templates, art, "PlayerHolder", PLAYER_HOLDER_HEIGHT, Color::Rgb(255, 236, 170));
    Node* bot = BuildHolder(*templates, art, "BotHolder", BOT_HOLDER_HEIGHT, SceneArt::PANEL);
    Node* entries = panel->AddChild("Entries");
    entries->SetPivot({0.0f, 1.0f});
    // The height is zero because the container only marks the top-left corner from which the
    // entries hang.
    entries->SetFixed({0.0f, 1.0f}, {WIDTH, 0.0f});
    auto* opponents = panel->AddComponent<OpponentsHoldersUi>();
    opponents->SetElements(player, bot, entries);
    opponents->SetFlyTime(0.5f);
    container.Inject(*opponents);
    return opponents;
}

} // namespace twinspot::OpponentsPanelBuilder
