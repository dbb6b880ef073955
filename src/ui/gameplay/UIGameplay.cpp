/*
 * Runs the picture side of a match from bus signals: a new round starts the carousel, a later
 * picture starts a fade between views, and finds or misses add markers to both images of the
 * current view. One view per orientation serves every picture, and the current setter decides
 * where taps are mapped and markers land. SetElements must come before Inject, which hides the
 * main view and subscribes. Picture data is held by plain pointer into the round's data, so that
 * data must outlive its use here; Complete drops the pointer, stops both transitions and leaves
 * for the map.
 */
#include "ui/gameplay/UIGameplay.h"

#include <stdexcept>
#include <string>

#include "core/di/Container.h"
#include "core/utils/Format.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "core/routines/CoroutineFuture.h"
#include "core/signals/SignalBus.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/HeldFuture.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/ImageSetter.h"
#include "ui/gameplay/SettingsButtonsPanel.h"
#include "ui/gameplay/UIExitWindow.h"
#include "ui/gameplay/UIMissClicksWindow.h"
#include "ui/gameplay/UiRoundInfo.h"
#include "ui/gameplay/ScreenTexts.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/opponents/UiTotalDifferences.h"

namespace twinspot {
namespace {

using Ease = EasingFunction::Ease;

// Only x moves; y is read from the node when the slide is made, so each view keeps its own height
// on the screen.
FuturePtr Slide(Node& node, float fromX, float toX, float time) {
    const float y = node.AnchoredPosition().y;
    auto slide = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
    slide->Initialize(&node, {fromX, y}, {toX, y}, Ease::Linear, time);
    return slide;
}

FuturePtr ScaleTo(Node& node, float scale, float time) {
    auto future = FuturePool::Take<ScaleTransformFuture>();
    future->Initialize(&node, Vector3(scale, scale, 1.0f), Ease::Linear, time);
    return future;
}

FuturePtr Together(FuturePtr a, FuturePtr b) {
    return std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{std::move(a), std::move(b)});
}

// The carousel: from the last picture's view to the first's, each slides out to the right while the
// next slides in from the left.
Routine Carousel(std::vector<Ref<ImageSetter>> views, float x, float width, std::function<void()> callback) {
    co_yield FutureUtils::Wait(UIGameplay::CAROUSEL_START_WAIT, false)->Run();
    // With three pictures, k goes 2, 1: view 2 gives way to view 1, then view 1 to view 0, which
    // stays. Each step takes 0.2 + 0.5 + 0.2 + 0.3 = 1.2, so with the starting wait of 1.5 the
    // callback comes after about 3.9. A single picture skips the loop and gets just the starting
    // wait. The list must not be empty, or size() - 1 would wrap around; StartWithData returns
    // earlier in that case.
    for (std::size_t k = views.size() - 1; k > 0; --k) {
        ImageSetter* shown = views[k].Get();
        ImageSetter* next = views[k - 1].Get();
        if (shown == nullptr || next == nullptr) {
            continue;
        }
        co_yield ScaleTo(shown->Rect(), UIGameplay::CAROUSEL_SCALE, UIGameplay::CAROUSEL_SCALE_TIME)->Run();
        FuturePtr out = Slide(shown->Rect(), x, x + width, UIGameplay::CAROUSEL_SLIDE_TIME);
        Ref<Node> leaving(&shown->Rect());
        // The view sliding out has an index above 0, so it is one of the copies and never a scene
        // view. It is held by Ref because StopTransitions may destroy the copy first.
        out->AddListener(IFuture::Listener([leaving](IFuture&) {
            if (Node* node = leaving.Get()) {
                Node::Destroy(node);
            }
        }));
        FuturePtr in = Slide(next->Rect(), x - width, x, UIGameplay::CAROUSEL_SLIDE_TIME);
        co_yield Together(out, in)->Run();
        // Looked up again, since the view may have been destroyed during the slide.
        if (ImageSetter* arrived = views[k - 1].Get()) {
            co_yield ScaleTo(arrived->Rect(), 1.0f, UIGameplay::CAROUSEL_SCALE_TIME)->Run();
        }
        co_yield FutureUtils::Wait(UIGameplay::CAROUSEL_PAUSE, false)->Run();
    }
    if (callback) {
        callback();
    }
}

// The switch to another picture: the old view fades out, the new one takes the images and fades in.
Routine Switch(Ref<ImageSetter> from, Ref<ImageSetter> to, std::shared_ptr<Sprite> first,
               std::shared_ptr<Sprite> second) {
    if (ImageSetter* old = from.Get()) {
        old->Hide(false);
    }
    co_yield FutureUtils::Wait(UIGameplay::SWITCH_FADE_TIME, false)->Run();
    // The images change only after the wait for the old view's fade, because both Refs can name
    // the same view when the orientation stays the same.
    if (ImageSetter* view = to.Get()) {
        view->Set(std::move(first), std::move(second));
        view->Show(false);
    }
    // Keeps the switch counted as running for another 1.0 after Show, 1.5 in all.
    co_yield FutureUtils::Wait(UIGameplay::SWITCH_FADE_TIME * 2.0f, false)->Run();
}

} // namespace

UIGameplay::~UIGameplay() = default;

// Records the resting positions from the present layout, so call it while both views stand in
// their places and not in the middle of a carousel.
void UIGameplay::SetElements(const Elements& elements) {
    _elements = elements;
    _horizontal = elements.horizontal;
    _vertical = elements.vertical;
    _rectDiffVisual = elements.rectDiffVisual;
    _circleDiffVisual = elements.circleDiffVisual;
    _updPictureCount = elements.pictureCount;
    _differencesCount = elements.differencesCount;
    if (elements.horizontal != nullptr) {
        _horizontalHome = elements.horizontal->Rect().AnchoredPosition();
    }
    if (elements.vertical != nullptr) {
        _verticalHome = elements.vertical->Rect().AnchoredPosition();
    }
    _mainView.Initialize(elements.mainView);
}

// The bus is used here without a null check and must be registered. Localisation and sprites are
// optional lookups; without sprites the views are given null images.
void UIGameplay::Inject(Container& container) {
    _signalBus = container.Resolve<SignalBus>().get();
    _localisationManager = container.TryResolve<LocalisationManager>().get();
    _sprites = container.TryResolve<IPictureSprites>();
    _localisedPictures = ScreenTexts::Localised(_localisationManager, TEXT_PICTURE);
    _localisedDifferences = ScreenTexts::Localised(_localisationManager, TEXT_DIFFERENCES);
    // A repeated Inject keeps the existing subscriptions, otherwise every signal would be handled
    // twice.
    if (_connections.Empty()) {
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnPictureSwitched));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnRoundSwitched));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnPlayerMatchFound));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnGameFinished));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnGameStarted));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnUpdatePictureUi));
        _connections.Add(_signalBus->Subscribe(this, &UIGameplay::OnMissedDifferencesReveal));
    }
    _mainView.Hide();
}

void UIGameplay::OnDestroy() {
    StopTransitions();
    _connections.Clear();
}

// The settings panel is collapsed before the main view appears, so it isn't seen open from the
// round before.
void UIGameplay::Show() {
    if (_elements.settingsButtons != nullptr) {
        _elements.settingsButtons->Initialize();
    }
    _mainView.Show();
}

ImageSetter* UIGameplay::SetterFor(Orientation orientation) const {
    return orientation == Orientation::Horizontal ? _horizontal.Get() : _vertical.Get();
}

void UIGameplay::PutImages(ImageSetter& setter, const PictureData& picture) const {
    setter.Set(_sprites ? _sprites->Image1(picture) : nullptr, _sprites ? _sprites->Image2(picture) : nullptr);
}

// Cancels the routines before destroying the copies they animate. Copies that already slid out
// have been destroyed, and their Refs give null here.
void UIGameplay::StopTransitions() {
    HeldFuture::Cancel(_carousel);
    HeldFuture::Cancel(_switch);
    for (const auto& copy : _carouselCopies) {
        if (ImageSetter* setter = copy.Get()) {
            Node::Destroy(&setter->Rect());
        }
    }
    _carouselCopies.clear();
}

// A carousel cut short can leave a view one width to the left and at scale 0.95. Without this
// reset StartWithData would read that position as the resting one, and the views would drift
// further with each interrupted round.
void UIGameplay::RestoreHome(ImageSetter* setter) const {
    if (setter == nullptr) {
        return;
    }
    setter->Rect().SetAnchoredPosition(setter == _horizontal.Get() ? _horizontalHome : _verticalHome);
    setter->Rect().SetLocalScale(Vector3::One());
}

// The callback also runs when there are no pictures or no view for the first one, at once and
// without a carousel, so a caller waiting for it is not left hanging. An empty list leaves the
// current picture and the total as they were.
void UIGameplay::StartWithData(const std::vector<PictureData>& pictures, std::function<void()> callback) {
    StopTransitions();
    RestoreHome(_horizontal.Get());
    RestoreHome(_vertical.Get());
    if (pictures.empty()) {
        if (callback) {
            callback();
        }
        return;
    }
    const PictureData& first = pictures.front();
    // Points into the caller's vector, not at a copy: the vector must stay alive and must not
    // reallocate while this picture is in use.
    _pictureData = &first;
    _totalPictures = static_cast<std::int32_t>(pictures.size());
    // A round may start in another orientation than the last picture of the round before.
    if (_signalBus != nullptr) {
        _signalBus->Fire(PictureOrientationSignal{first.Orientation});
    }

    for (ImageSetter* view : {_horizontal.Get(), _vertical.Get()}) {
        if (view != nullptr) {
            view->Hide(true);
        }
    }
    _currentSetter = SetterFor(first.Orientation);
    ImageSetter* current = _currentSetter.Get();
    if (current == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    // Read after RestoreHome, so x is the resting place. All slides of the round use this x and
    // width, taken from the view of the first picture.
    const float x = current->Rect().AnchoredPosition().x;
    const float width = current->Rect().Size().x;

    std::vector<Ref<ImageSetter>> views(pictures.size());
    // Goes from the last picture down to the first. Index 0 uses the scene's own view and the
    // others use copies; since index 0 comes last, the originals are still at their home position
    // and full scale when they are cloned.
    for (std::size_t i = pictures.size(); i-- > 0;) {
        ImageSetter* view = current;
        if (i != 0) {
            ImageSetter* original = SetterFor(pictures[i].Orientation);
            if (original == nullptr) {
                // The entry stays an empty Ref, and the carousel passes over the steps that touch
                // it.
                continue;
            }
            Node& copy = *Node::Instantiate(original->Rect(), original->Rect().Parent());
            copy.SetName(original->Rect().Name() + "_" + std::to_string(i));
            view = copy.GetComponent<ImageSetter>();
            // Remembered so that StopTransitions can destroy the copies if the carousel is cut
            // short.
            _carouselCopies.emplace_back(view);
        }
        PutImages(*view, pictures[i]);
        view->Show(true);
        // The last picture is the one seen first and stays in place at full scale. The others wait
        // one width to the left, already shrunk: with x = 0 and width = 800 they stand at -800. A
        // lone picture is both first and last, so it isn't moved.
        if (i != pictures.size() - 1) {
            view->Rect().SetAnchoredPosition({x - width, view->Rect().AnchoredPosition().y});
            view->Rect().SetLocalScale(Vector3(CAROUSEL_SCALE, CAROUSEL_SCALE, 1.0f));
        }
        views[i] = view;
    }
    auto carousel = std::make_shared<RoutineFuture>(Carousel(std::move(views), x, width, std::move(callback)));
    // Held before Run, so code called from the routine already finds it in the field.
    _carousel = carousel;
    carousel->Run();
}

void UIGameplay::SwitchData(const PictureData& picture) {
    HeldFuture::Cancel(_switch);
    ImageSetter* chosen = SetterFor(picture.Orientation);
    if (_signalBus != nullptr) {
        _signalBus->Fire(PictureOrientationSignal{picture.Orientation});
    }
    // Copied before the current setter is overwritten, as the routine still has to fade this view
    // out.
    Ref<ImageSetter> from = _currentSetter;
    // The chosen view is current at once, so that no marker lands on the picture fading out.
    _currentSetter = chosen;
    auto sprite1 = _sprites ? _sprites->Image1(picture) : nullptr;
    auto sprite2 = _sprites ? _sprites->Image2(picture) : nullptr;
    // A different view is hidden before its turn, so it can't show the images of an earlier
    // picture. If the view is the same it must stay visible, because it is the one fading out.
    if (chosen != nullptr && chosen != from.Get()) {
        chosen->Hide(true);
    }
    auto future = std::make_shared<RoutineFuture>(Switch(from, chosen, std::move(sprite1), std::move(sprite2)));
    _switch = future;
    future->Run();
}

// Clears both orientations, as markers may sit on the view that is no longer current.
void UIGameplay::Clear() {
    for (ImageSetter* view : {_horizontal.Get(), _vertical.Get()}) {
        if (view != nullptr) {
            view->ClearChildren();
        }
    }
}

// Each window disposed here is set up again by OnGameStarted. The map signal goes out last, when
// the transitions are stopped and the main view is hidden.
void UIGameplay::Complete() {
    StopTransitions();
    // The pictures belong to the match, which goes away now.
    _pictureData = nullptr;
    if (_elements.roundInfo != nullptr) {
        _elements.roundInfo->Dispose();
    }
    if (_elements.exitWindow != nullptr) {
        _elements.exitWindow->Dispose();
    }
    if (_elements.missClicksWindow != nullptr) {
        _elements.missClicksWindow->Dispose();
    }
    _mainView.Hide();
    if (_signalBus != nullptr) {
        _signalBus->Fire(EnterGlobalMapSignal{});
    }
}

// Without a current view the result is two nulls, so callers check each image.
std::array<Image*, 2> UIGameplay::CurrentImages() const {
    ImageSetter* current = _currentSetter.Get();
    return current != nullptr ? current->GetImages() : std::array<Image*, 2>{nullptr, nullptr};
}

bool UIGameplay::IsCarouselRunning() const { return HeldFuture::IsRunning(_carousel); }

bool UIGameplay::IsSwitching() const { return HeldFuture::IsRunning(_switch); }

// Gives nothing when the ray meets no node or meets one other than the two images themselves;
// something lying over a picture and taking the hit therefore blocks the tap.
std::optional<PictureTap> UIGameplay::MapToPicture(Vector2 screenPosition) const {
    const RaycastHit hit = ImageElementMapping::RaycastMouse(GetNode().GetStage(), screenPosition);
    if (!hit) {
        return std::nullopt;
    }
    for (Image* image : CurrentImages()) {
        if (image == nullptr || hit.node != &image->GetNode()) {
            continue;
        }
        // Starts without a pixel, and stays so when the screen point can't be converted; the
        // caller must check the pixel before using it.
        PictureTap tap{screenPosition, std::nullopt, _touchRadius};
        Vector2 pixel;
        Vector2 local;
        if (ImageElementMapping::GetPixelFromScreen(screenPosition, *image, pixel, local)) {
            tap.pixel = pixel;
            // The hit can be on the image's node yet outside the picture's pixels, and such a tap
            // is marked as being on the frame.
            tap.onFrame = !ImageElementMapping::IsPixelOnImage(*image, pixel);
        }
        return tap;
    }
    return std::nullopt;
}

// Null means that the scene has no template for this shape, and the callers then draw nothing. A
// shape outside the two known ones throws instead.
const Node* UIGameplay::TemplateFor(const Point& point) const {
    switch (point.Shape) {
    case Shape::Circle:
        return _circleDiffVisual.Get();
    case Shape::Rectangle:
        return _rectDiffVisual.Get();
    default:
        throw std::out_of_range("difference shape " + std::to_string(static_cast<int>(point.Shape)));
    }
}

void UIGameplay::CreateMissedVisual(const Point& point) {
    const Node* markerTemplate = TemplateFor(point);
    if (markerTemplate == nullptr) {
        return;
    }
    for (Image* image : CurrentImages()) {
        if (image == nullptr) {
            continue;
        }
        Node* marker = CreateDiff(*markerTemplate, *image, point);
        // Replaces the "Diff_N" name given by CreateDiff, so missed markers can be told from found
        // ones.
        marker->SetName("Missed_" + std::to_string(point.Number));
        std::vector<Image*> parts;
        marker->GetComponentsInChildren(parts, true);
        for (Image* part : parts) {
            // Keeps each part's opacity: the round marker draws with its sweep only.
            part->SetColor(_missedColor.WithAlpha(part->GetColor().a));
        }
    }
}

void UIGameplay::CreateDiffsVisual(const Point& point) {
    const Node* markerTemplate = TemplateFor(point);
    if (markerTemplate == nullptr) {
        return;
    }
    for (Image* image : CurrentImages()) {
        if (image != nullptr) {
            CreateDiff(*markerTemplate, *image, point);
        }
    }
}

// The marker becomes a child of the image element, which is why its place is set in local
// coordinates and why Clear removes it along with the element's other children. Width, height and
// centre come in picture pixels and are converted to the element's own units, so the marker fits
// whatever size the picture is drawn at.
Node* UIGameplay::CreateDiff(const Node& markerTemplate, Image& imageElement, const Point& point) {
    Node* marker = Node::Instantiate(markerTemplate, &imageElement.GetNode());
    marker->SetName("Diff_" + std::to_string(point.Number));
    marker->SetSize({ImageElementMapping::PixelWidthToRect(point.Width, imageElement),
                     ImageElementMapping::PixelHeightToRect(point.Height, imageElement)});
    const Vector2 local = ImageElementMapping::GetRectSpaceCoordinateFromPixel(imageElement, point.Center);
    marker->SetLocalPosition(Vector3(local.x, local.y, 0.0f));
    marker->SetLocalRotation(point.Rotation);
    marker->SetActive(true);
    return marker;
}

// Shows the screen even when the signal has no round data; only the carousel depends on it.
void UIGameplay::OnRoundSwitched(const RoundSwitchedSignal& signal) {
    Show();
    if (signal.roundData != nullptr) {
        StartWithData(signal.roundData->Pictures);
    }
}

// The signal counts pictures from 0 and the screen from 1, so index 1 of 3 is shown as "2/3". Old
// markers are cleared in every case, but index 0 starts no switch because StartWithData has
// already put up the first picture.
void UIGameplay::OnPictureSwitched(const PictureSwitchedSignal& signal) {
    _currentPictureId = signal.currentPicture + 1;
    _pictureData = signal.pictureData;
    Clear();
    if (signal.currentPicture > 0 && signal.pictureData != nullptr) {
        SwitchData(*signal.pictureData);
    }
}

void UIGameplay::OnUpdatePictureUi(const UpdatePictureUiSignal&) {
    if (Text* text = _updPictureCount.Get()) {
        text->SetText(_localisedPictures + " " + std::to_string(_currentPictureId) + "/" +
                      std::to_string(_totalPictures));
    }
    // Both difference displays need picture data and are left unchanged without it, while the
    // picture counter above is written regardless.
    if (_elements.totalDifferences != nullptr && _pictureData != nullptr) {
        _elements.totalDifferences->Setup(static_cast<std::int32_t>(_pictureData->Points.size()));
    }
    if (Text* text = _differencesCount.Get(); text != nullptr && _pictureData != nullptr) {
        text->SetText(Format::Indexed(_localisedDifferences, _pictureData->Points.size()));
    }
}

void UIGameplay::OnPlayerMatchFound(const PlayerMatchFoundSignal& signal) {
    CreateDiffsVisual(signal.point);
    if (_elements.totalDifferences != nullptr) {
        _elements.totalDifferences->SetVisibleMark(signal.differenceData.currentId);
    }
}

// Runs the windows' Initialize again, which the exit window needs after Complete has dropped its
// subscriptions.
void UIGameplay::OnGameStarted(const GameStartedSignal&) {
    // The language may have changed on the map since the last match.
    _localisedPictures = ScreenTexts::Localised(_localisationManager, TEXT_PICTURE);
    _localisedDifferences = ScreenTexts::Localised(_localisationManager, TEXT_DIFFERENCES);
    if (_elements.roundInfo != nullptr) {
        _elements.roundInfo->Initialize();
    }
    if (_elements.exitWindow != nullptr) {
        _elements.exitWindow->Initialize();
    }
    if (_elements.missClicksWindow != nullptr) {
        _elements.missClicksWindow->Initialize();
    }
}

void UIGameplay::OnGameFinished(const GameFinishedSignal&) { Complete(); }

void UIGameplay::OnMissedDifferencesReveal(const MissedDifferencesRevealSignal& signal) {
    for (const Point& point : signal.points) {
        CreateMissedVisual(point);
    }
}

} // namespace twinspot
