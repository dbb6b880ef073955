#pragma once

#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class Node;
class Text;

// The full-screen notice that something the player asked for needs the network (or a file) that is not
// there: a header, an explanation and the two ways on, Retry and Reload. It only shows and reports the
// presses; what they do is the connection handler's.
class UIConnectionErrorView final : public ComponentOf<UIConnectionErrorView> {
public:
    struct View {
        Ref<Node> panel;
        Ref<Text> header;
        Ref<Text> message;
        Ref<Button> retryButton;
        Ref<Text> retryText;
        Ref<Button> reloadButton;
        Ref<Text> reloadText;
    };
    // What the view says, in the player's language.
    struct Texts {
        std::string header;
        std::string message;
        std::string retry;
        std::string reload;
    };

    void Configure(View view);
    void Show(const Texts& texts);
    void Hide();
    bool IsShown() const;

    Event<>::Sink OnRetry() { return _retry; }
    Event<>::Sink OnReload() { return _reload; }

private:
    View _view;
    Fresh<Event<>> _retry;
    Fresh<Event<>> _reload;
    Fresh<ConnectionList> _buttons;
};

} // namespace twinspot
