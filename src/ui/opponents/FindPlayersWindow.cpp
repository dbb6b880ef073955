/*
 * Plays a timed scene over a view node: Show fills the texts and starts one of two coroutines, and
 * when that ends Hide clears the items and calls the caller's callback. The list built in round 0
 * is kept between calls, and a later round compares it with the new participants to find who left.
 * Round 0 therefore has to play before a later round has rivals to display. Later rounds draw from
 * the copied names and portraits and use the opponent pointers for comparison alone.
 */
#include "ui/opponents/FindPlayersWindow.h"

#include <algorithm>

#include "core/di/Container.h"
#include "core/flow/FutureUtils.h"
#include "core/routines/CoroutineFuture.h"
#include "core/utils/EngineRandom.h"
#include "core/utils/Extensions.h"
#include "core/utils/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/bots/Opponent.h"
#include "progression/tournament/Tournament.h"
#include "services/backend/PlayerInfoController.h"
#include "ui/gameplay/HeldFuture.h"
#include "ui/gameplay/ScreenTexts.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/opponents/OpponentItem.h"

namespace twinspot {

// The routine and its listener both work on this window, so it is stopped before the members go.
FindPlayersWindow::~FindPlayersWindow() { StopRoutine(); }

void FindPlayersWindow::SetElements(const Elements& elements) {
    _view = elements.view;
    _localisationRound = elements.roundText;
    _picturesCountText = elements.picturesCountText;
    _diffCountText = elements.diffCountText;
    _knockedOutText = elements.knockedOutText;
    _playerItemTemplate = elements.playerItemTemplate;
    _opponentItemTemplate = elements.opponentItemTemplate;
    _playerContainer = elements.playerContainer;
    _itemContainer = elements.itemContainer;
    _itemSpacing = elements.itemSpacing;
    if (elements.view != nullptr) {
        elements.view->SetActive(false);
    }
}

void FindPlayersWindow::Inject(Container& container) {
    _tournament = container.TryResolve<Tournament>().get();
    _playerInfo = container.TryResolve<PlayerInfoController>().get();
    _localisationManager = container.TryResolve<LocalisationManager>().get();
}

bool FindPlayersWindow::IsShown() const { return _view && _view->ActiveSelf(); }

std::vector<OpponentItem*> FindPlayersWindow::Items() const {
    std::vector<OpponentItem*> items;
    for (const auto& item : _items) {
        // A node whose destruction is still pending can resolve here, so it is filtered out as
        // well.
        if (OpponentItem* alive = item.Get(); alive != nullptr && !alive->GetNode().IsDestroying()) {
            items.push_back(alive);
        }
    }
    return items;
}

void FindPlayersWindow::StopRoutine() { HeldFuture::Cancel(_routine); }

void FindPlayersWindow::DestroyItems() {
    for (const auto& item : _items) {
        if (OpponentItem* alive = item.Get()) {
            Node::Destroy(&alive->GetNode());
        }
    }
    _items.clear();
    if (OpponentItem* player = _playerItem.Get()) {
        Node::Destroy(&player->GetNode());
    }
    _playerItem.Reset();
}

// Slots run downwards: with a spacing of 190, slot 0 sits at y 0 and slot 2 at y -380. The result
// is null when the new node has no OpponentItem, which both routines check.
OpponentItem* FindPlayersWindow::CreateItem(const Node& itemTemplate, Node& parent, const Shown& who,
                                            std::size_t slot) {
    Node* node = Node::Instantiate(itemTemplate, &parent);
    node->SetName("Item_" + who.name);
    node->SetAnchoredPosition({0.0f, -static_cast<float>(slot) * _itemSpacing});
    node->SetActive(true);
    auto* item = node->GetComponent<OpponentItem>();
    if (item != nullptr) {
        item->Setup(who.name, who.portrait);
    }
    return item;
}

// Renames a bot after a random member of the tournament's cohort. The index must lie inside the
// cohort: with 5 members, index 4 can get a name and index 5 keeps its own. The bot also keeps its
// name when the one drawn is empty or is the player's.
void FindPlayersWindow::TakeCohortName(Opponent& bot, std::size_t index) {
    if (_tournament == nullptr) {
        return;
    }
    const auto& cohort = _tournament->Players();
    if (cohort.size() <= index) {
        return;
    }
    // Shuffles a copy, because the cohort is a reference to the tournament's own list and its
    // order must stay.
    std::vector<LeaderboardPlayer> shuffled = cohort;
    Extensions::Shuffle(shuffled);
    const std::string& name = shuffled[index].DisplayName;
    const std::string own = _playerInfo != nullptr ? _playerInfo->PlayerName() : std::string();
    if (!name.empty() && name != own) {
        bot.SetName(name);
    }
}

void FindPlayersWindow::Show(std::int32_t currentRound, std::int32_t totalRound, std::int32_t picturesCount,
                             std::int32_t diffCount, const std::vector<Opponent*>& opponents,
                             std::function<void()> hideCallback) {
    // The previous scene stops first, so it cannot add items to this one or hide it. Its callback
    // is replaced below, not called.
    StopRoutine();
    DestroyItems();
    _hideCallback = std::move(hideCallback);
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    if (Text* round = _localisationRound.Get()) {
        const std::string pattern = ScreenTexts::Localised(_localisationManager, TEXT_ROUND);
        // Rounds count from 0, so currentRound 1 of 3 reads " 2/3", and that piece then fills the
        // pattern's {0}.
        round->SetText(Format::Indexed(pattern, Format::Indexed(" {0}/{1}", currentRound + 1, totalRound)));
    }
    if (Text* pictures = _picturesCountText.Get()) {
        pictures->SetText(std::to_string(picturesCount));
    }
    if (Text* diffs = _diffCountText.Get()) {
        diffs->SetText(std::to_string(diffCount));
    }
    // The front of the list is taken to be the player, who gets his own container; both routines
    // start at index 1 for the same reason.
    if (!opponents.empty() && opponents.front() != nullptr && _playerItemTemplate && _playerContainer) {
        const Opponent& player = *opponents.front();
        _playerItem = CreateItem(*_playerItemTemplate, *_playerContainer, {&player, player.Name(), player.Avatar()}, 0);
    }

    if (currentRound == 0) {
        _removedOpponent.reset();
        _routine = std::make_shared<RoutineFuture>(Appear(opponents));
    } else {
        // Looks for the first kept participant whose address is not in the new list. The pointer
        // is compared and not followed, since its object may be gone.
        auto missing = std::find_if(_opponents.begin(), _opponents.end(), [&](const Shown& shown) {
            return shown.opponent != nullptr &&
                   std::find(opponents.begin(), opponents.end(), shown.opponent) == opponents.end();
        });
        if (missing != _opponents.end()) {
            // Copied before the erase, which invalidates the iterator. Moving the leaver to the
            // back gives him the bottom slot, where Removal expects him: {P, A, B, C} against {P,
            // B, C} becomes {P, B, C, A}.
            _removedOpponent = *missing;
            _opponents.erase(missing);
            _opponents.push_back(*_removedOpponent);
        } else {
            _removedOpponent.reset();
        }
        _routine = std::make_shared<RoutineFuture>(Removal());
    }
    // Depends on _removedOpponent, so it has to follow the branch above. With nobody removed the
    // line is emptied, which also wipes the name from an earlier scene.
    if (Text* knockedOut = _knockedOutText.Get()) {
        knockedOut->SetText(_removedOpponent ? Format::Indexed(ScreenTexts::Localised(_localisationManager, TEXT_KNOCKED_OUT),
                                                               _removedOpponent->name)
                                             : std::string());
    }
    // The scene hides the window when it has played out (a cancelled scene was hidden already).
    _routine->AddListener(IFuture::Listener([this](IFuture& ended) {
        if (!ended.IsCancelled()) {
            Hide();
        }
    }));
    // Started last, so the listener is in place however soon the routine ends.
    _routine->Run();
}

// The participants come by value because the coroutine can outlive the call to Show, and its frame
// needs a list of its own.
Routine FindPlayersWindow::Appear(std::vector<Opponent*> participants) {
    _opponents.clear();
    for (std::size_t i = 0; i < participants.size(); ++i) {
        Opponent* participant = participants[i];
        if (participant == nullptr) {
            continue;
        }
        // The rename comes before the copy below, so the kept entry carries the name the bot will
        // show in later rounds too.
        if (i > 0) {
            TakeCohortName(*participant, i);
        }
        _opponents.push_back({participant, participant->Name(), participant->Avatar()});
    }
    for (std::size_t i = 1; i < _opponents.size(); ++i) {
        co_yield FutureUtils::Wait(EngineRandom::Range(MIN_SEARCH_WAIT, MAX_SEARCH_WAIT), false)->Run();
        // Looked up again after each wait, since the nodes may be destroyed while the routine is
        // suspended.
        Node* parent = _itemContainer.Get();
        const Node* itemTemplate = _opponentItemTemplate.Get();
        if (parent == nullptr || itemTemplate == nullptr) {
            continue;
        }
        OpponentItem* item = CreateItem(*itemTemplate, *parent, _opponents[i], i - 1);
        if (item != nullptr) {
            _items.emplace_back(item);
            // The next search starts only after this item has slid in. Three rivals thus take 3 to
            // 9 seconds of waiting plus their animations.
            co_yield item->PlayAppear();
        }
    }
    co_yield FutureUtils::Wait(WAIT_BEFORE_HIDE, false)->Run();
}

Routine FindPlayersWindow::Removal() {
    Node* parent = _itemContainer.Get();
    const Node* itemTemplate = _opponentItemTemplate.Get();
    OpponentItem* leaving = nullptr;
    if (parent != nullptr && itemTemplate != nullptr) {
        for (std::size_t i = 1; i < _opponents.size(); ++i) {
            OpponentItem* item = CreateItem(*itemTemplate, *parent, _opponents[i], i - 1);
            if (item != nullptr) {
                _items.emplace_back(item);
                // Ends up as the last item created, which is the leaver's, because Show moved him
                // to the back.
                leaving = item;
            }
        }
    }
    // Held as a Ref across the pause: the raw pointer could dangle if the item were destroyed
    // meanwhile.
    Ref<OpponentItem> leavingRef(leaving);
    co_yield FutureUtils::Wait(REMOVAL_PAUSE, false)->Run();
    if (_removedOpponent) {
        if (OpponentItem* item = leavingRef.Get()) {
            co_yield item->PlayRemove();
        }
        // Takes the leaver off the kept list, so the next round compares against those still
        // playing.
        _opponents.pop_back();
    }
    co_yield FutureUtils::Wait(REMOVAL_PAUSE, false)->Run();
}

void FindPlayersWindow::Hide() {
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
    DestroyItems();
    // When Hide comes early the routine is still running. The listener in Show ignores a cancelled
    // end, so stopping it here does not lead back into Hide.
    StopRoutine();
    // Emptied before the call, so the callback may call Show with a new one, and a second Hide has
    // nothing left to call.
    auto callback = std::move(_hideCallback);
    _hideCallback = nullptr;
    if (callback) {
        callback();
    }
}

void FindPlayersWindow::OnDestroy() { StopRoutine(); }

} // namespace twinspot
