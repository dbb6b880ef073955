#pragma once

#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

class LocalisationManager;

// Base of the components that fill a text element from a localisation key. The component initialises
// on first need, once its engine has a scene container with a localisation manager: it finds its text element, takes the localisation manager and follows its language
// changes, whether the element is active or not. Becoming active fills the text the first time only;
// a language change, a key change or new arguments fill it again. Until then the element keeps the
// text it was made with.
class BaseLocalizationComponent : public DisposableBehaviour {
public:
    BaseLocalizationComponent() = default;

    // The key set in the scene data.
    void SetKey(std::string keyParam) { key = std::move(keyParam); }
    const std::string& Key() const { return key; }
    // Stores the key and, when the component is initialised, fills the text with it at once.
    void ChangeLocalisationKey(std::string keyParam);

    bool WasInitialized() const { return wasInitialized; }
    bool WasLocalized() const { return _wasLocalized; }

    // Stops following the language.
    void Dispose() override;

protected:
    // Finds the text element on the same node.
    virtual void GetTextComponent() = 0;
    virtual void SetTextToComponent(const std::string& str) = 0;
    // Fills the text; the base form shows the key's translation.
    virtual void Localize();

    // True once initialised; fails and changes nothing while the scene container is unknown.
    bool Initialize();
    // Fills the text when it was never filled, or when forced.
    void LocalizeIfNeeded(bool force);
    std::string Translate(const std::string& textKey) const;

    void OnEnable() override;

    std::string key;
    Fresh<std::shared_ptr<LocalisationManager>> localizationManager;
    Fresh<bool> wasInitialized;

private:
    void OnLocalisationChanged();

    Fresh<bool> _wasLocalized;
    Fresh<Connection> _localisationChanged;
};

} // namespace twinspot
