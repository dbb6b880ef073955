#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Bot;
class IDisposableObject;
class Image;
class Node;
class Opponent;
class Text;
class UICheckMark;
struct DifferencesData;
struct RoundData;

// One entry of the opponents panel: the participant's portrait, his round score and one check mark per
// difference of the round, a row per picture. The panel hands it the match's finds and score changes.
class UiOpponentHolder final : public ComponentOf<UiOpponentHolder> {
public:
    static constexpr const char* NAME_PREFIX = "UiOpponentHolderPvP_";

    UiOpponentHolder() = default;
    ~UiOpponentHolder() override = default;

    // rowTemplate: an inactive row; column: the rows' parent; markTemplate: an inactive UICheckMark.
    void SetElements(Text* medalText, Image* portrait, Node* rowTemplate, Node* column, Node* markTemplate,
                     float markSpacing, float rowSpacing);

    void Setup(Opponent& opponent, const RoundData& round);
    // The participant's find: its check mark is set and his score shown.
    void MarkFind(const DifferencesData& record);
    // The participant's round score, "{0:N0}" with spaces between the groups of digits.
    void ShowScore();

    Opponent* GetOpponent() const { return _opponent; }
    const std::vector<Ref<UICheckMark>>& DiffMarks() const { return _diffMarks; }
    const Text* MedalText() const { return _medalText.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnFoundAllInPicture(Opponent&) {}
    void OnRoundWon(Opponent&) {}
    void OnBotRemoved(Bot& bot);
    void OnOpponentDisposed(IDisposableObject&);
    void Unhook();
    void ClearMarks();

    Ref<Text> _medalText;
    Ref<Image> _portrait;
    Ref<Node> _rowTemplate;
    Ref<Node> _column;
    Ref<Node> _markTemplate;
    float _markSpacing = 40.0f;
    float _rowSpacing = 40.0f;
    Fresh<Opponent*> _opponent;
    Fresh<Bot*> _bot;
    Fresh<std::int32_t> _pointCount;
    Fresh<std::vector<Ref<UICheckMark>>> _diffMarks;
    // The participant's own events, held while he is shown.
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
