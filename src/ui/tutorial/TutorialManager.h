#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "engine/scene/Object.h"
#include "gameplay/pictures/PictureData.h"
#include "userdata/data/TutorialData.h"

namespace twinspot {

class Container;
class GameplayController;
class GameplayManager;
class ICoroutineService;
class LevelController;
class MissClickManager;
class Node;
class PlayerProfile;
class PopupChain;
class SignalBus;
class TutorialDialog;
class TutorialVeil;
class UIGameplay;
class UiAimTip;
class WaitWhileFuture;
class WindowsStack;
struct EnterGlobalMapSignal;
struct GameFinishedSignal;
struct GamePlayStartedSignal;
struct GameplayFinishedSignal;
struct PlayerMatchFoundSignal;

// Walks a new player through the game in the eight stages stored in the player record: the guided first
// match on level 0, the profile lesson on the map, one booster lesson in each of the next three matches,
// the push to the next level and the tournament button. A lesson dims the screen with a veil, lifts the
// element it is about above it, shows a bubble and an arrow, and waits for the expected action; the
// stored stage moves one step forward per finished lesson, so an interrupted tutorial resumes there.
class TutorialManager : public DisposableObject {
public:
    // Drawing orders: a lifted element sits above the veils' layer, the arrow above everything lifted.
    static constexpr int HIGHLIGHT_ORDER = 100;
    static constexpr int ARROW_EXTRA_ORDER = 1000;
    static constexpr float CORE_ARROW_SCALE = 1.5f;
    static constexpr float HINT_ARROW_OFFSET = 200.0f;
    static constexpr int CORE_HINTS = 3;
    static constexpr int CORE_DIALOG_LAST_FIND = 4;

    // The scene values: the two veils, the two input blockers and the bubble and arrow templates.
    struct Elements {
        TutorialVeil* veil = nullptr;
        TutorialVeil* metaVeil = nullptr;
        Node* blocker = nullptr;
        Node* metaBlocker = nullptr;
        TutorialDialog* dialogTemplate = nullptr;
        Node* arrowTemplate = nullptr;
    };

    TutorialManager() = default;
    ~TutorialManager() override;

    // The manager of the running main scene, or nullptr.
    static TutorialManager* Instance();

    // Takes the profile, the bus, the routine runner, the match and map services; becomes Instance.
    void Inject(Container& container);
    void SetElements(const Elements& elements);
    void SetAimTip(UiAimTip* aimTip);
    // Listens to the map's entry and to the start of each picture.
    void Initialize();

    // True while the stored stage is the guided first match.
    bool CheckCoreTutorial() const;
    // A fresh record, then the guided first match on level 0.
    void RunCoreTutorial();

    // The lesson running now; Finish when none is.
    TutorialState RunningLesson() const { return _tutorialState; }
    TutorialState StoredState() const;

    // A bubble under the element (found by anchor name), at its origin, lifted above the veil.
    TutorialDialog* ShowDialog(const std::string& anchor, const std::string& key, std::vector<std::string> params = {});
    TutorialDialog* ShowDialog(Node& parent, const std::string& key, std::vector<std::string> params = {});
    void ShowArrow(Node& parent, float rotation, float x, float y);
    void HideArrow();
    bool IsArrowShown() const;
    static void HighlightUI(Node& element, int extraOrder = 0);
    static void RemoveHighlightUI(Node& element);

    // Stops every lesson and listener.
    void Dispose() override;

private:
    void OnEnterGlobalMap(const EnterGlobalMapSignal&);
    void OnGamePlayStarted(const GamePlayStartedSignal&);
    void OnCoreMatchFound(const PlayerMatchFoundSignal& signal);
    void OnCoreGameFinished(const GameFinishedSignal& signal);
    void OnCoreGameplayFinished(const GameplayFinishedSignal&);
    void EnterMap();
    void PointAtDifference();
    void AdvanceStoredState();
    void StartLesson(Routine routine);
    void EndLesson();
    void SetBlocker(Node* blocker, bool active);
    static Node* FindAnchor(const std::string& name);
    // A running future that completes once the map's queued popups have been shown and closed.
    std::shared_ptr<WaitWhileFuture> MapPopupsDone() const;

    Routine ShowAndCloseDialog(std::string anchor, std::string key, bool isCore);
    Routine ProfileLesson();
    Routine BoosterLesson(TutorialState state);
    Routine NextLevelLesson();
    Routine TournamentLesson();

    PlayerProfile* _profile = nullptr;
    SignalBus* _signalBus = nullptr;
    ICoroutineService* _coroutines = nullptr;
    GameplayController* _gameplayController = nullptr;
    GameplayManager* _gameplayManager = nullptr;
    LevelController* _levels = nullptr;
    MissClickManager* _missClicks = nullptr;
    PopupChain* _popupChain = nullptr;
    WindowsStack* _windowsStack = nullptr;
    UIGameplay* _gameplay = nullptr;
    Ref<UiAimTip> _aimTip;

    Ref<TutorialVeil> _veil;
    Ref<TutorialVeil> _metaVeil;
    Ref<Node> _blocker;
    Ref<Node> _metaBlocker;
    Ref<TutorialDialog> _tutorialDialog;
    Ref<Node> _tutorialArrow;
    Ref<Node> _tutorialArrowInstance;
    std::vector<Ref<Node>> _lifted;

    TutorialState _tutorialState = TutorialState::Finish;
    std::optional<Point> _tutorialPoint;
    int _diffTipsShowed = 0;
    int _foundInPicture = 0;
    bool _showedCoreTutorialDialog = false;
    bool _coreWon = false;
    Connection _enterMap;
    Connection _mapShown;
    Connection _gamePlayStarted;
    ConnectionList _coreListeners;
    CoroutineHandle _lesson;
    CoroutineHandle _coreDialog;
};

} // namespace twinspot
