#pragma once

#include <cstdint>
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
class IUtcClock;
class LeaderboardElement;
class LocalisationManager;
class Node;
class PinningScroll;
class RemoteConfigController;
class ScrollRect;
class Text;
class Tournament;
struct ChangeLanguageSignal;
struct TournamentPressSignal;

// The tournament's standings window: the cohort of the current period, best first (equal scores share a
// place), the player's own row kept in sight, and the time left in the period. Opened by the map's
// tournament button.
class UITournament final : public ComponentOf<UITournament, WindowBase> {
public:
    static constexpr const char* TIME_LEFT_KEY = "tournament.time_left";
    static constexpr float TIMER_INTERVAL = 60.0f;
    static constexpr float ROW_HEIGHT = 150.0f;

    struct Elements {
        Node* view = nullptr;
        Node* loadingView = nullptr;
        Text* timerText = nullptr;
        ScrollRect* scroll = nullptr;
        Node* content = nullptr;
        Node* rowTemplate = nullptr;
        PinningScroll* pinning = nullptr;
        LeaderboardElement* topPinned = nullptr;
        LeaderboardElement* bottomPinned = nullptr;
    };

    UITournament() = default;
    ~UITournament() override;

    void SetElements(const Elements& elements);
    void SetAvatars(std::shared_ptr<AvatarsPool> avatars) { _avatars = std::move(avatars); }
    // Takes the tournament, the configuration, the clock and the texts; listens to the cohort and to the
    // tournament button.
    void Inject(Container& container);

    // Shows the window, filled from the cohort delivered last.
    void OnShowClick();
    void OnCloseClick();
    void Hide() override;

    void OnCurrentFilled(const std::vector<LeaderboardPlayer>& players);

    bool IsShown() const { return _isShown; }
    const std::vector<StandingRow>& Rows() const { return _rows; }
    // The player's index among the rows, or -1.
    std::int32_t OwnIndex() const { return _ownIndex; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnPressed(const TournamentPressSignal&) { OnShowClick(); }
    void OnLanguage(const ChangeLanguageSignal&) { UpdateTimer(); }
    bool ConfigLoaded() const;
    void Fill();
    void PinOwnRow();
    void UpdateTimer();
    void Unhook();

    Ref<Node> _view;
    Ref<Node> _loadingView;
    Ref<Text> _timerText;
    Ref<ScrollRect> _scroll;
    Ref<Node> _content;
    Ref<Node> _rowTemplate;
    Ref<PinningScroll> _pinning;
    Ref<LeaderboardElement> _topPinned;
    Ref<LeaderboardElement> _bottomPinned;
    std::shared_ptr<AvatarsPool> _avatars;

    Fresh<Tournament*> _tournament;
    Fresh<const RemoteConfigController*> _config;
    Fresh<const IUtcClock*> _clock;
    Fresh<const LocalisationManager*> _localisation;
    Fresh<std::vector<LeaderboardPlayer>> _cached;
    Fresh<bool> _hasCache;
    Fresh<bool> _fillPending;
    Fresh<bool> _isShown;
    Fresh<std::vector<StandingRow>> _rows;
    Fresh<std::vector<Ref<LeaderboardElement>>> _elements;
    Fresh<std::int32_t, -1> _ownIndex;
    Fresh<float> _sinceTimer;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
