#pragma once

#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/settings/BaseUiSettingView.h"

namespace twinspot {

class Container;
class LanguageElement;
class LocalisationManager;
struct ChangeLanguageSignal;
struct OpenChangeLanguageWindowSignal;

// The language chooser: one entry per language in enumeration order, the current language's entry
// chosen. A tapped entry switches the language (the localisation manager hears the same signal) and
// takes the chosen look.
class UiChangLanguageView final : public ComponentOf<UiChangLanguageView, BaseUiSettingView> {
public:
    UiChangLanguageView() = default;

    void Inject(Container& container);
    // entries in enumeration order of their languages.
    void SetEntries(const std::vector<LanguageElement*>& entries);
    // Listens for the open request and language changes; chooses the current language's entry.
    void Initialize();

    const LanguageElement* ChosenEntry() const;

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenChangeLanguageWindowSignal&);
    void OnChangeLanguage(const ChangeLanguageSignal& signal);
    void Choose(int languageIndex);

    std::vector<Ref<LanguageElement>> _entries;
    Fresh<LocalisationManager*> _localisation;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
