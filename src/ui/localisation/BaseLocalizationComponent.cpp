/*
 * Fills a text from its key as soon as a localisation manager can be found. Each entry point goes
 * through Initialize, which simply fails until then and is tried again at the next call. The
 * virtual Localize does the writing, and _wasLocalized keeps OnEnable from repeating it.
 */
#include "ui/localisation/BaseLocalizationComponent.h"

#include "core/di/Container.h"
#include "engine/frame/EngineContext.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot {

void BaseLocalizationComponent::ChangeLocalisationKey(std::string keyParam) {
    key = std::move(keyParam);
    // Before initialisation only the key is stored; the first successful OnEnable uses it.
    if (wasInitialized && Initialize()) {
        Localize();
        _wasLocalized = true;
    }
}

void BaseLocalizationComponent::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _localisationChanged.Disconnect();
    DisposableBehaviour::Dispose();
}

void BaseLocalizationComponent::Localize() { SetTextToComponent(Translate(key)); }

bool BaseLocalizationComponent::Initialize() {
    if (wasInitialized) {
        return true;
    }
    Container* container = Engine().SceneContainer();
    if (container == nullptr) {
        return false;
    }
    auto manager = container->TryResolve<LocalisationManager>();
    if (!manager) {
        return false;
    }
    GetTextComponent();
    localizationManager = std::move(manager);
    _localisationChanged =
        localizationManager->LocalisationChanged.Add(this, &BaseLocalizationComponent::OnLocalisationChanged);
    // Set last, so an early return above leaves the component free to try again.
    wasInitialized = true;
    return true;
}

void BaseLocalizationComponent::LocalizeIfNeeded(bool force) {
    if (Initialize() && (!_wasLocalized || force)) {
        Localize();
        _wasLocalized = true;
    }
}

std::string BaseLocalizationComponent::Translate(const std::string& textKey) const {
    // Without a manager the key itself comes back marked: "menu.play" becomes "@menu.play".
    return localizationManager ? localizationManager->GetLocalization(textKey) : "@" + textKey;
}

void BaseLocalizationComponent::OnEnable() { LocalizeIfNeeded(false); }

void BaseLocalizationComponent::OnLocalisationChanged() {
    if (Initialize()) {
        Localize();
        _wasLocalized = true;
    }
}

} // namespace twinspot
