/*
 * Checks how disposal notifies its listeners: in order, once, with the disposed flag already set,
 * and with the list emptied afterwards unless a listener throws.
 */
#include "core/lifetime/DisposableObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace twinspot {
namespace {

class Probe final : public DisposableObject {};

TEST(DisposableObject, DisposeTellsListenersOnceInOrderAndReuseRevives) {
    Probe probe;
    std::vector<int> order;
    probe.OnDisposed().Add([&](IDisposableObject& o) {
                          EXPECT_TRUE(o.IsDisposed());
                          order.push_back(1);
                      })
        .Release();
    probe.OnDisposed().Add([&](IDisposableObject&) { order.push_back(2); }).Release();

    EXPECT_FALSE(probe.Reuse());
    probe.Dispose();
    probe.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    EXPECT_TRUE(probe.Reuse());
    EXPECT_FALSE(probe.IsDisposed());
    // Disposing again after Reuse finds no listeners, so order keeps just the two entries from the
    // first disposal.
    probe.Dispose();
    EXPECT_EQ(order.size(), 2u) << "listeners are not restored by Reuse";
}

TEST(DisposableObject, ThrowingListenerLeavesFlagSetAndListIntact) {
    Probe probe;
    probe.OnDisposed().Add([](IDisposableObject&) { throw std::runtime_error("listener failed"); }).Release();
    EXPECT_THROW(probe.Dispose(), std::runtime_error);
    EXPECT_TRUE(probe.IsDisposed());
    // Unlike a disposal that succeeds, one cut short by an exception keeps its listener
    // registered.
    EXPECT_EQ(probe.OnDisposed().Count(), 1u);
}

} // namespace
} // namespace twinspot
