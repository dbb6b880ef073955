#pragma once

#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "progression/tournament/LeaderboardPlayer.h"
#include "ui/tournament/TournamentStandings.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class AvatarsPool;
class LeaderboardElement;
class Node;
class PopupChain;
class RemoteConfigController;
class Tournament;
class UIReceiveTournamentReward;
struct EnterGlobalMapSignal;
struct GameStartedSignal;
struct PlayButtonPressSignal;

// The results of the finished period, shown once through the popup chain: the rewarded places and, when
// the player finished below them, his own row apart. A player with a rewarded final standing gets the
// reward box; closing the window (or claiming the box) marks the results seen.
class UITournamentEnd final : public ComponentOf<UITournamentEnd, WindowBase> {
public:
    static constexpr float ROW_HEIGHT = 150.0f;

    struct Elements {
        Node* view = nullptr;
        Node* loadingView = nullptr;
        Node* content = nullptr;
        Node* rowTemplate = nullptr;
        LeaderboardElement* ownRow = nullptr;
        Node* ownBlock = nullptr;
        Node* exitButton = nullptr;
        UIReceiveTournamentReward* rewardBox = nullptr;
    };

    UITournamentEnd() = default;
    ~UITournamentEnd() override;

    void SetElements(const Elements& elements);
    void SetAvatars(std::shared_ptr<AvatarsPool> avatars) { _avatars = std::move(avatars); }
    // Takes the tournament, the configuration and the popup chain; listens to the finished period and to
    // the map's comings and goings.
    void Inject(Container& container);

    // Opens only while the finished period's results have not been seen.
    void Show() override;
    void Hide() override;
    void OnExitClick();

    // The window the map's popups should show now: this one while a finished period waits to be seen.
    WindowBase* PendingPopup();

    void OnPrevFilled(const std::vector<LeaderboardPlayer>& players);
    void OnCompleted();

    bool IsShown() const { return _isShown; }
    const TournamentStandings::Results& Results() const { return _results; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnEnterMap(const EnterGlobalMapSignal&) { _onMap = true; }
    void OnLeaveMap(const PlayButtonPressSignal&) { _onMap = false; }
    void OnMatchStarted(const GameStartedSignal&) { _onMap = false; }
    bool ConfigLoaded() const;
    bool Viewed() const;
    void BuildList();
    void ScheduleIfOnMap();
    void OpenRewardBox();
    void SetAvatar(LeaderboardElement& element, const LeaderboardPlayer& player);
    void Unhook();

    Ref<Node> _view;
    Ref<Node> _loadingView;
    Ref<Node> _content;
    Ref<Node> _rowTemplate;
    Ref<LeaderboardElement> _ownRow;
    Ref<Node> _ownBlock;
    Ref<Node> _exitButton;
    Ref<UIReceiveTournamentReward> _rewardBox;
    std::shared_ptr<AvatarsPool> _avatars;

    Fresh<Tournament*> _tournament;
    Fresh<const RemoteConfigController*> _config;
    Fresh<std::shared_ptr<PopupChain>> _chain;
    Fresh<std::vector<LeaderboardPlayer>> _players;
    Fresh<TournamentStandings::Results> _results;
    Fresh<bool> _prevFilled;
    Fresh<bool> _listPending;
    Fresh<bool> _completed;
    Fresh<bool> _schedulePending;
    Fresh<bool> _onMap;
    Fresh<bool> _isShown;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
