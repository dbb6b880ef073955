/*
 * Animates the completion overlay. Show and Hide each build their whole animation as one sequence
 * and hand it to Play, which keeps a single running sequence, so starting either one cancels the
 * other. SetRects supplies the scene nodes and puts the overlay into its closed state; Inject or
 * SetServices supplies the services, and the code copes with their absence. Callbacks wait in
 * members until the end listener runs them, and that listener ignores a cancelled sequence.
 */
#include "ui/results/UICompleteView.h"

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/SequenceFuture.h"
#include "core/utils/MathUtils.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/results/IRoundStarTarget.h"
#include "ui/results/UiTweens.h"

namespace twinspot {
namespace {

constexpr Vector3 FULL{1.0f, 1.0f, 1.0f};
constexpr Vector3 POINT{0.0f, 0.0f, 1.0f};
constexpr float LIKE_START_ROTATION = 144.0f;

void SetShown(const Ref<Node>& node, bool shown) {
    if (Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

void SetScale(const Ref<Node>& node, Vector3 scale) {
    if (Node* target = node.Get()) {
        target->SetLocalScale(scale);
    }
}

} // namespace

void UICompleteView::Inject(Container& container) {
    _signalBus = container.TryResolve<SignalBus>().get();
    _gameplayManager = container.TryResolve<GameplayManager>().get();
    // Unlike the other two services, a star target set earlier is kept when the container has
    // none.
    if (auto roundInfo = container.TryResolve<IRoundStarTarget>()) {
        _roundInfo = roundInfo.get();
    }
}

void UICompleteView::SetServices(SignalBus* signalBus, IRoundStarTarget* roundInfo, GameplayManager* gameplayManager) {
    _signalBus = signalBus;
    _roundInfo = roundInfo;
    _gameplayManager = gameplayManager;
}

void UICompleteView::SetRects(Node* back, Node* top, Node* bottom, Node* right, Node* left, Node* circle, Node* like,
                              Node* filledStar) {
    _rectBack = back;
    _rectTop = top;
    _rectBottom = bottom;
    _rectRight = right;
    _rectLeft = left;
    _rectCircle = circle;
    _rectLike = like;
    _rectFilledStar = filledStar;
    // The back's designed alpha must be read before TakeParts, whose Reset sets it to zero. Show
    // later fades up to this value; without an image it is 1.
    const Image* backImage = back != nullptr ? back->GetComponent<Image>() : nullptr;
    _backAlpha = backImage != nullptr ? backImage->Alpha() : 1.0f;
    TakeParts();
}

void UICompleteView::SetBounce(float scaleFactor, float scaleTime) {
    _bounceScaleFactor = scaleFactor;
    _bounceScaleTime = scaleTime;
}

void UICompleteView::TakeParts() {
    _backImage = _rectBack ? _rectBack->GetComponent<Image>() : nullptr;
    _circleImage = _rectCircle ? _rectCircle->GetComponent<Image>() : nullptr;
    _starImage = _rectFilledStar ? _rectFilledStar->GetComponent<Image>() : nullptr;
    if (Node* star = _rectFilledStar.Get()) {
        // The star's place in the layout is remembered as its home; ResetStar and every flight
        // start from it.
        _starStartPos = star->AnchoredPosition();
    }
    Reset();
    ResetStar();
}

void UICompleteView::Initialize() {
    // A token of zero means there is no subscription yet, so a repeated Initialize does not
    // subscribe twice.
    if (_signalBus != nullptr && _orientation.Token() == 0) {
        _orientation =
            _signalBus->Subscribe<PictureOrientationSignal>(this, &UICompleteView::OnPictureOrientation);
    }
}

void UICompleteView::Dispose() {
    if (IsDisposed()) {
        return;
    }
    StopSequence();
    _orientation.Disconnect();
    DisposableBehaviour::Dispose();
}

void UICompleteView::OnPictureOrientation(const PictureOrientationSignal& signal) {
    // Only stored: an overlay already opening keeps its bars, and the next Show picks the new
    // pair.
    _currentOrientation = signal.Orientation;
}

bool UICompleteView::IsRunning() const { return _mainFuture && !_mainFuture->IsDone() && !_mainFuture->IsCancelled(); }

// A horizontal bar folds in height and keeps its width, a vertical one the reverse.
Vector3 UICompleteView::CollapsedBar(bool horizontal) {
    return horizontal ? Vector3{1.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 1.0f};
}

bool UICompleteView::IsLastPictureOfRound() const {
    if (_gameplayManager == nullptr) {
        return false;
    }
    const std::int32_t round = _gameplayManager->CurrentRoundIndex();
    const auto rounds = static_cast<std::int32_t>(_gameplayManager->LevelData().RoundsData.size());
    // The round index is checked against the level's rounds before the manager is asked about the
    // picture, so an index outside them counts as "not the last".
    return round >= 0 && round < rounds && _gameplayManager->IsLastPictureOfRound(_gameplayManager->CurrentPictureIndex());
}

void UICompleteView::StopSequence() {
    // The member is emptied before Cancel, so listeners that run during the cancel no longer find
    // the old sequence there.
    if (auto running = std::move(_mainFuture)) {
        running->Cancel();
    }
}

void UICompleteView::Play(FuturePtr sequence) {
    StopSequence();
    _mainFuture = std::move(sequence);
    _mainFuture->Run();
}

// Opens in order: a wait, the back together with the two bars, the circle, the like with its
// bounce, then the star on a round's last picture. Without the back, circle or like nothing is
// shown and the callback runs at once, so the caller's flow goes on.
void UICompleteView::Show(std::function<void()> callback) {
    Node* back = _rectBack.Get();
    Node* circle = _rectCircle.Get();
    Node* like = _rectLike.Get();
    if (back == nullptr || circle == nullptr || like == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    GetNode().SetActive(true);
    const bool horizontal = _currentOrientation == Orientation::Horizontal;
    Node* first = (horizontal ? _rectTop : _rectRight).Get();
    Node* second = (horizontal ? _rectBottom : _rectLeft).Get();
    SetShown(_rectTop, horizontal);
    SetShown(_rectBottom, horizontal);
    SetShown(_rectRight, !horizontal);
    SetShown(_rectLeft, !horizontal);
    const Vector3 collapsed = CollapsedBar(horizontal);

    auto appear = std::make_shared<SequenceFuture>();
    appear->AddFuture(UiTweens::Wait(_timings.waitBeforeOpen));
    auto open = std::make_shared<CompositeFuture>();
    if (Image* image = _backImage.Get()) {
        // Fades from the present alpha, not from zero, so a Show that interrupts a Hide does not
        // make the back jump.
        open->AddFuture(UiTweens::Fade(*image, image->Alpha(), _backAlpha, _timings.appearBackTime));
    }
    for (Node* bar : {first, second}) {
        if (bar != nullptr) {
            open->AddFuture(UiTweens::Scale(*bar, collapsed, FULL, _timings.appearInnerTime));
        }
    }
    appear->AddFuture(open);
    appear->AddFuture(UiTweens::ScaleTo(*circle, FULL, _timings.appearCircleTime));
    appear->AddFuture(UiTweens::Wait(_timings.waitTime));
    appear->AddFuture(UiTweens::Together({UiTweens::Rotate(*like, LIKE_START_ROTATION, 0.0f, _timings.appearLikeTime),
                                          UiTweens::ScaleTo(*like, FULL, _timings.appearLikeTime)}));
    appear->AddFuture(UiTweens::Bounce(*like, FULL, _bounceScaleFactor, _bounceScaleTime));
    if (IsLastPictureOfRound()) {
        // The flight is built now, not when its turn comes, so the positions it uses are those at
        // the time of Show. A null result just leaves the star out.
        if (FuturePtr star = StarFlight()) {
            appear->AddFuture(star);
        }
    }
    appear->AddFuture(UiTweens::Wait(_timings.waitBeforeClose));
    // Stored before Play cancels an older sequence. That one's listener returns early on a cancel,
    // so it neither runs nor clears the new callback.
    _callBackOnShowEnd = std::move(callback);
    // The orientation may change by signal while the overlay opens; the copy makes Hide fold the
    // pair of bars that this Show opened.
    const Orientation used = _currentOrientation;
    appear->AddListener([this, used](IFuture& ended) {
        if (ended.IsCancelled()) {
            return;
        }
        _openedOrientation = used;
        if (auto done = std::move(_callBackOnShowEnd)) {
            done();
        }
    });
    Play(appear);
}

// Returns null when the star, its image or the star target is missing. Otherwise it places the
// star at home and builds the fade-in, the flight with its turn, the bounce and the handover to
// the indicator.
FuturePtr UICompleteView::StarFlight() {
    Node* star = _rectFilledStar.Get();
    Image* starImage = _starImage.Get();
    if (star == nullptr || starImage == nullptr || _roundInfo == nullptr) {
        return nullptr;
    }
    star->SetActive(true);
    // World positions are read now: the layout may have changed since the scene was built.
    star->SetAnchoredPosition(_starStartPos);
    const Vector2 start = star->Position().XY();
    const Vector2 target = _roundInfo->StarPos().XY();
    auto flight = std::make_shared<SequenceFuture>();
    flight->AddFuture(UiTweens::Fade(*starImage, 0.0f, 1.0f, _timings.appearStar));
    flight->AddFuture(UiTweens::Together(
        {UiTweens::Move(*star, start, target, _timings.starMoving,
                        MathUtils::GetBezierMovementFunction({0.0f, -STAR_CURVE_DEPTH})),
         UiTweens::Rotate(*star, star->LocalRotation(), _roundInfo->StarRotate(), _timings.appearLikeTime)}));
    flight->AddFuture(UiTweens::Bounce(*star, star->LocalScale(), _bounceScaleFactor, _bounceScaleTime));
    // The indicator's star lights up in the same step that hides the flying one, so one replaces
    // the other. The target is checked again because SetServices may have changed it since the
    // flight was built.
    flight->AddFuture(UiTweens::Action([this] {
        if (_roundInfo != nullptr) {
            _roundInfo->SetActiveStar();
        }
        ResetStar();
    }));
    return flight;
}

void UICompleteView::ResetStar() {
    Node* star = _rectFilledStar.Get();
    if (star == nullptr) {
        return;
    }
    star->SetActive(false);
    if (Image* image = _starImage.Get()) {
        image->SetAlpha(0.0f);
    }
    // Position and rotation go back as well, because a flight leaves the star at the indicator
    // with the indicator's angle.
    star->SetAnchoredPosition(_starStartPos);
    star->SetLocalRotation(0.0f);
}

// Closes in the reverse order of Show: the like, the circle, then the bars and the back together.
// Without the circle or the like it resets at once and still runs the callback.
void UICompleteView::Hide(std::function<void()> callback) {
    Node* circle = _rectCircle.Get();
    Node* like = _rectLike.Get();
    if (circle == nullptr || like == nullptr) {
        Reset();
        if (callback) {
            callback();
        }
        return;
    }
    const bool horizontal = _openedOrientation == Orientation::Horizontal;
    Node* first = (horizontal ? _rectTop : _rectRight).Get();
    Node* second = (horizontal ? _rectBottom : _rectLeft).Get();
    const Vector3 collapsed = CollapsedBar(horizontal);

    auto close = std::make_shared<SequenceFuture>();
    // The closing steps give only an end scale, so they carry on from whatever size an interrupted
    // Show left.
    close->AddFuture(UiTweens::ScaleTo(*like, POINT, _timings.disappearLikeTime));
    close->AddFuture(UiTweens::ScaleTo(*circle, POINT, _timings.disappearCircleTime));
    auto fold = std::make_shared<CompositeFuture>();
    if (Image* image = _backImage.Get()) {
        fold->AddFuture(UiTweens::Fade(*image, image->Alpha(), 0.0f, _timings.disappearBackTime));
    }
    for (Node* bar : {first, second}) {
        if (bar != nullptr) {
            fold->AddFuture(UiTweens::ScaleTo(*bar, collapsed, _timings.disappearInnerTime));
        }
    }
    close->AddFuture(fold);
    _callBackOnHideEnd = std::move(callback);
    close->AddListener([this](IFuture& ended) {
        if (ended.IsCancelled()) {
            return;
        }
        // The order is callback, signal, Reset: the overlay's node is still active while the first
        // two run, and it is switched off last.
        if (auto done = std::move(_callBackOnHideEnd)) {
            done();
        }
        if (_signalBus != nullptr) {
            _signalBus->Fire(UpdatePictureUiSignal{});
        }
        Reset();
    });
    Play(close);
}

void UICompleteView::Reset() {
    // A finished sequence is dropped without a Cancel. This matters when Hide's listener calls
    // Reset, as the member still holds the very sequence that has just ended; one still running is
    // cancelled by StopSequence.
    if (_mainFuture && _mainFuture->IsDone()) {
        _mainFuture.reset();
    }
    StopSequence();
    GetNode().SetActive(false);
    if (Image* image = _backImage.Get()) {
        image->SetAlpha(0.0f);
    }
    // All four bars are folded, each along its own axis, because the next Show may use either
    // pair.
    SetScale(_rectTop, CollapsedBar(true));
    SetScale(_rectBottom, CollapsedBar(true));
    SetScale(_rectRight, CollapsedBar(false));
    SetScale(_rectLeft, CollapsedBar(false));
    SetScale(_rectCircle, POINT);
    SetScale(_rectLike, POINT);
    if (Node* like = _rectLike.Get()) {
        like->SetLocalRotation(0.0f);
    }
}

} // namespace twinspot
