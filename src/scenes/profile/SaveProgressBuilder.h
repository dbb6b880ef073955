#pragma once

namespace twinspot {

class Container;
class Node;
class Scene;
class Stage;
class UiArt;

// The save-progress window over the canvas ("SaveProgressWindow"): the account field ("SignInAccountField"), the
// sign-in / sign-out buttons ("SignInFacebookButton", "SignInGoogleButton", "SignInAppleButton"), the message
// ("SignInMessage"), the blocker while a sign-in runs and the close button ("SignInCloseButton"). It opens on
// OpenSaveProgressWindowSignal and is built only when the container holds a social sign-in.
namespace SaveProgressBuilder {

void Build(Node& canvas, UiArt& art, Container& container);
// The same window on a canvas of its own over the loading screen ("LoadingSaveProgressWindow"), opened by the
// loading screen's sign-in button.
void BuildLoadingVariant(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace SaveProgressBuilder
} // namespace twinspot
