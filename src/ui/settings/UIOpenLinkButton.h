#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace twinspot {

class Application;

// Opens its address (a web page or a mail link) in the system's browser or mail client.
class UIOpenLinkButton final : public ComponentOf<UIOpenLinkButton> {
public:
    UIOpenLinkButton() = default;

    void SetAddress(std::string address) { _address = std::move(address); }
    void SetApplication(Application* application) { _application = application; }
    const std::string& Address() const { return _address; }

    // False when there is no application or the link was refused.
    bool Open();

private:
    std::string _address;
    Application* _application = nullptr;
};

} // namespace twinspot
