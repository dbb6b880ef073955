/*
 * Picks the star row that matches the level's number of rounds, then follows round switches on the
 * signal bus to rewrite the round text and note where the current star stands. SetElements and
 * Inject have to run before Initialize, which copies the chosen row, reads the managers and
 * subscribes. The star's position and rotation are samples taken by NoteStar, so a star moved
 * later keeps its old values here until it is noted again.
 */
#include "ui/gameplay/UiRoundInfo.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/ScreenTexts.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/results/UIStar.h"

namespace twinspot {
namespace {

// Adds up the local rotations from the node to the root: 10 inside a parent turned by 20 gives 30.
float WorldRotation(const Node& node) {
    float rotation = 0.0f;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        rotation += n->LocalRotation();
    }
    return rotation;
}

} // namespace

UiRoundInfo::~UiRoundInfo() { Dispose(); }

void UiRoundInfo::SetElements(Text* roundText, std::array<std::vector<UIStar*>, 3> rows) {
    _localisationRound = roundText;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        _rows[r].clear();
        for (UIStar* star : rows[r]) {
            _rows[r].emplace_back(star);
        }
    }
}

void UiRoundInfo::Inject(Container& container) {
    _signalBus = container.Resolve<SignalBus>().get();
    _gameplayManager = container.TryResolve<GameplayManager>().get();
    _localisationManager = container.TryResolve<LocalisationManager>().get();
}

void UiRoundInfo::Initialize() {
    _LocalisedRound = ScreenTexts::Localised(_localisationManager, TEXT_ROUND);
    // A repeated Initialize keeps the existing subscription, while one after Dispose, which
    // empties the list, subscribes again.
    if (_connections.Empty() && _signalBus != nullptr) {
        _connections.Add(_signalBus->Subscribe(this, &UiRoundInfo::OnRoundSwitched));
    }
    const std::size_t rounds = _gameplayManager != nullptr ? _gameplayManager->LevelData().RoundsData.size() : 0;
    _currentStars.clear();
    _currentRound = 0;
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        // Row r serves levels of r + 1 rounds: two rounds choose _rows[1], while zero or four
        // choose none and leave _currentStars empty. The stars of all rows are turned off first,
        // so a row shown for an earlier level disappears.
        const bool chosen = rounds == r + 1;
        for (const auto& star : _rows[r]) {
            if (UIStar* alive = star.Get()) {
                alive->TurnOff();
            }
        }
        if (chosen) {
            _currentStars = _rows[r];
        }
    }
    if (_currentStars.empty()) {
        Log::Warning("UiRoundInfo", Format::Indexed("Rounds in current level {0}", rounds));
        return;
    }
    for (const auto& star : _currentStars) {
        if (UIStar* alive = star.Get()) {
            alive->SetNotActiveState();
        }
    }
    // The first star is noted here because OnRoundSwitched skips round 0.
    NoteStar(0);
}

void UiRoundInfo::Dispose() { _connections.Clear(); }

void UiRoundInfo::NoteStar(std::size_t index) {
    if (index >= _currentStars.size()) {
        return;
    }
    // A missing star or transform leaves the previous position and rotation in place.
    UIStar* star = _currentStars[index].Get();
    const Node* transform = star != nullptr ? star->StarTransform() : nullptr;
    if (transform != nullptr) {
        _starPos = transform->Position();
        _starRotate = WorldRotation(*transform);
    }
}

void UiRoundInfo::OnRoundSwitched(const RoundSwitchedSignal& signal) {
    _currentRound = signal.currentRound;
    const std::size_t rounds = _gameplayManager != nullptr ? _gameplayManager->LevelData().RoundsData.size() : 0;
    if (Text* text = _localisationRound.Get()) {
        // Rounds count from zero, so currentRound 1 of 3 is written as "2/3".
        const std::string argument = std::to_string(signal.currentRound + 1) + "/" + std::to_string(rounds);
        text->SetText(Format::Indexed(_LocalisedRound, argument));
    }
    if (signal.currentRound > 0) {
        NoteStar(static_cast<std::size_t>(signal.currentRound));
    }
}

void UiRoundInfo::SetActiveStar() {
    // A round outside the chosen row lights nothing, which also covers a level without a row.
    if (_currentRound < 0 || static_cast<std::size_t>(_currentRound) >= _currentStars.size()) {
        return;
    }
    if (UIStar* star = _currentStars[static_cast<std::size_t>(_currentRound)].Get()) {
        star->SetActiveState();
    }
}

} // namespace twinspot
