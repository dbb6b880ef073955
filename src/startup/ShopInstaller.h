#pragma once

namespace twinspot {

class Container;

// The purchases of the main scene: the desktop store, the purchase manager and its analytics.
namespace ShopInstaller {

void InstallBindings(Container& container);

} // namespace ShopInstaller
} // namespace twinspot
