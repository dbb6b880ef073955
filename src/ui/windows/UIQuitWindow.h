#pragma once

#include <functional>

#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

// The quit confirmation on the map: "stay" closes it, "quit" ends the game (which saves like any end).
class UIQuitWindow final : public ComponentOf<UIQuitWindow, WindowBase> {
public:
    static constexpr const char* TEXT_HEADER = "quit.header";
    static constexpr const char* TEXT_QUESTION = "quit.question";
    static constexpr const char* TEXT_BUTTON_STAY = "quit.stay_button";
    static constexpr const char* TEXT_BUTTON_QUIT = "quit.quit_button";

    void SetView(Node* view) { _view = view; }
    // What the quit button does (the application's quit).
    void SetQuitAction(std::function<void()> quit) { _quit = std::move(quit); }

    void Show() override;
    void Hide() override;
    void OnStayClick();
    void OnQuitClick();

    bool IsShown() const { return _shown; }

private:
    Ref<Node> _view;
    std::function<void()> _quit;
    Fresh<bool> _shown;
};

} // namespace twinspot
