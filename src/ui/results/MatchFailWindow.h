#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/futures/IFuture.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/states/screens/IMatchFailWindow.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

// The window of a lost match: the score counts up; the first tap calls the callback, once.
class MatchFailWindow final : public ComponentOf<MatchFailWindow, WindowBase>, public IMatchFailWindow {
public:
    MatchFailWindow() = default;

    void SetView(Node* view) { _currentView = view; }
    void SetTotalMedalCount(Text* text) { _totalMedalCount = text; }
    void SetCounterAnimationTime(float seconds) { _counterAnimationTime = seconds; }
    // The header's localisation and its key for each way of losing.
    void SetHeader(TextLocalizationComponent* header, std::string outpacedKey, std::string leftKey);

    using WindowBase::Show;
    void Show(std::int32_t score, MatchLoss loss, std::function<void()> tapCallback) override;
    void OnTap();
    // Stops the count and hides the view.
    void Hide() override;
    bool IsShown() const { return _isShown; }

protected:
    void OnDestroy() override;

private:
    void StopCounter();

    Ref<Node> _currentView;
    Ref<Text> _totalMedalCount;
    Ref<TextLocalizationComponent> _header;
    std::string _outpacedKey;
    std::string _leftKey;
    float _counterAnimationTime = 0.8f;
    Fresh<std::function<void()>> _tapCallback;
    Fresh<std::shared_ptr<IFuture>> _counterTextFuture;
    Fresh<bool> _isShown;
};

} // namespace twinspot
