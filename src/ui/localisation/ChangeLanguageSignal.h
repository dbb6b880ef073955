#pragma once

#include "ui/localisation/Language.h"

namespace twinspot {

// The player chose a language in the language window; language is the tapped entry's language.
struct ChangeLanguageSignal {
    Language language = Language::English;
};

} // namespace twinspot
