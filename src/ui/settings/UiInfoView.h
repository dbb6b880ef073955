#pragma once

#include <string>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/settings/BaseUiSettingView.h"

namespace twinspot {

class Container;
class StyledTextLocalizationComponentWithParameters;
struct OpenInfoSignal;

// The information window: a localised text that names the application's version, and the buttons of
// the privacy-policy and terms-of-use pages (link buttons set up by the scene).
class UiInfoView final : public ComponentOf<UiInfoView, BaseUiSettingView> {
public:
    UiInfoView() = default;

    void SetText(StyledTextLocalizationComponentWithParameters* text) { _text = text; }
    // Listens for the open request and gives the text the version as its argument.
    void Initialize(const std::string& version);

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenInfoSignal&);

    Ref<StyledTextLocalizationComponentWithParameters> _text;
    Fresh<Connection> _open;
};

} // namespace twinspot
