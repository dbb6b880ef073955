/*
 * Drives the live standings window: it caches the cohort the tournament delivers, builds the rows
 * from it, keeps the player's own row pinned and refreshes the time left. Data enters through
 * OnCurrentFilled, which stores a copy and raises _fillPending. Fill needs the loaded
 * configuration, so it runs at once or is left to Update on a later frame. Fill rebuilds _rows,
 * _elements and _ownIndex together, and PinOwnRow then reads them. Inject makes the connections
 * that bring in the cohort and the button press.
 */
#include "ui/tournament/UITournament.h"

#include <algorithm>
#include <chrono>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/utils/NodeUtilities.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/tournament/Tournament.h"
#include "ui/localisation/ChangeLanguageSignal.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/scroll/PinningScroll.h"
#include "ui/tournament/AvatarsPool.h"
#include "ui/tournament/LeaderboardElement.h"
#include "ui/tournament/TournamentTimeLeft.h"

namespace twinspot {
namespace {

constexpr const char* TIME_LEFT_ENGLISH = "{0}d {1}h {2}m";

void SetShown(Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

} // namespace

UITournament::~UITournament() { Unhook(); }

void UITournament::SetElements(const Elements& elements) {
    _view = elements.view;
    _loadingView = elements.loadingView;
    _timerText = elements.timerText;
    _scroll = elements.scroll;
    _content = elements.content;
    _rowTemplate = elements.rowTemplate;
    _pinning = elements.pinning;
    _topPinned = elements.topPinned;
    _bottomPinned = elements.bottomPinned;
}

void UITournament::Inject(Container& container) {
    WindowBase::Inject(container);
    // The raw pointers are borrowed: the window holds no share in these services, so their owners
    // must outlive its use of them.
    _tournament = container.TryResolve<Tournament>().get();
    _config = container.TryResolve<RemoteConfigController>().get();
    _clock = container.TryResolve<IUtcClock>().get();
    _localisation = container.TryResolve<LocalisationManager>().get();
    // Dropping the old connections first keeps a repeated Inject from handling each event twice.
    Unhook();
    if (_tournament != nullptr) {
        _connections.Add(_tournament->CurrentFilled().Add(this, &UITournament::OnCurrentFilled));
        // A cohort delivered before this window connected would otherwise be missed until the next
        // delivery.
        if (!_tournament->Players().empty()) {
            OnCurrentFilled(_tournament->Players());
        }
    }
    if (signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe<TournamentPressSignal>(this, &UITournament::OnPressed));
        // Without the language signal the timer still picks up a new language at its next refresh,
        // because UpdateTimer asks for the pattern each time.
        if (signalBus->IsDeclared<ChangeLanguageSignal>()) {
            _connections.Add(signalBus->Subscribe<ChangeLanguageSignal>(this, &UITournament::OnLanguage));
        }
    }
}

// The connections call back into this object, so they are dropped on destroy and again in the
// destructor.
void UITournament::Unhook() { _connections.Clear(); }

void UITournament::OnDestroy() { Unhook(); }

bool UITournament::ConfigLoaded() const { return _config != nullptr && _config->DataLoaded; }

void UITournament::OnCurrentFilled(const std::vector<LeaderboardPlayer>& players) {
    _cached = players;
    _hasCache = true;
    // Raised before the configuration check, so that a cohort arriving too early stays marked for
    // Update. Fill clears it.
    _fillPending = true;
    if (ConfigLoaded()) {
        Fill();
    }
}

void UITournament::OnShowClick() {
    SetShown(_view.Get(), true);
    if (!_isShown) {
        // Set before Fill, because PinOwnRow scrolls to the player's row only while _isShown is
        // true. A second press while open refreshes the content without calling the base Show
        // again.
        _isShown = true;
        WindowBase::Show();
    }
    // With a cohort but no configuration neither branch runs, and Update fills the list once the
    // configuration has loaded.
    if (_hasCache && ConfigLoaded()) {
        Fill();
    } else if (!_hasCache) {
        SetShown(_loadingView.Get(), true);
    }
    PinOwnRow();
    UpdateTimer();
}

void UITournament::OnCloseClick() { Hide(); }

void UITournament::Hide() {
    SetShown(_view.Get(), false);
    // The guard pairs each base Hide with one base Show, so calling Hide on a closed window only
    // deactivates the view.
    if (_isShown) {
        _isShown = false;
        WindowBase::Hide();
    }
}

void UITournament::Fill() {
    // Cleared before the checks, so a missing content node or template does not make Update retry
    // on every frame. Opening the window tries again.
    _fillPending = false;
    Node* content = _content.Get();
    Node* rowTemplate = _rowTemplate.Get();
    if (content == nullptr || rowTemplate == nullptr || _config == nullptr) {
        return;
    }
    // The row template must live outside content, since it is cloned after all of content's
    // children are destroyed.
    TransformExtensions::DestroyAllChildren(*content);
    _elements.clear();
    std::vector<std::string> duplicates;
    _rows = TournamentStandings::Build(_cached, duplicates);
    // Duplicate ids are only logged; the fill goes on with the rows that Build returned.
    for (const std::string& id : duplicates) {
        Log::Error("UITournament", "already contains element with id " + id);
    }
    _ownIndex = -1;
    const TournamentRewardsConfig& rewards = _config->TournamentRewardsConfig;
    // Rows hang downwards from the top: with ROW_HEIGHT 150, three rows give a height of 450 and
    // sit at y 0, -150 and -300.
    content->SetSize({content->Size().x, ROW_HEIGHT * static_cast<float>(_rows.size())});
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const StandingRow& row = _rows[i];
        Node* node = Node::Instantiate(*rowTemplate, content);
        node->SetName(rowTemplate->Name() + std::to_string(i + 1));
        node->SetActive(true);
        node->SetAnchoredPosition({0.0f, -ROW_HEIGHT * static_cast<float>(i)});
        auto* element = node->GetComponent<LeaderboardElement>();
        if (element == nullptr) {
            continue;
        }
        element->Fill(row.place, row.player, rewards);
        if (_avatars) {
            // The picture may arrive after a refill has destroyed this row, so the callback holds
            // a Ref and checks it instead of keeping the raw pointer.
            _avatars->SetAvatarAsync(row.player, [ref = Ref<LeaderboardElement>(element)](std::shared_ptr<Sprite> picture) {
                if (LeaderboardElement* live = ref.Get()) {
                    live->SetAvatar(std::move(picture));
                }
            });
        }
        _elements.emplace_back(element);
        // The first row marked IsMe wins; later ones leave the index alone.
        if (row.player.IsMe && _ownIndex < 0) {
            _ownIndex = static_cast<std::int32_t>(i);
        }
    }
    SetShown(_loadingView.Get(), false);
    PinOwnRow();
    UpdateTimer();
}

void UITournament::PinOwnRow() {
    PinningScroll* pinning = _pinning.Get();
    // Covers both the time before the first fill and a cohort without the player. The pin is reset
    // so that no row from an earlier fill stays pinned.
    if (_ownIndex < 0 || static_cast<std::size_t>(_ownIndex) >= _elements.size()) {
        if (pinning != nullptr) {
            pinning->Reset();
        }
        return;
    }
    const StandingRow& own = _rows[static_cast<std::size_t>(_ownIndex)];
    // Both pinned copies get the same place, player and picture as the row in the list. The
    // callback captures its Ref by value, because the loop's own list is gone by the time a late
    // picture comes.
    for (const Ref<LeaderboardElement>& copy : {_topPinned, _bottomPinned}) {
        if (LeaderboardElement* element = copy.Get()) {
            element->Fill(own.place, own.player, _config->TournamentRewardsConfig);
            if (_avatars) {
                _avatars->SetAvatarAsync(own.player, [copy](std::shared_ptr<Sprite> picture) {
                    if (LeaderboardElement* live = copy.Get()) {
                        live->SetAvatar(std::move(picture));
                    }
                });
            }
        }
    }
    LeaderboardElement* ownRow = _elements[static_cast<std::size_t>(_ownIndex)].Get();
    // Scrolling waits until the window is shown, which is why OnShowClick calls this method again.
    // The pin below is set even while hidden.
    if (ScrollRect* scroll = _scroll.Get(); scroll != nullptr && ownRow != nullptr && _isShown) {
        UiExtensions::ScrollToCenter(*scroll, ownRow->GetNode());
    }
    if (pinning != nullptr && ownRow != nullptr) {
        pinning->SetPinnedItem(_ownIndex, &ownRow->GetNode());
    }
}

void UITournament::UpdateTimer() {
    // Every refresh restarts the interval, so one caused by a fill or a language change puts the
    // next periodic one a full TIMER_INTERVAL away.
    _sinceTimer = 0.0f;
    Text* timer = _timerText.Get();
    if (timer == nullptr || _tournament == nullptr || _clock == nullptr) {
        return;
    }
    // The cast truncates towards zero: 0.4 seconds past the reset still counts as 0, while 1.4
    // seconds past gives -1 and asks for a reload.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(_tournament->NextReset() - _clock->UtcNow());
    if (left.count() < 0) {
        _tournament->TryReloadTimed();
    }
    // A table without the key answers "@key": the English pattern stands in.
    std::string pattern =
        _localisation != nullptr ? _localisation->GetLocalization(TIME_LEFT_KEY) : std::string(TIME_LEFT_ENGLISH);
    // An empty answer also falls back to English, and it is tested first because front() must not
    // be called on an empty string.
    if (pattern.empty() || pattern.front() == '@') {
        pattern = TIME_LEFT_ENGLISH;
    }
    timer->SetText(TournamentTimeLeft::Format(left, pattern));
}

void UITournament::Update() {
    // Stands before the shown check, so a waiting cohort is filled in even while the window is
    // closed. The timer runs only while it is open.
    if (_fillPending && ConfigLoaded()) {
        Fill();
    }
    if (!_isShown) {
        return;
    }
    _sinceTimer = _sinceTimer + Time::DeltaTime();
    if (_sinceTimer >= TIMER_INTERVAL) {
        UpdateTimer();
    }
}

} // namespace twinspot
