#pragma once

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Button;
class LocalisationManager;
class Node;
class TestStore;
class Text;

// The desktop store's own purchase window: the product, its price and that no money is charged, with Buy
// and Cancel; while a payment is pending it says so and takes no answer.
class UITestStoreWindow final : public ComponentOf<UITestStoreWindow, WindowBase> {
public:
    static constexpr const char* HEADER_KEY = "test_store.header";
    static constexpr const char* NOTICE_KEY = "test_store.notice";
    static constexpr const char* PENDING_KEY = "test_store.pending";

    struct Parts {
        Node* view = nullptr;
        Text* header = nullptr;
        Text* product = nullptr;
        Text* price = nullptr;
        Text* notice = nullptr;
        Text* state = nullptr;
        Node* buttons = nullptr;
    };

    void SetParts(const Parts& parts);
    void Inject(Container& container);
    void Initialize();

    void OnBuyClick();
    void OnCancelClick();
    bool IsShown() const { return _shown; }

protected:
    void OnDestroy() override;

private:
    void OnRequestChanged();

    Ref<Node> _view;
    Ref<Text> _header;
    Ref<Text> _product;
    Ref<Text> _price;
    Ref<Text> _notice;
    Ref<Text> _state;
    Ref<Node> _buttons;
    Fresh<TestStore*> _store;
    Fresh<const LocalisationManager*> _localisation;
    Fresh<Connection> _changed;
    Fresh<bool> _shown;
};

} // namespace twinspot
