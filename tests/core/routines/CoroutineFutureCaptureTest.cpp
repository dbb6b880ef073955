#include "core/routines/CoroutineFuture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace twinspot {
namespace {

// A routine made from a lambda reads the lambda's captures through the stored function, so the
// function must outlive every step of the routine, even one that ends its own future.
TEST(CoroutineFutureCapture, RoutineEndingItsOwnFutureStillReadsItsCaptures) {
    std::shared_ptr<IFuture> self;
    int seen = 0;
    auto future = std::make_shared<CoroutineFuture<>>(
        [&self, &seen, captured = std::string("a capture long enough to live on the heap")]() -> Routine {
            self->Cancel();
            seen = static_cast<int>(captured.size());
            co_return;
        });
    self = future;
    future->Run();
    EXPECT_TRUE(future->IsCancelled());
    EXPECT_EQ(seen, 41);
}

} // namespace
} // namespace twinspot
