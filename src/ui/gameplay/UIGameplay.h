#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "gameplay/pictures/PictureData.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "ui/gameplay/UiMainView.h"

namespace twinspot {

class Container;
class IFuture;
class IPictureSprites;
class Image;
class ImageSetter;
class LocalisationManager;
class Node;
class SettingsButtonsPanel;
class SignalBus;
class Text;
class UIExitWindow;
class UIMissClicksWindow;
class UiRoundInfo;
class UiTotalDifferences;
struct GameFinishedSignal;
struct GameStartedSignal;
struct MissedDifferencesRevealSignal;
struct PictureSwitchedSignal;
struct PlayerMatchFoundSignal;
struct RoundSwitchedSignal;
struct UpdatePictureUiSignal;

// The gameplay screen: the two image-pair views (one per orientation), the mapping of a screen point
// onto the current picture, the markers of found differences (drawn when the match publishes a find),
// the round-start carousel and the switch between the pictures of a round, the picture counter and the
// difference counter. When a picture is lost, the differences the player missed get markers of their
// own colour, named "Missed_N".
class UIGameplay final : public ComponentOf<UIGameplay>, public IGameplayScreen {
public:
    static constexpr const char* TEXT_PICTURE = "pictures.pictures";
    // How many differences the picture about to be played has; {0} is the number.
    static constexpr const char* TEXT_DIFFERENCES = "pictures.differences";
    static constexpr float CAROUSEL_START_WAIT = 1.5f;
    static constexpr float CAROUSEL_SCALE = 0.95f;
    static constexpr float CAROUSEL_SCALE_TIME = 0.2f;
    static constexpr float CAROUSEL_SLIDE_TIME = 0.5f;
    static constexpr float CAROUSEL_PAUSE = 0.3f;
    static constexpr float SWITCH_FADE_TIME = 0.5f;

    // The scene's parts; every one may be missing (its duty is then skipped).
    struct Elements {
        ImageSetter* horizontal = nullptr;
        ImageSetter* vertical = nullptr;
        Node* rectDiffVisual = nullptr;
        Node* circleDiffVisual = nullptr;
        Text* pictureCount = nullptr;
        Text* differencesCount = nullptr;
        UiTotalDifferences* totalDifferences = nullptr;
        UiRoundInfo* roundInfo = nullptr;
        SettingsButtonsPanel* settingsButtons = nullptr;
        UIExitWindow* exitWindow = nullptr;
        UIMissClicksWindow* missClicksWindow = nullptr;
        Node* mainView = nullptr;
    };

    UIGameplay() = default;
    ~UIGameplay() override;

    void SetElements(const Elements& elements);
    void SetTouchRadius(float radius) { _touchRadius = radius; }
    void SetMissedMarkerColor(Color color) { _missedColor = color; }
    float TouchRadius() const { return _touchRadius; }
    // Takes the signal bus, the localisation and the picture images, reads the localised word for
    // pictures, subscribes to the match signals and disables the main view. (The completion overlay is
    // set up once for the run by its own builder.)
    void Inject(Container& container);

    void Show();
    // Prepares a round: says the orientation of its first picture, then plays the carousel from the last
    // picture to the first; the callback runs when the carousel ends.
    void StartWithData(const std::vector<PictureData>& pictures, std::function<void()> callback = {});
    // Moves to another picture of the round: fade out, new images in the view of its orientation, fade in.
    void SwitchData(const PictureData& picture);
    // Destroys every child element (markers, aims, compasses) of the four image elements.
    void Clear();
    // The match is over: disposes the round's windows, hides the main view and hands over to the map.
    void Complete();

    // IGameplayScreen: one raycast; over either current image, the position in pixels of that image
    // (the two images of a pair have the same size) with this screen's touch radius.
    std::optional<PictureTap> MapToPicture(Vector2 screenPosition) const override;

    // A marker for the difference on both image elements of the current view.
    void CreateDiffsVisual(const Point& point);
    // A marker in the missed colour for the difference on both image elements of the current view.
    void CreateMissedVisual(const Point& point);
    // One marker from the template on the image element; the shape decides the template.
    static Node* CreateDiff(const Node& markerTemplate, Image& imageElement, const Point& point);

    std::array<Image*, 2> CurrentImages() const;
    ImageSetter* CurrentSetter() const { return _currentSetter.Get(); }
    const PictureData* CurrentPicture() const { return _pictureData; }
    std::int32_t CurrentPictureId() const { return _currentPictureId; }
    std::int32_t TotalPictures() const { return _totalPictures; }
    bool IsCarouselRunning() const;
    bool IsSwitching() const;

protected:
    void OnDestroy() override;

private:
    void OnPictureSwitched(const PictureSwitchedSignal& signal);
    void OnRoundSwitched(const RoundSwitchedSignal& signal);
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnGameFinished(const GameFinishedSignal& signal);
    void OnGameStarted(const GameStartedSignal& signal);
    void OnUpdatePictureUi(const UpdatePictureUiSignal& signal);
    void OnMissedDifferencesReveal(const MissedDifferencesRevealSignal& signal);
    const Node* TemplateFor(const Point& point) const;

    ImageSetter* SetterFor(Orientation orientation) const;
    void PutImages(ImageSetter& setter, const PictureData& picture) const;
    void StopTransitions();
    void RestoreHome(ImageSetter* setter) const;

    float _touchRadius = 100.0f;
    Color _missedColor = Color::Rgb(255, 84, 84);
    // Plain pointers, which a copy could not point into itself: a copy starts without them.
    Fresh<Elements> _elements;
    Ref<ImageSetter> _horizontal;
    Ref<ImageSetter> _vertical;
    Ref<Node> _rectDiffVisual;
    Ref<Node> _circleDiffVisual;
    Ref<Text> _updPictureCount;
    Ref<Text> _differencesCount;
    UiMainView _mainView;
    // Where each view rests; the carousel slides around it.
    Vector2 _horizontalHome;
    Vector2 _verticalHome;

    Fresh<SignalBus*> _signalBus;
    Fresh<LocalisationManager*> _localisationManager;
    Fresh<std::shared_ptr<IPictureSprites>> _sprites;
    Fresh<ConnectionList> _connections;

    Fresh<const PictureData*> _pictureData;
    Fresh<Ref<ImageSetter>> _currentSetter;
    Fresh<std::int32_t> _totalPictures;
    Fresh<std::int32_t> _currentPictureId;
    Fresh<std::string> _localisedPictures;
    Fresh<std::string> _localisedDifferences;
    Fresh<std::vector<Ref<ImageSetter>>> _carouselCopies;
    Fresh<std::shared_ptr<IFuture>> _carousel;
    Fresh<std::shared_ptr<IFuture>> _switch;
};

} // namespace twinspot
