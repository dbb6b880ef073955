#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "gameplay/bots/IOpponentsPanel.h"

namespace twinspot {

class Container;
class GameplayManager;
class IFuture;
class Node;
class Opponent;
class SignalBus;
class UiOpponentHolder;
struct DifferenceFoundSignal;
struct DifferencesData;
struct PlayerMatchFoundSignal;
struct ScoreChangedSignal;

// The opponents panel of the gameplay screen: one entry per participant, stacked top to bottom by round
// score, highest first. The last entry is the participant who leaves at the next round. Draws from the
// match's finds (the player's and the bots') and score changes.
class OpponentsHoldersUi final : public ComponentOf<OpponentsHoldersUi>, public IOpponentsPanel {
public:
    static constexpr float ENTRY_GAP = 12.0f;

    OpponentsHoldersUi() = default;
    ~OpponentsHoldersUi() override = default;

    // The two inactive entry templates (each with a UiOpponentHolder) and the entries' parent; the
    // templates' heights are read here.
    void SetElements(Node* uiPlayerHolder, Node* uiBotPvPHolder, Node* positionOpponents);
    void SetFlyTime(float seconds) { _flyTime = seconds; }
    void Inject(Container& container);

    void InitializationPlayers(const std::vector<Opponent*>& opponents);
    void Clear() override;
    Opponent* GetLast() const override;
    void RemoveOpponent(const Opponent& opponent);
    void Sort();

    // IOpponentsPanel.
    void Rebuild(const std::vector<Opponent*>& opponents) override { InitializationPlayers(opponents); }
    void Remove(const Opponent& opponent) override { RemoveOpponent(opponent); }

    // The live entries, top to bottom.
    std::vector<UiOpponentHolder*> Entries() const;
    // Where an entry's layout puts it (its anchored y), by its place in the list.
    float TargetY(std::size_t index) const;

protected:
    void OnDestroy() override;

private:
    void OnScoreChanged(const ScoreChangedSignal& signal);
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnDifferenceFound(const DifferenceFoundSignal& signal);
    void MarkFind(const DifferencesData& record);
    UiOpponentHolder* EntryOf(const Opponent* opponent) const;
    void Layout(bool animated);
    void DropDead();
    float HeightOf(const UiOpponentHolder& entry) const;
    void CancelMoves();

    Ref<Node> _uiPlayerHolder;
    Ref<Node> _uiBotPvPHolder;
    Ref<Node> _positionOpponents;
    Fresh<std::vector<Ref<UiOpponentHolder>>> _opponents;
    Fresh<std::map<const UiOpponentHolder*, std::shared_ptr<IFuture>>> _futures;
    float _flyTime = 0.5f;
    Fresh<std::int32_t> _playerHolderHeight;
    Fresh<std::int32_t> _botHolderHeight;
    Fresh<SignalBus*> _signalBus;
    Fresh<const GameplayManager*> _gameplayManager;
    // The match's finds and score changes, held while entries are shown.
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
