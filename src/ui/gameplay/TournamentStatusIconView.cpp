/*
 * Shows the player's place among the tournament's players and the time left until its next reset.
 * The place is recomputed when the tournament publishes a filled list, and the countdown is
 * checked on each Update but rewritten only when its whole second changes. Inject has to run
 * before either text can be filled, since the standings subscription and the clock both come from
 * it.
 */
#include "ui/gameplay/TournamentStatusIconView.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/di/Container.h"
#include "core/time/IUtcClock.h"
#include "core/utils/TimeSpanExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "progression/tournament/Tournament.h"

namespace twinspot {

TournamentStatusIconView::~TournamentStatusIconView() { Unhook(); }

void TournamentStatusIconView::SetElements(Text* positionText, Text* timerText) {
    _positionText = positionText;
    _timerText = timerText;
}

// Unhooking first leaves one subscription at most when Inject is called again.
void TournamentStatusIconView::Inject(Container& container) {
    Unhook();
    _tournament = container.TryResolve<Tournament>().get();
    _clock = container.TryResolve<IUtcClock>().get();
    if (_tournament != nullptr) {
        _filled = _tournament->CurrentFilled().Add(this, &TournamentStatusIconView::OnCurrentFilled);
    }
}

void TournamentStatusIconView::Unhook() { _filled.Disconnect(); }

void TournamentStatusIconView::OnDestroy() { Unhook(); }

std::int32_t TournamentStatusIconView::DenseRank(const std::vector<LeaderboardPlayer>& players) {
    if (players.size() <= 1) {
        return 1;
    }
    // Sorts pointers, so the caller's list keeps its order and no entry is copied.
    std::vector<const LeaderboardPlayer*> ordered;
    ordered.reserve(players.size());
    for (const auto& player : players) {
        ordered.push_back(&player);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LeaderboardPlayer* a, const LeaderboardPlayer* b) { return a->Score > b->Score; });
    std::int32_t rank = 1;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // Equal scores share a rank: with 50, 40, 40, 30 the ranks are 1, 2, 2, 3.
        if (i > 0 && ordered[i]->Score != ordered[i - 1]->Score) {
            ++rank;
        }
        if (ordered[i]->IsMe) {
            return rank;
        }
    }
    return rank;
}

void TournamentStatusIconView::OnCurrentFilled(const std::vector<LeaderboardPlayer>& players) {
    if (Text* position = _positionText.Get()) {
        position->SetText(std::to_string(DenseRank(players)));
    }
    Update();
}

void TournamentStatusIconView::Update() {
    Text* timer = _timerText.Get();
    if (timer == nullptr || _tournament == nullptr || _clock == nullptr) {
        return;
    }
    // Clamped at zero, so a reset time already in the past shows no negative time.
    const auto left = std::max(std::chrono::nanoseconds::zero(),
                               std::chrono::duration_cast<std::chrono::nanoseconds>(_tournament->NextReset() -
                                                                                    _clock->UtcNow()));
    // The text changes once a second: only then is it made again.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // The initial -1 can't match a clamped count, so the first pass writes the text.
    if (seconds == _shownSeconds) {
        return;
    }
    _shownSeconds = seconds;
    timer->SetText(TimeSpanExtensions::ToFormatString(left, 2));
}

} // namespace twinspot
