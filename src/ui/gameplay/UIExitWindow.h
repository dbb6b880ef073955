#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class IFuture;
class Image;
class LocalisationManager;
class Node;
class SignalBus;
class Text;
struct GameFinishedSignal;
struct OpenExitConfirmWindowSignal;
struct RoundSwitchedSignal;

// The exit confirmation of a match: "keep playing" closes it, "leave" closes it and gives the match up.
// While it is open the match ignores taps.
class UIExitWindow final : public ComponentOf<UIExitWindow> {
public:
    static constexpr const char* TEXT_HEADER = "exit.header";
    static constexpr const char* TEXT_WARNING = "exit.warning";
    static constexpr const char* TEXT_BUTTON_CONTINUE = "exit.play_button";
    static constexpr const char* TEXT_BUTTON_EXIT = "exit.exit_button";

    UIExitWindow() = default;
    ~UIExitWindow() override;

    // texts: header, warning, continue caption, exit caption.
    void SetElements(Node* backgroundRect, Image* backdrop, std::array<Text*, 4> texts);
    void SetTiming(float maxAlpha, float appearTime, float disappearTime);
    void Inject(Container& container);

    // Listens for the open request, the end of the match and round switches; fills the texts.
    void Initialize();
    void Dispose();

    void OnContinueClick();
    void OnExitClick();

    bool IsOpened() const { return _isOpened; }
    bool IsAnimating() const;

protected:
    void OnDestroy() override;

private:
    void OnOpenRequest(const OpenExitConfirmWindowSignal&);
    void OnGameFinished(const GameFinishedSignal&);
    void OnRoundSwitched(const RoundSwitchedSignal&);
    // The panel at scale (0, 0, 1), the backdrop transparent and letting hits through.
    void ResetVisuals();
    void Open();
    // Closes the window; then, when the animation ends, tells the match to take taps again and runs after.
    void Close(bool exitGame);
    void Animate(float scale, float alpha, float time, std::function<void()> after);
    void SetIgnoreClicks(bool ignore);

    float _maxAlpha = 0.7f;
    float _appearTime = 0.25f;
    float _disappearTime = 0.2f;
    std::array<Ref<Text>, 4> _texts;
    Ref<Node> _backgroundRect;
    Ref<Image> _image;
    Fresh<SignalBus*> _signalBus;
    Fresh<LocalisationManager*> _localisationManager;
    Fresh<std::shared_ptr<IFuture>> _mainFuture;
    Fresh<ConnectionList> _connections;
    Fresh<bool> _isOpened;
};

} // namespace twinspot
