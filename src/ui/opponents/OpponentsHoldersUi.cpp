/*
 * Builds score holders for the participants, stacks them downwards and reorders them as score
 * signals arrive. InitializationPlayers subscribes and fills the list; a score signal refreshes
 * one holder and calls Sort if it is out of place, and Sort starts the animated moves. _opponents
 * is the order on screen, while _futures maps a holder's address to its running move, so a holder
 * that leaves has to go from both. DropDead clears out vanished holders before the list is ordered
 * or laid out.
 */
#include "ui/opponents/OpponentsHoldersUi.h"

#include <algorithm>

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/scene/Node.h"
#include "gameplay/bots/Opponent.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/opponents/UiOpponentHolder.h"

namespace twinspot {
namespace {

// A missing holder, or one without an opponent, counts as 0, so comparisons need no null checks of
// their own.
std::int32_t ScoreOf(const UiOpponentHolder* entry) {
    const Opponent* opponent = entry != nullptr ? entry->GetOpponent() : nullptr;
    return opponent != nullptr ? opponent->ScoreCount() : 0;
}

} // namespace

void OpponentsHoldersUi::SetElements(Node* uiPlayerHolder, Node* uiBotPvPHolder, Node* positionOpponents) {
    _uiPlayerHolder = uiPlayerHolder;
    _uiBotPvPHolder = uiBotPvPHolder;
    _positionOpponents = positionOpponents;
    // Heights come from the templates, once, and lose their fraction: 120.7 becomes 120. A missing
    // template counts as 0, and HeightOf uses these values for the live holders.
    _playerHolderHeight = uiPlayerHolder != nullptr ? static_cast<std::int32_t>(uiPlayerHolder->Size().y) : 0;
    _botHolderHeight = uiBotPvPHolder != nullptr ? static_cast<std::int32_t>(uiBotPvPHolder->Size().y) : 0;
}

void OpponentsHoldersUi::Inject(Container& container) {
    _signalBus = container.Resolve<SignalBus>().get();
    _gameplayManager = container.TryResolve<GameplayManager>().get();
}

void OpponentsHoldersUi::InitializationPlayers(const std::vector<Opponent*>& opponents) {
    // Drops the former subscriptions and holders first; without this a second call would handle
    // each signal twice and stack new holders below old ones.
    Clear();
    if (_signalBus != nullptr) {
        _connections.Add(_signalBus->Subscribe(this, &OpponentsHoldersUi::OnScoreChanged));
        _connections.Add(_signalBus->Subscribe(this, &OpponentsHoldersUi::OnPlayerMatchFound));
        _connections.Add(_signalBus->Subscribe(this, &OpponentsHoldersUi::OnDifferenceFound));
    }
    // Level 0 counts as the tutorial, where bots get no holder and the player stands alone.
    const bool tutorial = _gameplayManager != nullptr && _gameplayManager->LevelNumber() == 0;
    const RoundData* round = nullptr;
    // CurrentRound is asked for only when the index is inside the level's rounds: with 3 rounds, 0
    // to 2 pass. Otherwise the holders are set up with the empty round below. The sign is tested
    // before the cast, which would turn -1 into a huge number.
    if (_gameplayManager != nullptr && _gameplayManager->CurrentRoundIndex() >= 0 &&
        static_cast<std::size_t>(_gameplayManager->CurrentRoundIndex()) <
            _gameplayManager->LevelData().RoundsData.size()) {
        round = &_gameplayManager->CurrentRound();
    }
    const RoundData empty;
    Node* parent = _positionOpponents.Get();
    for (Opponent* opponent : opponents) {
        if (opponent == nullptr) {
            continue;
        }
        const bool isPlayer = opponent->OpponentType() == OpponentType::Player;
        if (!isPlayer && tutorial) {
            continue;
        }
        const Node* holderTemplate = isPlayer ? _uiPlayerHolder.Get() : _uiBotPvPHolder.Get();
        if (holderTemplate == nullptr || parent == nullptr) {
            continue;
        }
        Node* node = Node::Instantiate(*holderTemplate, parent);
        node->SetActive(true);
        auto* entry = node->GetComponent<UiOpponentHolder>();
        if (entry == nullptr) {
            // A node without the component could not be tracked in _opponents, so nothing would
            // lay it out or remove it later.
            Node::Destroy(node);
            continue;
        }
        entry->Setup(*opponent, round != nullptr ? *round : empty);
        _opponents.emplace_back(entry);
    }
    // The first placement is immediate, as there is no earlier order to slide from.
    Layout(false);
}

void OpponentsHoldersUi::CancelMoves() {
    // The map is moved to a local first, so a cancellation that leads back into this class cannot
    // change the map being looped over. The clear is needed because a moved-from map has no
    // guaranteed content.
    auto futures = std::move(_futures);
    _futures.clear();
    for (auto& [entry, future] : futures) {
        if (future) {
            future->Cancel();
        }
    }
}

void OpponentsHoldersUi::Clear() {
    _connections.Clear();
    // Moves stop before the nodes they slide are destroyed.
    CancelMoves();
    for (const auto& entry : _opponents) {
        if (UiOpponentHolder* alive = entry.Get()) {
            Node::Destroy(&alive->GetNode());
        }
    }
    _opponents.clear();
}

void OpponentsHoldersUi::OnDestroy() { Clear(); }

void OpponentsHoldersUi::DropDead() {
    // A holder counts as dead from the moment its destruction is requested, not just when its
    // reference goes empty. The empty test must stay first, since the others follow the reference.
    std::erase_if(_opponents, [](const Ref<UiOpponentHolder>& entry) {
        return !entry || entry->IsDestroying() || entry->GetNode().IsDestroying();
    });
}

std::vector<UiOpponentHolder*> OpponentsHoldersUi::Entries() const {
    std::vector<UiOpponentHolder*> live;
    for (const auto& entry : _opponents) {
        UiOpponentHolder* alive = entry.Get();
        if (alive != nullptr && !alive->GetNode().IsDestroying()) {
            live.push_back(alive);
        }
    }
    return live;
}

// Gives the opponent at the bottom of the list, who has the lowest score (or shares it) right
// after Sort. Null when no holder is live.
Opponent* OpponentsHoldersUi::GetLast() const {
    const auto entries = Entries();
    return entries.empty() ? nullptr : entries.back()->GetOpponent();
}

void OpponentsHoldersUi::RemoveOpponent(const Opponent& opponent) {
    for (const auto& entry : _opponents) {
        UiOpponentHolder* alive = entry.Get();
        if (alive != nullptr && alive->GetOpponent() == &opponent) {
            // The key is the holder's address, so it must go along with the holder; a later holder
            // created at the same address would otherwise find this entry.
            _futures.erase(alive);
            Node::Destroy(&alive->GetNode());
            break;
        }
    }
    // Takes the destroyed holder off the list at once. The others keep their places until the next
    // Layout.
    DropDead();
}

void OpponentsHoldersUi::Sort() {
    DropDead();
    // Highest score first; entries of equal score keep no particular order.
    std::sort(_opponents.begin(), _opponents.end(), [](const Ref<UiOpponentHolder>& a, const Ref<UiOpponentHolder>& b) {
        return ScoreOf(a.Get()) > ScoreOf(b.Get());
    });
    Layout(true);
}

// The height follows the opponent's type, and a holder without an opponent is measured as a bot.
float OpponentsHoldersUi::HeightOf(const UiOpponentHolder& entry) const {
    const Opponent* opponent = entry.GetOpponent();
    const bool isPlayer = opponent != nullptr && opponent->OpponentType() == OpponentType::Player;
    return static_cast<float>(isPlayer ? _playerHolderHeight : _botHolderHeight);
}

// Adds up the heights and gaps above the index, as Layout does with its running y. Index 0 gives
// 0, index 2 gives minus the first two heights and two gaps, and an index past the end gives the
// place below the last holder.
float OpponentsHoldersUi::TargetY(std::size_t index) const {
    float y = 0.0f;
    const auto entries = Entries();
    for (std::size_t i = 0; i < index && i < entries.size(); ++i) {
        y -= HeightOf(*entries[i]) + ENTRY_GAP;
    }
    return y;
}

void OpponentsHoldersUi::Layout(bool animated) {
    DropDead();
    float y = 0.0f;
    for (const auto& ref : _opponents) {
        UiOpponentHolder* entry = ref.Get();
        if (entry == nullptr) {
            continue;
        }
        Node& node = entry->GetNode();
        const Vector2 target{node.AnchoredPosition().x, y};
        // A former move is cancelled before the node is placed or moved again, or two moves would
        // pull it to different targets. Its entry leaves the map first, so the map is already
        // consistent when Cancel runs.
        if (auto running = _futures.find(entry); running != _futures.end()) {
            auto future = std::move(running->second);
            _futures.erase(running);
            if (future) {
                future->Cancel();
            }
        }
        if (animated) {
            auto move = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
            // Starts from where the node is now, so a holder caught in mid-slide carries on from
            // there without a jump.
            move->Initialize(&node, node.AnchoredPosition(), target, EasingFunction::Ease::EaseInOutCirc, _flyTime);
            // Held through a group of our own: the pooled move may serve someone else once it has ended.
            auto held = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{move});
            _futures[entry] = held;
            held->Run();
        } else {
            node.SetAnchoredPosition(target);
        }
        // The next target depends on order and heights alone, not on where a sliding holder
        // currently is, so animated and immediate layouts end in the same places.
        y -= HeightOf(*entry) + ENTRY_GAP;
    }
}

UiOpponentHolder* OpponentsHoldersUi::EntryOf(const Opponent* opponent) const {
    for (const auto& entry : _opponents) {
        UiOpponentHolder* alive = entry.Get();
        // The null test on opponent keeps a null argument from matching a holder that has no
        // opponent itself.
        if (alive != nullptr && opponent != nullptr && alive->GetOpponent() == opponent) {
            return alive;
        }
    }
    return nullptr;
}

void OpponentsHoldersUi::MarkFind(const DifferencesData& record) {
    // Finds by a participant without a holder are ignored, for instance those of bots in the
    // tutorial.
    if (UiOpponentHolder* entry = EntryOf(record.opponent)) {
        entry->MarkFind(record);
    }
}

void OpponentsHoldersUi::OnPlayerMatchFound(const PlayerMatchFoundSignal& signal) { MarkFind(signal.differenceData); }

void OpponentsHoldersUi::OnDifferenceFound(const DifferenceFoundSignal& signal) { MarkFind(signal.DifferenceData); }

void OpponentsHoldersUi::OnScoreChanged(const ScoreChangedSignal& signal) {
    // Dead holders go first, so the neighbours compared below are live ones.
    DropDead();
    for (std::size_t i = 0; i < _opponents.size(); ++i) {
        UiOpponentHolder* holder = _opponents[i].Get();
        if (holder == nullptr || holder->GetOpponent() != signal.opponent) {
            continue;
        }
        holder->ShowScore();
        const std::int32_t score = ScoreOf(_opponents[i].Get());
        // Checking the two neighbours is enough while the rest of the list is in order. With 50,
        // 40, 30, a rise of the last to 45 beats the 40 above and triggers Sort; a rise to 40 only
        // ties, so nothing moves.
        const bool aboveLower = i > 0 && ScoreOf(_opponents[i - 1].Get()) < score;
        const bool belowHigher = i + 1 < _opponents.size() && ScoreOf(_opponents[i + 1].Get()) > score;
        if (aboveLower || belowHigher) {
            Sort();
        }
        // Sort has reordered the list by now, so the loop must not go on with its index.
        return;
    }
}

} // namespace twinspot
