/*
 * Reports a match in two ways: bus signals for finds, picture switches and picture ends become
 * events with details read from the match record, while level starts and finishes arrive as direct
 * calls. Inject must run before Initialize, which subscribes the handlers through the resolved
 * bus. Consent is not checked here, since Analytic drops events without it.
 */
#include "services/analytics/MatchAnalytics.h"

#include <cmath>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "services/analytics/Analytic.h"

namespace twinspot {

void MatchAnalytics::Inject(Container& container) {
    _signalBus = container.Resolve<SignalBus>();
    _manager = container.Resolve<GameplayManager>();
    _clock = container.Resolve<IClock>();
    _container = &container;
}

void MatchAnalytics::Initialize() {
    // A second call would otherwise subscribe each handler again and report each event twice.
    if (!_connections.Empty()) {
        return;
    }
    _connections.Add(_signalBus->Subscribe(this, &MatchAnalytics::OnPlayerMatchFound));
    _connections.Add(_signalBus->Subscribe(this, &MatchAnalytics::OnPictureSwitched));
    _connections.Add(_signalBus->Subscribe(this, &MatchAnalytics::OnPictureEnded));
}

std::int64_t MatchAnalytics::SecondsOnPicture() const {
    // Whole seconds, rounded down: 12.9 s on the picture gives 12. The clock and the start time
    // must share one time base.
    return static_cast<std::int64_t>(std::floor(_clock->RealTime() - _manager->PictureStartTime()));
}

void MatchAnalytics::OnPlayerMatchFound(const PlayerMatchFoundSignal& signal) {
    // The order of the find: 1 for the first difference found on the picture.
    const auto open = static_cast<std::int64_t>(_manager->Differences().ClosedPoints().size());
    // ClosedPoints counts the differences still unfound, and the found one must have left it
    // before the signal: with 5 points and 4 left, the order is 1.
    const std::int64_t order = _manager->CurrentRound().PointCount - open;
    const auto levelFlow = _container->TryResolve<ILevelFlow>();
    const std::int32_t lastLevel = levelFlow ? levelFlow->LastLevelNum() : _manager->LevelNumber();
    Analytic::DiffFound(lastLevel, _manager->CurrentPicture().Id, signal.differenceData.currentId, order,
                        static_cast<double>(SecondsOnPicture()));
}

void MatchAnalytics::OnPictureSwitched(const PictureSwitchedSignal& signal) {
    // Picture 0 opens the round and gets no start_picture.
    if (signal.currentPicture == 0 || signal.pictureData == nullptr) {
        return;
    }
    Analytic::Send("start_picture", {{"level", std::int64_t{_manager->LevelNumber()}},
                                     {"round", std::int64_t{_manager->CurrentRoundIndex()}},
                                     {"picture", signal.pictureData->Id}});
}

void MatchAnalytics::OnPictureEnded(const PictureEndedSignal& signal) {
    AnalyticsParams parameters{{"result", std::string(signal.outcome == PictureOutcome::Won ? "win" : "lose")}};
    // A win carries no reason; an outcome other than Won and Left is reported as lost to the bot.
    if (signal.outcome != PictureOutcome::Won) {
        parameters.emplace_back("reason", std::string(signal.outcome == PictureOutcome::Left ? "exit" : "bot"));
    }
    parameters.emplace_back("level", std::int64_t{_manager->LevelNumber()});
    parameters.emplace_back("round", std::int64_t{_manager->CurrentRoundIndex()});
    parameters.emplace_back("picture", _manager->CurrentPicture().Id);
    parameters.emplace_back("time", SecondsOnPicture());
    Analytic::Send("finish_picture", parameters);
}

void MatchAnalytics::LevelStarted(const LevelReport& level) {
    Analytic::Send("level_start",
                   Analytic::LevelParameters("level_number", level.levelNumber, level.levelCount, level.levelLoop));
    // Comes after the send, so that the start report goes out with this buffer instead of waiting
    // for a later one.
    Analytic::SendEventsBuffer();
}

void MatchAnalytics::LevelFinished(const LevelReport& level, const std::string& result, float progress,
                                   std::int64_t time) {
    AnalyticsParams parameters = Analytic::LevelParameters("level", level.levelNumber, level.levelCount, level.levelLoop);
    parameters.emplace_back("result", result);
    parameters.emplace_back("progress", static_cast<double>(progress));
    parameters.emplace_back("time", time);
    Analytic::Send("level_finish", parameters);
    Analytic::SendEventsBuffer();
}

} // namespace twinspot
