/*
 * Looks the key up, or without a manager returns it marked: "menu.play" becomes "@menu.play".
 */
#include "ui/gameplay/ScreenTexts.h"

#include "ui/localisation/LocalisationManager.h"

namespace twinspot::ScreenTexts {

std::string Localised(const LocalisationManager* manager, std::string_view key) {
    return manager != nullptr ? manager->GetLocalization(key) : "@" + std::string(key);
}

} // namespace twinspot::ScreenTexts
