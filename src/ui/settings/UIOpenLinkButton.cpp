/*
 * Passes the stored address to the application and reports whether it was opened.
 */
#include "ui/settings/UIOpenLinkButton.h"

#include "engine/app/Application.h"

namespace twinspot {

bool UIOpenLinkButton::Open() { return _application != nullptr && _application->OpenUrl(_address); }

} // namespace twinspot
