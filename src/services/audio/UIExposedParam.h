#pragma once

#include <string>

#include "core/events/Connection.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "services/audio/OnOffNodes.h"

namespace twinspot {

class ExposedAudioParams;

// A mixer channel's switch in the settings: shows the on object while its parameter is not muted and
// the off object while it is; the button bound to Switch toggles the parameter.
class UIExposedParam final : public ComponentOf<UIExposedParam, DisposableBehaviour> {
public:
    UIExposedParam() = default;

    void SetParamName(std::string name) { _paramName = std::move(name); }
    void SetExposedAudio(ExposedAudioParams* params) { _exposedAudio = params; }
    void SetOnOff(Node* on, Node* off) { _onOff.Set(on, off); }

    void Switch();
    void Dispose() override;

protected:
    void Start() override;

private:
    void OnChanged(const std::string& name);
    void Refresh();

    std::string _paramName;
    Ref<ExposedAudioParams> _exposedAudio;
    OnOffNodes _onOff;
    Fresh<Connection> _changed;
};

} // namespace twinspot
