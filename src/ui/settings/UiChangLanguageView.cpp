/*
 * Keeps the entries of the language window marked according to the language in use. A tapped entry
 * fires ChangeLanguageSignal, which reaches this view over the bus and makes Choose update the
 * entries; the view itself does not switch the language. SetEntries belongs before Initialize,
 * which marks the current one.
 */
#include "ui/settings/UiChangLanguageView.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "ui/localisation/ChangeLanguageSignal.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/settings/LanguageElement.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {

void UiChangLanguageView::Inject(Container& container) {
    BaseUiSettingView::Inject(container);
    _localisation = container.TryResolve<LocalisationManager>().get();
}

void UiChangLanguageView::SetEntries(const std::vector<LanguageElement*>& entries) {
    _entries.clear();
    for (LanguageElement* entry : entries) {
        _entries.emplace_back(entry);
    }
}

void UiChangLanguageView::Initialize() {
    // A repeated call skips subscribing but still marks the current language again.
    if (_connections.Empty() && signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe(this, &UiChangLanguageView::OnOpen));
        _connections.Add(signalBus->Subscribe(this, &UiChangLanguageView::OnChangeLanguage));
    }
    const Language current = _localisation != nullptr ? _localisation->CurrentLanguage() : Language::English;
    Choose(static_cast<int>(current));
}

// Gives the first chosen entry, or null when no live entry is chosen.
const LanguageElement* UiChangLanguageView::ChosenEntry() const {
    for (const Ref<LanguageElement>& entry : _entries) {
        if (entry && entry->IsChosen()) {
            return entry.Get();
        }
    }
    return nullptr;
}

void UiChangLanguageView::OnDestroy() {
    _connections.Clear();
    BaseUiSettingView::OnDestroy();
}

void UiChangLanguageView::OnOpen(const OpenChangeLanguageWindowSignal&) { Show(); }

void UiChangLanguageView::OnChangeLanguage(const ChangeLanguageSignal& signal) {
    Choose(static_cast<int>(signal.language));
}

// Visits each live entry, so the former choice is cleared in the same pass; if no entry has the
// language, none stays chosen.
void UiChangLanguageView::Choose(int languageIndex) {
    for (const Ref<LanguageElement>& entry : _entries) {
        if (LanguageElement* element = entry.Get()) {
            element->SetChosen(static_cast<int>(element->GetLanguage()) == languageIndex);
        }
    }
}

} // namespace twinspot
