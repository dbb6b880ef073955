#pragma once

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class SignalBus;

// The bank's "more offers" element: its button asks the bank to list every offer.
class ShowMoreElement final : public ComponentOf<ShowMoreElement> {
public:
    void SetButton(Button* button) { _button = button; }
    void Initialize(SignalBus* signalBus);
    void ClickShowMore();

private:
    Ref<Button> _button;
    Fresh<SignalBus*> _signalBus;
    Fresh<Connection> _click;
};

} // namespace twinspot
