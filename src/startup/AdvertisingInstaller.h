#pragma once

#include "platform/ads/TestAdAdapter.h"

namespace twinspot {

class Container;

// Binds the application's advertising: the test ad network with the given fill and the facade over
// it, started at once. Needs PlayerPrefs and IReachability in the container.
void InstallAdvertising(Container& container, TestAdFill fill);

} // namespace twinspot
