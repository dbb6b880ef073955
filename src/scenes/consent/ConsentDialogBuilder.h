#pragma once

namespace twinspot {

class Stage;
class UiArt;
class UIConsentDialog;

// The consent dialog: a canvas of its own over the loading screen (below the connection-error view),
// living as long as the application. Hidden until the consent service asks.
namespace ConsentDialogBuilder {

inline constexpr int SORTING_ORDER = 900;

UIConsentDialog* Build(Stage& stage, UiArt& art);

} // namespace ConsentDialogBuilder
} // namespace twinspot
