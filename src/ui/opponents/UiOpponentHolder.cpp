/*
 * Builds and updates one participant's entry. Setup drops the previous participant, rebuilds the
 * grid of check marks from the round's pictures and then connects to the new participant's events.
 * The marks lie in one flat list, picture after picture, and MarkFind relies on that order
 * together with the point count stored by Setup. Unhook ends the link to the participant, after
 * which the entry keeps its marks but no longer updates its score.
 */
#include "ui/opponents/UiOpponentHolder.h"

#include <algorithm>
#include <string>

#include "core/utils/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/bots/Opponent.h"
#include "gameplay/pictures/LevelData.h"
#include "ui/opponents/UICheckMark.h"

namespace twinspot {

void UiOpponentHolder::SetElements(Text* medalText, Image* portrait, Node* rowTemplate, Node* column,
                                   Node* markTemplate, float markSpacing, float rowSpacing) {
    _medalText = medalText;
    _portrait = portrait;
    _rowTemplate = rowTemplate;
    _column = column;
    _markTemplate = markTemplate;
    _markSpacing = markSpacing;
    _rowSpacing = rowSpacing;
}

// A mark's parent is the row that Setup instantiated for its picture, so the row itself is
// destroyed and not just the mark.
void UiOpponentHolder::ClearMarks() {
    for (const auto& mark : _diffMarks) {
        if (UICheckMark* alive = mark.Get()) {
            Node::Destroy(alive->GetNode().Parent());
        }
    }
    _diffMarks.clear();
}

void UiOpponentHolder::Setup(Opponent& opponent, const RoundData& round) {
    // Comes before the new participant is stored, because it nulls the pointers and drops the
    // connections to the former one.
    Unhook();
    _opponent = &opponent;
    _pointCount = round.PointCount;
    if (Text* medal = _medalText.Get()) {
        medal->SetText("0");
    }
    ClearMarks();
    Node* column = _column.Get();
    const Node* rowTemplate = _rowTemplate.Get();
    const Node* markTemplate = _markTemplate.Get();
    if (column != nullptr && rowTemplate != nullptr && markTemplate != nullptr) {
        // Centres the marks on the row's origin: 5 marks at spacing 40 start at -80 and end at 80.
        // The spacing is unscaled here because the row's own scale shrinks it.
        const float firstX = -0.5f * static_cast<float>(round.PointCount - 1) * _markSpacing;
        // Every row inside the column: the rows shrink together when the marks or the pictures are too
        // many for it, and the block of rows is centred in its height.
        const Vector2 area = column->GetRect().Size();
        // At least one row and one mark are assumed, so that the divisions below have no zero
        // count in them.
        const float rows = static_cast<float>(std::max<std::size_t>(round.Pictures.size(), 1));
        const float wide = static_cast<float>(std::max(round.PointCount, 1)) * _markSpacing;
        // The tightest limit wins and 1 caps it, so rows never grow. With an area of 160 by 60, 5
        // marks and 2 rows at spacings of 40, the width gives 0.8 and the height 0.75, so the
        // scale is 0.75 and the step 30.
        const float scale = std::min({1.0f, area.x / wide, area.y / (rows * _rowSpacing)});
        const float step = _rowSpacing * scale;
        // Half the height left over, as a downward offset: a height of 100 with 2 rows at step 40
        // leaves 20, so the rows sit at -10 and -50.
        const float top = -0.5f * (area.y - rows * step);
        for (std::size_t picture = 0; picture < round.Pictures.size(); ++picture) {
            Node* row = Node::Instantiate(*rowTemplate, column);
            row->SetName("Row_" + std::to_string(picture));
            row->SetAnchoredPosition({0.0f, top - static_cast<float>(picture) * step});
            row->SetLocalScale(Vector3(scale, scale, 1.0f));
            row->SetActive(true);
            for (std::int32_t diff = 0; diff < round.PointCount; ++diff) {
                Node* node = Node::Instantiate(*markTemplate, row);
                // Numbered across the whole grid: with 5 marks a row, mark 2 of picture 1 is
                // Mark_7.
                node->SetName("Mark_" + std::to_string(static_cast<std::int32_t>(picture) * round.PointCount + diff));
                node->SetAnchoredPosition({firstX + static_cast<float>(diff) * _markSpacing, 0.0f});
                node->SetActive(true);
                if (auto* mark = node->GetComponent<UICheckMark>()) {
                    mark->SetEnableHolder(true);
                    mark->SetMarkStatus(false);
                    _diffMarks.emplace_back(mark);
                }
            }
        }
    }
    // No portrait yet (not loaded, or none chosen): an empty circle, not a white square.
    if (Image* portrait = _portrait.Get()) {
        portrait->SetSprite(opponent.Avatar());
        portrait->SetEnabled(opponent.Avatar() != nullptr);
    }
    GetNode().SetName(NAME_PREFIX + opponent.Name());

    _connections.Add(opponent.FoundAllInPicture().Add(this, &UiOpponentHolder::OnFoundAllInPicture));
    _connections.Add(opponent.RoundWon().Add(this, &UiOpponentHolder::OnRoundWon));
    _connections.Add(opponent.OnDisposed().Add(this, &UiOpponentHolder::OnOpponentDisposed));
    // BotRemoved exists on bots alone; for another participant the cast gives null and that event
    // is not connected.
    _bot = dynamic_cast<Bot*>(&opponent);
    if (_bot != nullptr) {
        _connections.Add(_bot->BotRemoved().Add(this, &UiOpponentHolder::OnBotRemoved));
    }
}

void UiOpponentHolder::Unhook() {
    _connections.Clear();
    _opponent = nullptr;
    _bot = nullptr;
}

void UiOpponentHolder::OnDestroy() { Unhook(); }

void UiOpponentHolder::ShowScore() {
    Text* medal = _medalText.Get();
    if (medal != nullptr && _opponent != nullptr) {
        medal->SetText(Format::NumberWithSpace(_opponent->ScoreCount()));
    }
}

void UiOpponentHolder::MarkFind(const DifferencesData& record) {
    // Runs before the range check, so the score is refreshed even when the find has no row to
    // mark.
    ShowScore();
    // The picture's row fills from the left, one mark per find, whichever difference was found: the row
    // shows progress, not where the differences are.
    const std::int32_t start = record.pictureId * _pointCount;
    if (record.pictureId < 0 || start < 0) {
        return;
    }
    // Picture 2 with 5 marks a row covers indices 10 to 14. The end is cut to the list's size, so
    // a picture beyond the last row marks nothing, as does a row already full.
    const std::size_t end = std::min(_diffMarks.size(), static_cast<std::size_t>(start + _pointCount));
    for (std::size_t i = static_cast<std::size_t>(start); i < end; ++i) {
        UICheckMark* mark = _diffMarks[i].Get();
        if (mark != nullptr && !mark->StatusMark()) {
            mark->SetMarkStatus(true);
            return;
        }
    }
}

void UiOpponentHolder::OnBotRemoved(Bot&) {
    Unhook();
    Node::Destroy(&GetNode());
}

// A participant disposed at the end of the match may be freed before the panel is rebuilt: forget him.
void UiOpponentHolder::OnOpponentDisposed(IDisposableObject&) { Unhook(); }

} // namespace twinspot
