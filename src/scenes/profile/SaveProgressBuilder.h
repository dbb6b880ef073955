#pragma once

namespace twinspot {

class Container;
class Node;
class UiArt;

// The save-progress window over the canvas ("SaveProgressWindow"): the Facebook account field
// ("SignInAccountField"), the sign-in / sign-out button ("SignInFacebookButton"), the message
// ("SignInMessage"), the blocker while a sign-in runs and the close button ("SignInCloseButton"). It opens on
// OpenSaveProgressWindowSignal and is built only when the container holds the Facebook sign-in.
namespace SaveProgressBuilder {

void Build(Node& canvas, UiArt& art, Container& container);

} // namespace SaveProgressBuilder
} // namespace twinspot
