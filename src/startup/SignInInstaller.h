#pragma once

namespace twinspot {

class Container;

// The Facebook, Google and Apple sign-ins of the save-progress windows and the keeping in step of the player's progress with his
// linked account: bound when the backend has its own identity provider (the embedded backend and
// twinspot-server), absent otherwise.
namespace SignInInstaller {

void Bind(Container& container);
// After the player record and the account services exist.
void Start(Container& container);

} // namespace SignInInstaller
} // namespace twinspot
