/*
 * Runs the tutorial lessons as coroutines that signals set off. A map entry or the start of a
 * picture picks the lesson from the stored stage, for some stages together with the level, and the
 * lesson then suspends until the player's tap or signal arrives. The guided first match is steered
 * by signal handlers instead, with a coroutine for its one bubble. The stored stage says what
 * comes next, while _tutorialState says what runs now, and the two change at different moments.
 * Lessons share the veils, blockers, single arrow and list of lifted nodes, so they must not
 * overlap.
 */
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/di/Container.h"
#include "core/flow/FutureUtils.h"
#include "core/flow/WaitFuture.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "engine/anchors/AnchorSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayController.h"
#include "progression/levels/LevelController.h"
#include "services/backend/SaveProfileSignal.h"
#include "ui/boosters/UiAimTip.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/settings/SettingsSignals.h"
#include "ui/tutorial/SignalWait.h"
#include "ui/tutorial/TutorialDialog.h"
#include "ui/tutorial/TutorialVeil.h"
#include "ui/windows/PopupChain.h"
#include "ui/windows/WindowsStack.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

constexpr const char* LOG_NAME = "TutorialManager";
constexpr float BLOCK_SECONDS = 0.5f;
constexpr float PROFILE_WINDOW_SECONDS = 1.0f;
constexpr float NEXT_LEVEL_DELAY_SECONDS = 0.3f;
// Where the arrows of the map lessons stand from the element they point at (reference units): right of the
// name field and of the apply button pointing left, above the play button pointing down.
constexpr float NAME_ARROW_X = 460.0f;
constexpr float APPLY_ARROW_X = 350.0f;
constexpr float PLAY_ARROW_Y = 260.0f;

// The one slot behind Instance(): Inject fills it and Dispose empties it. It is null before the
// first Inject.
TutorialManager*& CurrentInstance() {
    static TutorialManager* instance = nullptr;
    return instance;
}

// The future is taken from the pool and is already running when returned, so the time counts from
// this call.
IFuture& Seconds(float seconds) {
    return FuturePool::Take<WaitFuture>()->Initialize(seconds, false).Run();
}

// A running future that completes on the first frame the veil is tapped from now on (a tap on the veil
// while the lesson waited for something else does not count).
std::shared_ptr<WaitWhileFuture> VeilTap(TutorialVeil& veil) {
    veil.ResetClick();
    Ref<TutorialVeil> ref(&veil);
    auto future = FutureUtils::WaitWhile([ref] { return ref.Get() == nullptr || ref->IsClicked(); });
    future->Run();
    return future;
}

// One row of the booster lessons: the stage, the level it waits for, the button, the bubble and where the
// arrow stands from the button's centre (rotation, x, y; the booster bar sits at the screen's bottom, so
// the arrow points down at the button from above).
struct BoosterLessonRow {
    TutorialState state;
    std::int32_t level;
    const char* button;
    const char* key;
    const char* anchor;
    float rotation;
    float x;
    float y;
};

// The level is compared for equality with LastLevelNum(), so the compass lesson starts at 2 and
// not at 1 or 3. Each arrow stands 230 units above its button's centre.
constexpr BoosterLessonRow BOOSTER_LESSONS[] = {
    {TutorialState::AimTip, 1, "Tip01", "tutorial.step05", "Tutorial02Anchor", 0.0f, 0.0f, 230.0f},
    {TutorialState::CompassTip, 2, "Tip02", "tutorial.step06", "Tutorial03Anchor", 0.0f, 0.0f, 230.0f},
    {TutorialState::ZoomTip, 3, "Tip03", "tutorial.step07", "Tutorial04Anchor", 0.0f, 0.0f, 230.0f},
};

// Returns nullptr for a stage that has no booster row, which is how OnGamePlayStarted tells that a
// picture needs no lesson.
const BoosterLessonRow* BoosterLessonFor(TutorialState state) {
    const auto* row = std::find_if(std::begin(BOOSTER_LESSONS), std::end(BOOSTER_LESSONS),
                                   [state](const BoosterLessonRow& r) { return r.state == state; });
    return row != std::end(BOOSTER_LESSONS) ? row : nullptr;
}

// Waits for the booster's use signal of a lesson row.
std::shared_ptr<WaitWhileFuture> BoosterUse(SignalBus& bus, TutorialState state,
                                            std::shared_ptr<void>& keepAlive) {
    // The returned future only reads the wait's flag, while the subscription that sets the flag
    // belongs to the SignalWait. Without keepAlive the wait would die on return, stop listening,
    // and the future would never complete.
    switch (state) {
    case TutorialState::AimTip: {
        auto wait = std::make_shared<SignalWait<UsedAimTipSignal>>(bus);
        keepAlive = wait;
        return wait->Until();
    }
    case TutorialState::CompassTip: {
        auto wait = std::make_shared<SignalWait<UsedCompassTipSignal>>(bus);
        keepAlive = wait;
        return wait->Until();
    }
    case TutorialState::ZoomTip: {
        auto wait = std::make_shared<SignalWait<UsedZoomTipSignal>>(bus);
        keepAlive = wait;
        return wait->Until();
    }
    default:
        throw std::out_of_range("not a booster lesson");
    }
}

} // namespace

// Dispose returns early when it has already run, so an explicit Dispose before destruction does no
// harm.
TutorialManager::~TutorialManager() {
    Dispose();
}

TutorialManager* TutorialManager::Instance() {
    return CurrentInstance();
}

// Keeps plain pointers, so the services must outlive their use here. Those fetched with TryResolve
// may be null and are checked where they are used; the profile, the bus and the coroutine service
// are used unchecked.
void TutorialManager::Inject(Container& container) {
    _profile = container.Resolve<PlayerProfile>().get();
    _signalBus = container.Resolve<SignalBus>().get();
    _coroutines = container.Resolve<ICoroutineService>().get();
    _gameplayController = container.TryResolve<GameplayController>().get();
    _gameplayManager = container.TryResolve<GameplayManager>().get();
    _levels = container.TryResolve<LevelController>().get();
    _missClicks = container.TryResolve<MissClickManager>().get();
    _popupChain = container.TryResolve<PopupChain>().get();
    _windowsStack = container.TryResolve<WindowsStack>().get();
    _gameplay = container.TryResolve<UIGameplay>().get();
    CurrentInstance() = this;
}

void TutorialManager::SetElements(const Elements& elements) {
    _veil = elements.veil;
    _metaVeil = elements.metaVeil;
    _blocker = elements.blocker;
    _metaBlocker = elements.metaBlocker;
    _tutorialDialog = elements.dialogTemplate;
    _tutorialArrow = elements.arrowTemplate;
}

void TutorialManager::SetAimTip(UiAimTip* aimTip) {
    _aimTip = aimTip;
}

// Needs the bus from Inject. These two subscriptions last until Dispose, unlike the core
// listeners, which are set up anew for each guided match.
void TutorialManager::Initialize() {
    _enterMap = _signalBus->Subscribe<EnterGlobalMapSignal>(this, &TutorialManager::OnEnterGlobalMap);
    _gamePlayStarted = _signalBus->Subscribe<GamePlayStartedSignal>(this, &TutorialManager::OnGamePlayStarted);
}

TutorialState TutorialManager::StoredState() const {
    return _profile->Data().PlayerTutorial.State();
}

bool TutorialManager::CheckCoreTutorial() const {
    return StoredState() == TutorialState::Core;
}

void TutorialManager::RunCoreTutorial() {
    _profile->Reset();
    // Set before the match begins because OnGamePlayStarted reads it to choose between pointing at
    // a difference and looking for a booster lesson.
    _tutorialState = TutorialState::Core;
    _diffTipsShowed = 0;
    _showedCoreTutorialDialog = false;
    _coreWon = false;
    _tutorialPoint.reset();
    HideArrow();
    // The guided match must end: misses slow the player down but never block play.
    if (_missClicks != nullptr) {
        _missClicks->SetBlocking(false);
    }
    // A replay after a loss comes through here again; clearing first keeps each signal at one
    // handler, so a find is not counted twice.
    _coreListeners.Clear();
    _coreListeners.Add(_signalBus->Subscribe<GameFinishedSignal>(this, &TutorialManager::OnCoreGameFinished));
    _coreListeners.Add(_signalBus->Subscribe<PlayerMatchFoundSignal>(this, &TutorialManager::OnCoreMatchFound));
    if (_gameplayController == nullptr || !_gameplayController->Load(0)) {
        Log::Error(LOG_NAME, "Cannot load tutorial level");
        _coreListeners.Clear();
        return;
    }
    _gameplayController->Begin();
}

void TutorialManager::OnGamePlayStarted(const GamePlayStartedSignal&) {
    // Finds are counted per picture, while _diffTipsShowed and _showedCoreTutorialDialog carry on
    // through the whole guided match.
    _foundInPicture = 0;
    if (_tutorialState == TutorialState::Core) {
        PointAtDifference();
        return;
    }
    const TutorialState stored = StoredState();
    const BoosterLessonRow* row = BoosterLessonFor(stored);
    // A running lesson is left alone, since StartLesson would stop it halfway with its elements
    // still lifted.
    if (row == nullptr || _levels == nullptr || _levels->LastLevelNum() != row->level || _lesson.IsRunning()) {
        return;
    }
    StartLesson(BoosterLesson(stored));
}

// Asks the aim tip for a difference, remembers it in _tutorialPoint and puts the arrow beside it.
// Does nothing while an arrow is up, so there is one hint at a time and the count grows only for
// hints really given.
void TutorialManager::PointAtDifference() {
    UiAimTip* aim = _aimTip.Get();
    if (IsArrowShown() || aim == nullptr || _gameplay == nullptr) {
        return;
    }
    const std::optional<Point> point = aim->ShowTip(true);
    if (!point) {
        return;
    }
    _tutorialPoint = point;
    Image* second = _gameplay->CurrentImages()[1];
    if (second != nullptr) {
        // The point is in picture pixels and the arrow needs the image's own units. The arrow
        // stands HINT_ARROW_OFFSET to the left: a difference at local x 50 puts it at 50 - 200 =
        // -150.
        const Vector2 local = ImageElementMapping::GetRectSpaceCoordinateFromPixel(*second, point->Center);
        ShowArrow(second->GetNode(), 90.0f, local.x - HINT_ARROW_OFFSET, local.y);
    }
    ++_diffTipsShowed;
}

void TutorialManager::OnCoreMatchFound(const PlayerMatchFoundSignal& signal) {
    ++_foundInPicture;
    // Only finding the hinted difference takes the arrow away. Any other find leaves it standing,
    // and the PointAtDifference call below then returns at once.
    if (_tutorialPoint && signal.point.Number == _tutorialPoint->Number) {
        HideArrow();
        _tutorialPoint.reset();
    }
    if (_foundInPicture > CORE_DIALOG_LAST_FIND || _showedCoreTutorialDialog) {
        return;
    }
    // If the player follows each hint, the first comes at the picture's start and finds 1 and 2
    // bring the second and third. At find 3 the count is 3, no arrow is up, and the bubble shows
    // instead. Finding other differences first delays this, and after find 4 the picture brings no
    // further hint or bubble.
    if (_diffTipsShowed < CORE_HINTS || IsArrowShown()) {
        PointAtDifference();
        return;
    }
    _showedCoreTutorialDialog = true;
    _coreDialog = _coroutines->StartCoroutine(ShowAndCloseDialog("Tutorial01Anchor", "tutorial.step01", true));
}

// Ends the guided match's hints as soon as the result is known, and swaps the listeners for a
// single one that waits for the curtains. A win moves the stored stage on here, before the map is
// shown.
void TutorialManager::OnCoreGameFinished(const GameFinishedSignal& signal) {
    _coreListeners.Clear();
    _coreDialog.Stop();
    HideArrow();
    _tutorialPoint.reset();
    // The stopped bubble routine can no longer hide the veil itself, so it is hidden here.
    if (TutorialVeil* veil = _veil.Get()) {
        veil->GetNode().SetActive(false);
    }
    _coreWon = signal.result.IsCompleted;
    if (_coreWon && StoredState() == TutorialState::Core) {
        AdvanceStoredState();
    }
    // The map is seen once the curtains are open again.
    _coreListeners.Add(
        _signalBus->Subscribe<GameplayFinishedSignal>(this, &TutorialManager::OnCoreGameplayFinished));
}

void TutorialManager::OnCoreGameplayFinished(const GameplayFinishedSignal&) {
    _coreListeners.Clear();
    // Must come before EnterMap, which returns at once while this is still Core.
    _tutorialState = TutorialState::Finish;
    if (_missClicks != nullptr) {
        _missClicks->SetBlocking(true);
    }
    if (!_coreWon) {
        // A lost guided match is played again: the map is never reached before the first win.
        RunCoreTutorial();
        return;
    }
    EnterMap();
}

// Starts the map lesson now, or after GameplayFinishedSignal if a match is still active. After the
// guided match both this and OnCoreGameplayFinished can reach EnterMap; its checks for the Core
// state and for a running lesson keep that to one lesson.
void TutorialManager::OnEnterGlobalMap(const EnterGlobalMapSignal&) {
    if (_gameplayController != nullptr && _gameplayController->GameActive()) {
        // A match has just ended behind closed curtains: the map is seen once they are open again.
        _mapShown = _signalBus->Subscribe<GameplayFinishedSignal>([this](const GameplayFinishedSignal&) {
            _mapShown.Disconnect();
            EnterMap();
        });
        return;
    }
    EnterMap();
}

void TutorialManager::EnterMap() {
    const TutorialState stored = StoredState();
    // The guided match's own end leads to the map; a running lesson is not started again.
    if (stored == TutorialState::Finish || _tutorialState == TutorialState::Core ||
        _tutorialState == TutorialState::MetaProfile || _lesson.IsRunning()) {
        return;
    }
    // Booster stages fall through to the default, because they start from OnGamePlayStarted during
    // a match and not on the map.
    switch (stored) {
    case TutorialState::MetaProfile:
        StartLesson(ProfileLesson());
        break;
    case TutorialState::MetaNextLevel:
        StartLesson(NextLevelLesson());
        break;
    case TutorialState::Tournament:
        // With a last level of 3 the tournament lesson still waits; from 4 on it starts at the
        // next map entry.
        if (_levels != nullptr && _levels->LastLevelNum() > 3) {
            StartLesson(TournamentLesson());
        }
        break;
    default:
        break;
    }
}

// Adds one to the stage's number, so the enumerators of TutorialState must stay consecutive and in
// lesson order. Finish is the end and is left as it is.
void TutorialManager::AdvanceStoredState() {
    TutorialData& tutorial = _profile->Data().PlayerTutorial;
    if (tutorial.State() == TutorialState::Finish) {
        return;
    }
    tutorial.SetState(static_cast<TutorialState>(static_cast<std::int32_t>(tutorial.State()) + 1));
}

void TutorialManager::StartLesson(Routine routine) {
    _lesson.Stop();
    _lesson = _coroutines->StartCoroutine(std::move(routine));
}

// Common clean-up that puts the screen back whatever the lesson had lifted, dimmed or blocked. It
// does not touch the stored stage; each lesson moves that itself.
void TutorialManager::EndLesson() {
    HideArrow();
    for (const Ref<Node>& lifted : _lifted) {
        // A lifted node may have been destroyed meanwhile, for example with its window, in which
        // case the reference yields null and is skipped.
        if (Node* node = lifted.Get()) {
            RemoveHighlightUI(*node);
        }
    }
    _lifted.clear();
    for (TutorialVeil* veil : {_veil.Get(), _metaVeil.Get()}) {
        if (veil != nullptr) {
            veil->GetNode().SetActive(false);
        }
    }
    SetBlocker(_blocker.Get(), false);
    SetBlocker(_metaBlocker.Get(), false);
    _tutorialState = TutorialState::Finish;
}

void TutorialManager::SetBlocker(Node* blocker, bool active) {
    if (blocker != nullptr) {
        blocker->SetActive(active);
    }
}

// A missing anchor is logged and returned as null. The lessons then leave out the step that needed
// it, or end early, instead of failing.
Node* TutorialManager::FindAnchor(const std::string& name) {
    Node* node = AnchorSystem::Exact(name);
    if (node == nullptr) {
        Log::Error(LOG_NAME, "Cannot find anchor " + name);
    }
    return node;
}

TutorialDialog* TutorialManager::ShowDialog(const std::string& anchor, const std::string& key,
                                            std::vector<std::string> params) {
    Node* parent = FindAnchor(anchor);
    return parent != nullptr ? ShowDialog(*parent, key, std::move(params)) : nullptr;
}

// Copies the template under the parent and sets the text before switching the copy on. The caller
// has to destroy the returned bubble, as EndLesson does not know of it, and must expect nullptr
// when there is no template.
TutorialDialog* TutorialManager::ShowDialog(Node& parent, const std::string& key, std::vector<std::string> params) {
    TutorialDialog* dialogTemplate = _tutorialDialog.Get();
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    Node* bubble = Node::Instantiate(dialogTemplate->GetNode(), &parent);
    bubble->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    bubble->SetLocalScale(1.0f);
    auto* dialog = bubble->GetComponent<TutorialDialog>();
    dialog->SetLocale(key, std::move(params));
    bubble->SetActive(true);
    HighlightUI(*bubble);
    return dialog;
}

// Replaces the current arrow, so there is never more than one. The offset is counted from the
// parent's origin, and the guided match draws it 1.5 times larger.
void TutorialManager::ShowArrow(Node& parent, float rotation, float x, float y) {
    HideArrow();
    Node* arrowTemplate = _tutorialArrow.Get();
    if (arrowTemplate == nullptr) {
        return;
    }
    Node* arrow = Node::Instantiate(*arrowTemplate, &parent);
    arrow->SetLocalPosition(Vector3(x, y, 0.0f));
    arrow->SetLocalRotation(rotation);
    arrow->SetLocalScale(_tutorialState == TutorialState::Core ? CORE_ARROW_SCALE : 1.0f);
    arrow->SetActive(true);
    // Gives drawing order 100 + 1000 = 1100, above the lifted elements and bubbles at 100.
    HighlightUI(*arrow, ARROW_EXTRA_ORDER);
    _tutorialArrowInstance = arrow;
}

void TutorialManager::HideArrow() {
    if (Node* arrow = _tutorialArrowInstance.Get()) {
        Node::Destroy(arrow);
    }
    // Dropped at once, so that IsArrowShown is false straight after this call and a new hint can
    // follow in the same handler.
    _tutorialArrowInstance.Reset();
}

bool TutorialManager::IsArrowShown() const {
    const Node* arrow = _tutorialArrowInstance.Get();
    // The arrow can also go away together with the element it hangs under, so a node being
    // destroyed counts as not shown.
    return arrow != nullptr && !arrow->IsDestroying();
}

// Lifts an element by giving it a canvas with its own sorting order, reusing one that is already
// there. An element lifted by a lesson must also go into _lifted, or nothing lowers it again.
void TutorialManager::HighlightUI(Node& element, int extraOrder) {
    auto* canvas = element.GetComponent<Canvas>();
    if (canvas == nullptr) {
        canvas = element.AddComponent<Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(HIGHLIGHT_ORDER + extraOrder);
}

// Turns the separate sorting off but leaves the canvas on the element, ready for the next lift. A
// root canvas is left alone.
void TutorialManager::RemoveHighlightUI(Node& element) {
    if (auto* canvas = element.GetComponent<Canvas>(); canvas != nullptr && !canvas->IsRoot()) {
        canvas->SetOverrideSorting(false);
    }
}

// The strings are taken by value because the coroutine goes on after its caller has returned;
// references to the caller's temporaries could dangle after a suspension.
Routine TutorialManager::ShowAndCloseDialog(std::string anchor, std::string key, bool isCore) {
    TutorialVeil* veil = isCore ? _veil.Get() : _metaVeil.Get();
    if (veil == nullptr) {
        co_return;
    }
    veil->GetNode().SetActive(true);
    TutorialDialog* dialog = ShowDialog(anchor, key);
    const auto tap = VeilTap(*veil);
    co_yield *tap;
    veil->ResetClick();
    if (dialog != nullptr) {
        Node::Destroy(&dialog->GetNode());
    }
    veil->GetNode().SetActive(false);
}

std::shared_ptr<WaitWhileFuture> TutorialManager::MapPopupsDone() const {
    const PopupChain* chain = _popupChain;
    const WindowsStack* windows = _windowsStack;
    // The predicate states what ends the wait: nothing scheduled and no window open. Both are
    // needed, as a popup that has left the queue may still be on screen. A missing service counts
    // as done.
    auto future = FutureUtils::WaitWhile([chain, windows] {
        return (chain == nullptr || chain->ScheduledCount() == 0) && (windows == nullptr || windows->GetWindowsCount() == 0);
    });
    future->Run();
    return future;
}

// Leads through the profile window: a tap, the name, a tap, the avatar, the apply button and then
// the play button. Popups are held back meanwhile. The stored stage is written at the very end, so
// a lesson cut short starts again from its beginning.
Routine TutorialManager::ProfileLesson() {
    _tutorialState = TutorialState::MetaProfile;
    if (_popupChain != nullptr) {
        _popupChain->SetPaused(true);
    }
    TutorialVeil* veil = _metaVeil.Get();
    if (veil == nullptr) {
        EndLesson();
        co_return;
    }
    // The blocker is on during the timed pauses and off whenever the player is expected to act, so
    // each wait for a tap or signal must come after switching it off.
    SetBlocker(_metaBlocker.Get(), true);
    co_yield Seconds(BLOCK_SECONDS);

    SetBlocker(_metaBlocker.Get(), false);
    veil->GetNode().SetActive(true);
    TutorialDialog* bubble = ShowDialog("TutorialMetaNameInputDialogAnchor", "tutorial.step02");
    {
        const auto tap = VeilTap(*veil);
        co_yield *tap;
    }
    veil->ResetClick();
    SetBlocker(_metaBlocker.Get(), true);
    if (bubble != nullptr) {
        Node::Destroy(&bubble->GetNode());
    }
    _signalBus->Fire(OpenProfileWindowSignal{});
    co_yield Seconds(PROFILE_WINDOW_SECONDS);

    SetBlocker(_metaBlocker.Get(), false);
    std::string name;
    if (Node* field = FindAnchor("TutorialMetaNameInputAnchor")) {
        HighlightUI(*field);
        _lifted.emplace_back(field);
        if (Node* label = FindAnchor("TutorialMetaNameLabelAnchor")) {
            HighlightUI(*label);
            _lifted.emplace_back(label);
        }
        ShowArrow(*field, -90.0f, NAME_ARROW_X, 0.0f);
        if (auto* input = field->GetComponent<InputField>()) {
            // The flag is shared between the input's callback and the waiting predicate. The
            // connection lives to the end of this block, which keeps the callback attached for the
            // whole wait.
            auto submitted = std::make_shared<bool>(false);
            const Connection endEdit = input->OnEndEdit().Add([submitted](const std::string&) { *submitted = true; });
            const auto wait = FutureUtils::WaitWhile([submitted] { return *submitted; });
            wait->Run();
            co_yield *wait;
            name = input->GetText();
        }
    }
    HideArrow();
    // The name field and its label sink back under the veil before the avatar step, so only the
    // next element stands out.
    for (const Ref<Node>& lifted : _lifted) {
        if (Node* node = lifted.Get()) {
            RemoveHighlightUI(*node);
        }
    }
    _lifted.clear();

    // The name just entered fills the "{0}" placeholder of this bubble.
    bubble = ShowDialog("TutorialMetaAvatarDialogAnchor", "tutorial.step03", {name});
    {
        const auto tap = VeilTap(*veil);
        co_yield *tap;
    }
    veil->ResetClick();
    if (Node* avatars = FindAnchor("TutorialMetaAvatarsAnchor")) {
        HighlightUI(*avatars);
        _lifted.emplace_back(avatars);
        // Listening starts here, after the tap on the veil, so an avatar signal fired earlier does
        // not count.
        const SignalWait<ClickAvaSignal> click(*_signalBus);
        const auto wait = click.Until();
        co_yield *wait;
    }
    // The bubble stays up through the avatar choice and goes away only now.
    if (bubble != nullptr) {
        Node::Destroy(&bubble->GetNode());
    }
    // Here the whole window is lifted, not a single control, and the arrow alone marks the apply
    // button.
    if (Node* window = FindAnchor("ProfileInfoWindow")) {
        HighlightUI(*window);
        _lifted.emplace_back(window);
    }
    if (Node* apply = FindAnchor("TutorialMetaApplyButtonAnchor")) {
        ShowArrow(*apply, -90.0f, APPLY_ARROW_X, 0.0f);
        const SignalWait<SaveProfileSignal> save(*_signalBus);
        const auto wait = save.Until();
        co_yield *wait;
    }
    HideArrow();
    for (const Ref<Node>& lifted : _lifted) {
        if (Node* node = lifted.Get()) {
            RemoveHighlightUI(*node);
        }
    }
    _lifted.clear();
    SetBlocker(_metaBlocker.Get(), true);
    co_yield Seconds(BLOCK_SECONDS);

    SetBlocker(_metaBlocker.Get(), false);
    if (Node* play = FindAnchor("TutorialMetaPlayButtonAnchor")) {
        HighlightUI(*play);
        _lifted.emplace_back(play);
        ShowArrow(*play, 0.0f, 0.0f, PLAY_ARROW_Y);
        const SignalWait<PlayButtonPressSignal> press(*_signalBus);
        const auto wait = press.Until();
        co_yield *wait;
    }
    // The screen is cleared before the popups are released, so that a waiting popup does not meet
    // the lesson's veil.
    EndLesson();
    if (_popupChain != nullptr) {
        _popupChain->SetPaused(false);
    }
    _profile->Data().PlayerTutorial.SetState(TutorialState::AimTip);
}

// Freezes the match, points at one booster button and waits until that booster is used. The state
// must have a row in BOOSTER_LESSONS, because the row is read without a null check;
// OnGamePlayStarted has made sure of that.
Routine TutorialManager::BoosterLesson(TutorialState state) {
    const BoosterLessonRow* row = BoosterLessonFor(state);
    TutorialVeil* veil = _veil.Get();
    Node* button = FindAnchor(row->button);
    // Leaving here changes neither the match nor the stored stage, so the lesson gets another
    // chance at the next picture of that level.
    if (veil == nullptr || button == nullptr || _gameplayManager == nullptr) {
        co_return;
    }
    _tutorialState = state;
    _gameplayManager->SetIsPlaying(false);
    veil->GetNode().SetActive(true);
    if (state == TutorialState::AimTip) {
        Node* players = FindAnchor("PlayersAnchor");
        // The bot is the second child, at index 1, hence the check for more than one.
        if (players != nullptr && players->ChildCount() > 1) {
            Node* bot = players->Child(1);
            HighlightUI(*bot);
            _lifted.emplace_back(bot);
        }
        TutorialDialog* botBubble = ShowDialog("BotAnchor", "tutorial.step04");
        {
            const auto tap = VeilTap(*veil);
            co_yield *tap;
        }
        veil->ResetClick();
        if (botBubble != nullptr) {
            Node::Destroy(&botBubble->GetNode());
        }
    }
    TutorialDialog* bubble = ShowDialog(row->anchor, row->key);
    HighlightUI(*button);
    _lifted.emplace_back(button);
    ShowArrow(*button, row->rotation, row->x, row->y);
    {
        // Holds the subscription for as long as the wait below lasts; leaving the block ends it.
        std::shared_ptr<void> listening;
        const auto used = BoosterUse(*_signalBus, state, listening);
        co_yield *used;
    }
    if (bubble != nullptr) {
        Node::Destroy(&bubble->GetNode());
    }
    EndLesson();
    // Play resumes only after the veil and the lifted button are back in place.
    _gameplayManager->SetIsPlaying(true);
    AdvanceStoredState();
}

Routine TutorialManager::NextLevelLesson() {
    TutorialVeil* veil = _metaVeil.Get();
    if (veil == nullptr) {
        co_return;
    }
    // The temporary future lives until this whole expression ends, suspension included, so it
    // needs no variable. _tutorialState is not set yet during this wait, and only
    // _lesson.IsRunning() keeps EnterMap from starting the lesson again.
    co_yield *MapPopupsDone();
    veil->GetNode().SetActive(true);
    _tutorialState = TutorialState::MetaNextLevel;
    // The stage moves on before the play button is pressed, unlike in the other lessons, so a
    // lesson cut off from here on is not repeated.
    AdvanceStoredState();
    SetBlocker(_metaBlocker.Get(), true);
    co_yield Seconds(NEXT_LEVEL_DELAY_SECONDS);
    TutorialDialog* bubble = nullptr;
    // The bubble is shown only when no attempt is recorded yet; the arrow on the play button comes
    // either way.
    if (_profile->Data().PlayerProgress.CurrentAttempt() == 0) {
        bubble = ShowDialog("TutorialNextLevelButtonAnchor", "tutorial.step08");
    }
    SetBlocker(_metaBlocker.Get(), false);
    if (Node* play = FindAnchor("TutorialMetaPlayButtonAnchor")) {
        HighlightUI(*play);
        _lifted.emplace_back(play);
        ShowArrow(*play, 0.0f, 0.0f, PLAY_ARROW_Y);
        const SignalWait<PlayButtonPressSignal> press(*_signalBus);
        const auto wait = press.Until();
        co_yield *wait;
    }
    if (bubble != nullptr) {
        Node::Destroy(&bubble->GetNode());
    }
    EndLesson();
}

// Waits for the popups, then shows the tournament button with its bubble and arrow until it is
// pressed. The stage advances after the press, so an unfinished lesson comes back at a later map
// entry.
Routine TutorialManager::TournamentLesson() {
    TutorialVeil* veil = _metaVeil.Get();
    if (veil == nullptr) {
        co_return;
    }
    co_yield *MapPopupsDone();
    _tutorialState = TutorialState::Tournament;
    SetBlocker(_metaBlocker.Get(), true);
    co_yield Seconds(BLOCK_SECONDS);
    SetBlocker(_metaBlocker.Get(), false);
    veil->GetNode().SetActive(true);
    TutorialDialog* bubble = ShowDialog("TutorialTournamentTextAnchor", "tutorial.step09");
    if (Node* button = FindAnchor("TutorialTournamentButton")) {
        HighlightUI(*button);
        _lifted.emplace_back(button);
    }
    // The arrow has an anchor of its own here, so it needs no offset from the button.
    if (Node* arrowAnchor = FindAnchor("TutorialTournamentArrowAnchor")) {
        ShowArrow(*arrowAnchor, 180.0f, 0.0f, 0.0f);
    }
    {
        const SignalWait<TournamentPressSignal> press(*_signalBus);
        const auto wait = press.Until();
        co_yield *wait;
    }
    if (bubble != nullptr) {
        Node::Destroy(&bubble->GetNode());
    }
    EndLesson();
    AdvanceStoredState();
}

void TutorialManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Routines are stopped and handlers cut off first, because both use this object's members.
    _lesson.Stop();
    _coreDialog.Stop();
    _coreListeners.Clear();
    _enterMap.Disconnect();
    _mapShown.Disconnect();
    _gamePlayStarted.Disconnect();
    // A newer manager may already have taken the slot, and its entry must stay.
    if (CurrentInstance() == this) {
        CurrentInstance() = nullptr;
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
