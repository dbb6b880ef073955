#pragma once

#include <array>

#include "core/events/Connection.h"
#include "core/events/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "platform/consent/IConsentAlert.h"

namespace twinspot {

class Button;
class Node;
class Text;

// The consent dialog: a title, a message and three buttons over a backdrop that takes every tap. A press
// closes it and reports the button's index; what follows is the consent service's.
class UIConsentDialog final : public ComponentOf<UIConsentDialog>, public IConsentAlert {
public:
    struct View {
        Ref<Node> panel;
        Ref<Text> title;
        Ref<Text> message;
        std::array<Ref<Button>, 3> buttons;
        std::array<Ref<Text>, 3> captions;
    };

    void Configure(View view);
    void ShowAlert(const ConsentAlertTexts& texts, Delegate<void(int button)> pressed) override;
    bool IsShown() const;

private:
    void Hide();
    void Press(int button);

    View _view;
    Delegate<void(int)> _pressed;
    Fresh<ConnectionList> _buttons;
};

} // namespace twinspot
