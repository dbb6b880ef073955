#pragma once

#include <functional>
#include <memory>

#include "core/events/Connection.h"
#include "core/futures/IFuture.h"
#include "core/signals/SignalBus.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "gameplay/pictures/PictureData.h"
#include "gameplay/states/screens/ICompleteView.h"

namespace twinspot {

class Container;
class GameplayManager;
class IRoundStarTarget;
struct PictureOrientationSignal;

// The overlay shown when a picture is won: a backdrop fades in, two bars grow over the picture (top and
// bottom for horizontal pictures, right and left for vertical ones), a circle and a like badge pop up,
// and on the last picture of a round a star flies to the round indicator and lights that round's star.
class UICompleteView final : public ComponentOf<UICompleteView, DisposableBehaviour>, public ICompleteView {
public:
    // The scene's durations (seconds); the scene sets them all.
    struct Timings {
        float appearBackTime = 0.0f;
        float disappearBackTime = 0.0f;
        float appearInnerTime = 0.0f;
        float disappearInnerTime = 0.0f;
        float appearCircleTime = 0.0f;
        float disappearCircleTime = 0.0f;
        float appearLikeTime = 0.0f;
        float disappearLikeTime = 0.0f;
        float waitTime = 0.0f;
        float waitBeforeOpen = 0.0f;
        float waitBeforeClose = 0.0f;
        float appearStar = 0.0f;
        float starMoving = 0.0f;
    };
    static constexpr float STAR_CURVE_DEPTH = 500.0f;

    UICompleteView() = default;

    void Inject(Container& container);
    void SetServices(SignalBus* signalBus, IRoundStarTarget* roundInfo, GameplayManager* gameplayManager);
    // The overlay's parts; taking them collapses the overlay (hidden, every part folded). The backdrop
    // fades in to the alpha of its colour as given.
    void SetRects(Node* back, Node* top, Node* bottom, Node* right, Node* left, Node* circle, Node* like,
                  Node* filledStar);
    void SetTimings(const Timings& timings) { _timings = timings; }
    void SetBounce(float scaleFactor, float scaleTime);

    // Subscribes to the picture orientation.
    void Initialize();
    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void Reset() override;
    void Dispose() override;

    Orientation CurrentOrientation() const { return _currentOrientation; }
    bool IsRunning() const;

private:
    // Takes the images of the parts, remembers the star's start and collapses everything.
    void TakeParts();
    void OnPictureOrientation(const PictureOrientationSignal& signal);
    void Play(FuturePtr sequence);
    void StopSequence();
    FuturePtr StarFlight();
    void ResetStar();
    bool IsLastPictureOfRound() const;
    static Vector3 CollapsedBar(bool horizontal);

    SignalBus* _signalBus = nullptr;
    IRoundStarTarget* _roundInfo = nullptr;
    GameplayManager* _gameplayManager = nullptr;
    Fresh<Connection> _orientation;

    Ref<Node> _rectBack;
    Ref<Node> _rectTop;
    Ref<Node> _rectBottom;
    Ref<Node> _rectRight;
    Ref<Node> _rectLeft;
    Ref<Node> _rectCircle;
    Ref<Node> _rectLike;
    Ref<Node> _rectFilledStar;
    Timings _timings;
    float _bounceScaleFactor = 1.3f;
    float _bounceScaleTime = 0.2f;
    // The backdrop's opacity when fully shown: its colour's alpha in the scene.
    float _backAlpha = 1.0f;

    Fresh<Ref<Image>> _circleImage;
    Fresh<Ref<Image>> _starImage;
    Fresh<Ref<Image>> _backImage;
    Fresh<std::shared_ptr<IFuture>> _mainFuture;
    Fresh<std::function<void()>> _callBackOnShowEnd;
    Fresh<std::function<void()>> _callBackOnHideEnd;
    Fresh<Orientation, Orientation::Vertical> _currentOrientation;
    Fresh<Orientation, Orientation::Vertical> _openedOrientation;
    // The star's place at rest, in its parent (anchored position).
    Fresh<Vector2> _starStartPos;
};

} // namespace twinspot
