#pragma once

#include <string>

#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "platform/ads/TestAdAdapter.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class LocalisationManager;

// The test ad provider's video: a full-screen window that counts down (real time) and tells the
// adapter the video was watched once the countdown ends. Its close button is there all along; closing
// before the end earns nothing.
class TestAdWindow final : public ComponentOf<TestAdWindow, WindowBase>, public ITestAdScreen {
public:
    static constexpr const char* COUNTDOWN_KEY = "ads.test.countdown";
    static constexpr const char* EARNED_KEY = "ads.test.earned";

    void Inject(Container& container);
    void SetAdapter(TestAdAdapter* adapter);
    void SetLocalisation(const LocalisationManager* localisation) { _localisation = localisation; }
    void SetView(Node* view) { _view = view; }
    void SetCountdownText(Text* text) { _countdown = text; }

    void Present(float watchSeconds) override;
    void OnCloseClick();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void WriteCountdown();
    std::string Localised(const char* key) const;

    Ref<Node> _view;
    Ref<Text> _countdown;
    Fresh<TestAdAdapter*> _adapter;
    Fresh<const LocalisationManager*> _localisation;
    Fresh<float> _remaining;
    Fresh<int> _shownSeconds;
    Fresh<bool> _shown;
    Fresh<bool> _watched;
    Fresh<bool> _started;
};

} // namespace twinspot
