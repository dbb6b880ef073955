/*
 * Checks the life of pooled futures: Take hands one out, completing or cancelling puts it back in
 * the queue of its exact type, and a later Take returns it reset. The pool is static and outlives
 * a test, so the fixture empties it before and after each one. The fixture also lends the pool a
 * container for the length of the test, from which new futures are injected. Identity is checked
 * by comparing pointers and by counting constructions.
 */
#include "core/futures/FuturePool.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/di/Container.h"
#include "core/futures/Future.h"

namespace twinspot {
namespace {

// A pooled future ended by hand; counts the instances ever made.
class Pooled : public Future {
public:
    // Shared with OtherPooled, whose constructor runs this one too, and carried over between
    // tests, so SetUp has to set it back to zero.
    static inline int made = 0;
    Pooled() { ++made; }

protected:
    void OnRun() override {}
    void OnComplete() override {}
};

// Derives from Pooled but has a queue of its own, because the pool goes by the exact type.
class OtherPooled final : public Pooled {};

struct Dependency {
    int value = 42;
};

// Takes a collaborator from the container when the pool makes it.
class Injected final : public Future {
public:
    // A type with this method needs a lent container when the pool makes it. Pooled has none and
    // can be made without.
    void Inject(Container& container) { dependency = container.Resolve<Dependency>(); }
    std::shared_ptr<Dependency> dependency;

protected:
    void OnRun() override {}
    void OnComplete() override {}
};

class FuturePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Idle futures left by an earlier test would change both the idle counts and the number of
        // objects made.
        FuturePool::Free();
        _futures.emplace(_container);
        Pooled::made = 0;
    }
    void TearDown() override {
        FuturePool::Free();
        _futures.reset();
    }
    Container _container;
    // Optional so that a test can end the loan early. Declared after the container, so it is also
    // destroyed before it.
    std::optional<FuturePool::ContainerScope> _futures;
};

TEST_F(FuturePoolTest, EmptyPoolMakesANewInstanceEachTake) {
    // Both futures are still held and neither has ended, so the second Take finds nothing to
    // reuse.
    auto a = FuturePool::Take<Pooled>();
    auto b = FuturePool::Take<Pooled>();
    EXPECT_NE(a, b);
    EXPECT_EQ(Pooled::made, 2);
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 0u);
}

TEST_F(FuturePoolTest, CompletedFutureComesBackResetWithAFreshReturnRegistration) {
    auto first = FuturePool::Take<Pooled>();
    Pooled* raw = first.get();
    first->Run();
    first->Complete();
    // From here the pool's reference alone keeps the object alive. The count of one at the end
    // rules out a new object that merely landed at the same address.
    first.reset();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 1u);

    auto again = FuturePool::Take<Pooled>();
    EXPECT_EQ(again.get(), raw) << "the same object comes back";
    EXPECT_FALSE(again->WasRun());
    EXPECT_FALSE(again->IsDone());
    EXPECT_FALSE(again->IsCancelled());
    EXPECT_EQ(Pooled::made, 1);

    // The fresh registration returns it again, exactly once per ending.
    again->Run();
    again->Cancel();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 1u);
    // The future has already ended, so neither call may return it again; the count stays 1 instead
    // of rising to 2 or 3.
    again->Complete();
    again->Cancel();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 1u);
}

TEST_F(FuturePoolTest, QueuesAreFirstInFirstOutPerExactType) {
    auto a = FuturePool::Take<Pooled>();
    auto b = FuturePool::Take<Pooled>();
    auto other = FuturePool::Take<OtherPooled>();
    // Ended in the opposite order to the takes: b returns first and therefore leaves first.
    b->Complete();
    a->Complete();
    other->Complete();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 2u);
    EXPECT_EQ(FuturePool::IdleCount<OtherPooled>(), 1u);
    EXPECT_EQ(FuturePool::Take<Pooled>(), b);
    EXPECT_EQ(FuturePool::Take<Pooled>(), a);
    EXPECT_EQ(FuturePool::Take<OtherPooled>(), other);
}

TEST_F(FuturePoolTest, CancelledBeforeRunningReturnsToThePool) {
    auto future = FuturePool::Take<Pooled>();
    future->Cancel();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 1u);
}

// A holder that cancels before running leaves its run listener behind; the next holder of the same
// pooled object runs it for its own work and must not call the first holder back.
TEST_F(FuturePoolTest, ARunListenerOfAHolderThatCancelledBeforeRunningIsNotCalledForTheNextHolder) {
    int firstHolderCalls = 0;
    int nextHolderCalls = 0;
    auto first = FuturePool::Take<Pooled>();
    first->AddListenerOnRun([&](IFuture&) { ++firstHolderCalls; });
    first->Cancel();
    const Pooled* raw = first.get();
    first.reset();

    auto next = FuturePool::Take<Pooled>();
    ASSERT_EQ(next.get(), raw);
    next->AddListenerOnRun([&](IFuture&) { ++nextHolderCalls; });
    next->Run();
    EXPECT_EQ(firstHolderCalls, 0);
    EXPECT_EQ(nextHolderCalls, 1);
}

TEST_F(FuturePoolTest, TakenButNeverEndedNeverReturns) {
    auto future = FuturePool::Take<Pooled>();
    future->Run();
    // The return is set off by ending the future, not by dropping it, so a running one that is let
    // go is lost to the pool.
    future.reset();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 0u);
}

TEST_F(FuturePoolTest, ReturnComesAfterFinalizeListenersRegisteredBeforeTheTake) {
    auto future = FuturePool::Take<Pooled>();
    // A value the pool would not report here, so the check also fails if the listener is never
    // called.
    std::size_t idleSeenByLaterListener = 99;
    future->AddListenerOnFinalize([&](IFuture&) { idleSeenByLaterListener = FuturePool::IdleCount<Pooled>(); });
    future->Complete();
    EXPECT_EQ(idleSeenByLaterListener, 1u) << "the pool's registration was made first, at Take";
}

TEST_F(FuturePoolTest, RetakingFromAFinalizeListenerKeepsTheNewOwnersRegistrations) {
    auto future = FuturePool::Take<Pooled>();
    std::shared_ptr<Pooled> retaken;
    // When this runs, the pool's own listener has already put the future back, so Take returns the
    // same object while its old finalize listeners are still being delivered. That delivery must
    // not wipe out the return registration of the new use. This listener must not survive either,
    // or the second completion would take the future again and leave 0 idle.
    future->AddListenerOnFinalize([&](IFuture&) { retaken = FuturePool::Take<Pooled>(); });
    future->Complete();
    ASSERT_EQ(retaken, future);
    EXPECT_FALSE(retaken->IsDone());
    retaken->Complete();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 1u) << "the second use's return registration survived";
}

TEST_F(FuturePoolTest, NewFuturesAreInjectedByTheContainer) {
    _container.BindSingle<Dependency>();
    auto future = FuturePool::Take<Injected>();
    ASSERT_NE(future->dependency, nullptr);
    EXPECT_EQ(future->dependency->value, 42);
}

TEST_F(FuturePoolTest, AScopeLendsItsContainerUntilItEndsAndTheOneLentBeforeComesBack) {
    _container.BindSingle<Dependency>();
    // A child container whose own binding gives 7, while its parent gives 42, so the value tells
    // which one did the injecting.
    Container scene(&_container);
    scene.BindInstance<Dependency>(std::make_shared<Dependency>(Dependency{7}));
    std::shared_ptr<Injected> fromScene;
    {
        FuturePool::ContainerScope lent(scene);
        fromScene = FuturePool::Take<Injected>();
    }
    ASSERT_NE(fromScene->dependency, nullptr);
    EXPECT_EQ(fromScene->dependency->value, 7) << "made while the scene's container was lent";
    // The container lent by the fixture is in force again once the inner scope has closed.
    const auto afterScene = FuturePool::Take<Injected>();
    ASSERT_NE(afterScene, fromScene) << "the first is still out, so a new one is made";
    EXPECT_EQ(afterScene->dependency->value, 42) << "the application's container injects again";
}

TEST_F(FuturePoolTest, AFutureThatNeedsInjectionCannotBeMadeWithoutAContainer) {
    // Ends the fixture's loan early; the reset in TearDown then finds an empty optional and does
    // nothing.
    _futures.reset();
    EXPECT_THROW(FuturePool::Take<Injected>(), std::logic_error);
    EXPECT_NO_THROW(FuturePool::Take<Pooled>()) << "nothing to inject, nothing needed";
}

TEST_F(FuturePoolTest, FreeDropsAllIdleFutures) {
    // The temporary pointer lives to the end of the statement, and after that the pool holds the
    // future.
    FuturePool::Take<Pooled>()->Complete();
    FuturePool::Take<OtherPooled>()->Complete();
    FuturePool::Free();
    EXPECT_EQ(FuturePool::IdleCount<Pooled>(), 0u);
    EXPECT_EQ(FuturePool::IdleCount<OtherPooled>(), 0u);
}

// Futures 0 to 4 return, then 0, 1 and 2 are taken, leaving 3 and 4. Fifteen more returns bring
// the queue to 17, and they must come out as 3, 4, then 5 to 19. All 20 stay referenced in the
// vector, so each pointer identifies one object.
TEST_F(FuturePoolTest, ManyReturnsAndTakesKeepFirstInFirstOutAcrossGrowth) {
    std::vector<std::shared_ptr<Pooled>> taken;
    for (int i = 0; i < 20; ++i) {
        taken.push_back(FuturePool::Take<Pooled>());
    }
    // Interleave so that the ring wraps before it grows.
    for (int i = 0; i < 5; ++i) {
        taken[static_cast<std::size_t>(i)]->Complete();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FuturePool::Take<Pooled>(), taken[static_cast<std::size_t>(i)]);
    }
    for (int i = 5; i < 20; ++i) {
        taken[static_cast<std::size_t>(i)]->Complete();
    }
    EXPECT_EQ(FuturePool::Take<Pooled>(), taken[3]);
    EXPECT_EQ(FuturePool::Take<Pooled>(), taken[4]);
    for (int i = 5; i < 20; ++i) {
        EXPECT_EQ(FuturePool::Take<Pooled>(), taken[static_cast<std::size_t>(i)]);
    }
}

} // namespace
} // namespace twinspot
