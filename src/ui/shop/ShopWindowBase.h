#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class CurrencyManager;
class IFuture;
class Image;
class LocalisationManager;
class Node;
class RemoteConfigController;
class Text;

// Base of the shop windows: the view (switched on while the window shows), the panel that scales in and
// out, the dimming backdrop, the header and description texts, and a message line for what went wrong
// or right. A shop opened from another shop hides that one and shows it again when it closes. While a shop
// window is open the match takes no taps.
class ShopWindowBase : public WindowBase {
public:
    struct Elements {
        Node* view = nullptr;
        Node* panel = nullptr;
        Image* backdrop = nullptr;
        Text* header = nullptr;
        Text* description = nullptr;
        Text* message = nullptr;
    };

    void SetElements(const Elements& elements);
    void SetTiming(float maxAlpha, float appearTime, float disappearTime);
    // Where the player's coins are shown, if anywhere.
    void SetCoinsText(Text* coins);
    void Inject(Container& container);

    void OpenWindow();
    void CloseWindow();
    void HidePrevWindow();
    // Shows the window again after a shop opened from it has closed.
    virtual void ShowPrevWindow();
    // Opens the coin shop with this window to return to.
    void PressAddCoinsButton();

    bool IsOpened() const { return _isOpened; }
    bool IsAnimating() const;
    ShopWindowBase* PreviousShopWindow() const { return _previousShopWindow; }
    // The message line's text.
    std::string Message() const;

protected:
    // The window to return to on close (a shop window, or none).
    void SetPreviousWindow(WindowBase* window);
    std::string Localise(std::string_view key) const;
    void ShowMessage(const std::string& text);
    void SetHeader(std::string_view headerKey, std::string_view descriptionKey);
    void ShowCoins();
    void OnDestroy() override;

    const RemoteConfigController* configController = nullptr;
    CurrencyManager* currencies = nullptr;
    const LocalisationManager* localisation = nullptr;

private:
    void Animate(float scale, float alpha, float time, bool closing);
    void SetIgnoreClicks(bool ignore);

    float _maxAlpha = 0.75f;
    float _appearTime = 0.2f;
    float _disappearTime = 0.15f;
    Ref<Node> _view;
    Ref<Node> _panel;
    Ref<Image> _backdrop;
    Ref<Text> _header;
    Ref<Text> _description;
    Ref<Text> _message;
    Ref<Text> _coinsText;
    Fresh<std::shared_ptr<IFuture>> _animation;
    Fresh<ShopWindowBase*> _previousShopWindow;
    Fresh<bool> _isOpened;
};

} // namespace twinspot
