/*
 * Presents the finished period: it stores the delivered players, builds the result list, offers
 * itself to the popup chain and hands a rewarded player over to the reward box. Two events feed
 * it, OnPrevFilled with the players and OnCompleted with the end of the period, and PendingPopup
 * needs both. Work that arrives before the configuration is kept in _listPending and
 * _schedulePending, which Update checks each frame. The tournament's viewed state decides whether
 * the window may still open.
 */
#include "ui/tournament/UITournamentEnd.h"

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/utils/NodeUtilities.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/tournament/Tournament.h"
#include "ui/tournament/AvatarsPool.h"
#include "ui/tournament/LeaderboardElement.h"
#include "ui/tournament/UIReceiveTournamentReward.h"
#include "ui/windows/PopupChain.h"

namespace twinspot {
namespace {

void SetShown(Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

} // namespace

UITournamentEnd::~UITournamentEnd() { Unhook(); }

void UITournamentEnd::SetElements(const Elements& elements) {
    _view = elements.view;
    _loadingView = elements.loadingView;
    _content = elements.content;
    _rowTemplate = elements.rowTemplate;
    _ownRow = elements.ownRow;
    _ownBlock = elements.ownBlock;
    _exitButton = elements.exitButton;
    _rewardBox = elements.rewardBox;
}

void UITournamentEnd::Inject(Container& container) {
    WindowBase::Inject(container);
    _tournament = container.TryResolve<Tournament>().get();
    _config = container.TryResolve<RemoteConfigController>().get();
    _chain = container.TryResolve<PopupChain>();
    // Inject may run more than once, and old connections left in place would deliver each event
    // twice.
    Unhook();
    if (_tournament != nullptr) {
        _connections.Add(_tournament->PrevFilled().Add(this, &UITournamentEnd::OnPrevFilled));
        _connections.Add(_tournament->Completed().Add(this, &UITournamentEnd::OnCompleted));
        // The tournament may have delivered the finished period before this window was built.
        if (const auto& previous = _tournament->PrevPlayers()) {
            // The players go in before the completion, because OnCompleted may try to schedule at
            // once and PendingPopup answers null until _prevFilled is set.
            OnPrevFilled(*previous);
            if (!_tournament->IsViewed()) {
                OnCompleted();
            }
        }
    }
    if (signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe<EnterGlobalMapSignal>(this, &UITournamentEnd::OnEnterMap));
        _connections.Add(signalBus->Subscribe<PlayButtonPressSignal>(this, &UITournamentEnd::OnLeaveMap));
        _connections.Add(signalBus->Subscribe<GameStartedSignal>(this, &UITournamentEnd::OnMatchStarted));
    }
}

void UITournamentEnd::Unhook() { _connections.Clear(); }

void UITournamentEnd::OnDestroy() { Unhook(); }

bool UITournamentEnd::ConfigLoaded() const { return _config != nullptr && _config->DataLoaded; }

// Without a tournament the results count as seen, so the window neither offers itself nor opens.
bool UITournamentEnd::Viewed() const { return _tournament == nullptr || _tournament->IsViewed(); }

void UITournamentEnd::OnPrevFilled(const std::vector<LeaderboardPlayer>& players) {
    _players = players;
    _prevFilled = true;
    // Stays raised when the configuration is not loaded yet, and Update then builds the list
    // later.
    _listPending = true;
    if (ConfigLoaded()) {
        BuildList();
    }
}

void UITournamentEnd::OnCompleted() {
    _completed = true;
    _schedulePending = true;
    if (ConfigLoaded()) {
        ScheduleIfOnMap();
    }
}

WindowBase* UITournamentEnd::PendingPopup() {
    // Only answers whether the window is due; it changes nothing, so it can be asked repeatedly.
    // Once the window is open or the results are seen, the answer is null.
    return _completed && _prevFilled && !_isShown && !Viewed() ? this : nullptr;
}

// A period that ends while a match runs waits for the next coming to the map (the map's popups ask
// PendingPopup then).
void UITournamentEnd::ScheduleIfOnMap() {
    // Cleared whatever the outcome, so each completion makes one attempt here and Update does not
    // repeat it on every frame.
    _schedulePending = false;
    // The chain is asked first so that a window it already holds is not queued a second time.
    if (_onMap && _chain && PendingPopup() != nullptr && !_chain->IsScheduledOrOpen(this)) {
        _chain->Schedule(this);
    }
}

void UITournamentEnd::BuildList() {
    // Cleared ahead of the checks, so the content node and the template must be set before the
    // list is built; a build without them is not repeated until players are delivered again.
    _listPending = false;
    Node* content = _content.Get();
    Node* rowTemplate = _rowTemplate.Get();
    if (content == nullptr || rowTemplate == nullptr || _config == nullptr) {
        return;
    }
    TransformExtensions::DestroyAllChildren(*content);
    const TournamentRewardsConfig& rewards = _config->TournamentRewardsConfig;
    // Splits the standings in two: rows fill the list, while own is set only when the player needs
    // a separate row.
    _results = TournamentStandings::BuildResults(_players, rewards);
    for (std::size_t i = 0; i < _results.rows.size(); ++i) {
        const StandingRow& row = _results.rows[i];
        Node* node = Node::Instantiate(*rowTemplate, content);
        node->SetName(rowTemplate->Name() + std::to_string(i + 1));
        node->SetActive(true);
        // Each row sits one ROW_HEIGHT below the last, so the third, with index 2, is at y -300.
        node->SetAnchoredPosition({0.0f, -ROW_HEIGHT * static_cast<float>(i)});
        if (auto* element = node->GetComponent<LeaderboardElement>()) {
            element->Fill(row.place, row.player, rewards);
            SetAvatar(*element, row.player);
        }
    }
    content->SetSize({content->Size().x, ROW_HEIGHT * static_cast<float>(_results.rows.size())});
    // The block is switched on every build, which also hides an own row left from an earlier
    // result.
    SetShown(_ownBlock.Get(), _results.own.has_value());
    if (LeaderboardElement* own = _ownRow.Get()) {
        if (_results.own) {
            own->Fill(_results.own->place, _results.own->player, rewards);
            SetAvatar(*own, _results.own->player);
        }
    }
    SetShown(_loadingView.Get(), false);
}

void UITournamentEnd::SetAvatar(LeaderboardElement& element, const LeaderboardPlayer& player) {
    if (!_avatars) {
        return;
    }
    // Rows can be destroyed by a rebuild while a picture is still loading, so the callback reaches
    // the element through a Ref and drops the picture if it is gone.
    _avatars->SetAvatarAsync(player, [ref = Ref<LeaderboardElement>(&element)](std::shared_ptr<Sprite> picture) {
        if (LeaderboardElement* live = ref.Get()) {
            live->SetAvatar(std::move(picture));
        }
    });
}

void UITournamentEnd::Show() {
    // The seen state is checked again here, since it may have changed between scheduling and
    // opening.
    if (_isShown || Viewed()) {
        return;
    }
    _isShown = true;
    SetShown(_view.Get(), true);
    // The loading view covers the time until the players arrive; BuildList hides it when the rows
    // are ready.
    SetShown(_loadingView.Get(), !_prevFilled);
    WindowBase::Show();
    OpenRewardBox();
}

void UITournamentEnd::OpenRewardBox() {
    UIReceiveTournamentReward* box = _rewardBox.Get();
    if (box == nullptr || _config == nullptr) {
        return;
    }
    // Worked out from the stored players and not from _results, so the reward does not depend on
    // the list having been built. With no reward the method leaves the exit button as it is.
    const auto reward = TournamentStandings::RewardOfPlayer(_players, _config->TournamentRewardsConfig);
    if (!reward) {
        return;
    }
    // The exit waits for the box: leaving before the claim would mark the results seen unpaid.
    SetShown(_exitButton.Get(), false);
    // Runs after the rewards were paid and the box has closed. Only then are the results marked
    // seen, which makes PendingPopup answer null, and the exit returns.
    box->Show(reward->items, reward->rank, [this] {
        if (_tournament != nullptr) {
            _tournament->SetIsViewed(true);
        }
        SetShown(_exitButton.Get(), true);
    });
}

void UITournamentEnd::OnExitClick() {
    if (_tournament != nullptr) {
        // Hide itself tells the tournament nothing, so the exit is reported here. A window hidden
        // another way, with its results still unseen, is offered again by PendingPopup.
        _tournament->HandleExit();
    }
    Hide();
}

void UITournamentEnd::Hide() {
    SetShown(_view.Get(), false);
    // The base Hide runs only for a window that was really open.
    if (_isShown) {
        _isShown = false;
        WindowBase::Hide();
    }
}

void UITournamentEnd::Update() {
    if (!ConfigLoaded()) {
        return;
    }
    // The list comes before the scheduling, so that the rows exist by the time the chain can open
    // the window.
    if (_listPending) {
        BuildList();
    }
    if (_schedulePending) {
        ScheduleIfOnMap();
    }
}

} // namespace twinspot
