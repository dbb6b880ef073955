/*
 * Checks how a Container binds types, makes objects on request, shares or repeats them, and lets
 * them go. The small types here are the probes: Greeter sits behind two interfaces, Audience pulls
 * in a Greeter while it is being made, and SelfLoop asks for itself. Order of disposal is read
 * from a log reached through g_disposals, which a test must point at its own vector before
 * disposing and reset afterwards. Order of destruction is read from the Released types, which
 * write to a vector they hold by reference.
 */
#include "core/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lifetime/DisposableObject.h"

namespace twinspot {
namespace {

// Null except while a test wants the log, so containers in the other tests can dispose their
// objects without recording anything.
std::vector<std::string>* g_disposals = nullptr;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class IShouter {
public:
    virtual ~IShouter() = default;
    virtual std::string Shout() const = 0;
};

class Greeter final : public IGreeter, public IShouter, public DisposableObject {
public:
    std::string Greet() const override { return "hello"; }
    std::string Shout() const override { return "HELLO"; }
    void Dispose() override {
        // The check comes before the base call, after which IsDisposed() is true. A second Dispose
        // on the same object therefore adds no second entry.
        if (!IsDisposed() && g_disposals) {
            g_disposals->push_back("Greeter");
        }
        DisposableObject::Dispose();
    }
};

class Audience final : public DisposableObject {
public:
    // The tests don't call this themselves; the container does while it makes an Audience. The
    // Greeter is thus finished before the Audience is, which the disposal order below depends on.
    void Inject(Container& c) { greeter = c.Resolve<IGreeter>(); }
    void Dispose() override {
        if (!IsDisposed() && g_disposals) {
            g_disposals->push_back("Audience");
        }
        DisposableObject::Dispose();
    }
    std::shared_ptr<IGreeter> greeter;
};

class Unbound {};

// Resolving itself from its own constructor would recurse without end if the container did not
// notice the type is already being made.
struct SelfLoop {
    explicit SelfLoop(Container& c) { c.Resolve<SelfLoop>(); }
};

TEST(Container, SingleIsSharedAcrossItsInterfacesAndInjected) {
    Container c;
    c.BindSingle<Greeter, IGreeter, IShouter>();
    c.BindSingle<Audience>();
    auto audience = c.Resolve<Audience>();
    ASSERT_TRUE(audience->greeter);
    EXPECT_EQ(audience->greeter->Greet(), "hello");
    EXPECT_EQ(c.Resolve<IShouter>()->Shout(), "HELLO");
    // Cast back to Greeter first, so that two pointers of the same type are compared; the IGreeter
    // part of the object need not share the address of the whole.
    EXPECT_EQ(dynamic_cast<Greeter*>(c.Resolve<IGreeter>().get()), c.Resolve<Greeter>().get());
    EXPECT_EQ(c.Resolve<Audience>(), audience);
}

TEST(Container, InterfacesOnlyTransientsAndParentLookup) {
    Container app;
    app.BindInterfacesTo<Greeter, IGreeter>();
    EXPECT_FALSE(app.HasBinding<Greeter>());
    Container scene(&app);
    int made = 0;
    scene.BindTransient<Audience>([&made](Container&) {
        ++made;
        return std::make_shared<Audience>();
    });
    auto first = scene.Resolve<Audience>();
    auto second = scene.Resolve<Audience>();
    EXPECT_NE(first, second);
    EXPECT_EQ(made, 2);
    // The factory leaves greeter unset, so a filled one also shows that objects from a factory are
    // injected.
    EXPECT_EQ(first->greeter, app.Resolve<IGreeter>()) << "the scene resolves through its parent";
}

// Made only from settings the container does not have: it needs a factory.
class Tuned final : public IGreeter {
public:
    explicit Tuned(std::string word) : _word(std::move(word)) {}
    std::string Greet() const override { return _word; }

private:
    std::string _word;
};

TEST(Container, FactoriesMakeSinglesOfTypesWithoutADefaultConstructor) {
    Container c;
    int made = 0;
    c.BindSingle<Tuned, IGreeter>([&made](Container&) {
        ++made;
        return std::make_shared<Tuned>("hi");
    });
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "hi");
    // Two types, one object: the three resolves up to here run the factory once.
    EXPECT_EQ(c.Resolve<Tuned>(), c.Resolve<IGreeter>());
    EXPECT_EQ(made, 1);

    Container empty;
    empty.BindSingle<Tuned>(Container::Factory<Tuned>{});
    EXPECT_THROW(empty.Resolve<Tuned>(), ResolveError) << "an empty factory is an error when resolved, not a crash";
}

TEST(Container, UnboundTypeAndSelfDependencyAreClearErrors) {
    Container c;
    EXPECT_EQ(c.TryResolve<Unbound>(), nullptr);
    try {
        c.Resolve<Unbound>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        // This is how GCC and Clang spell an unnamed namespace in a readable type name; MSVC
        // spells it differently. Moving or renaming Unbound means changing this text.
        EXPECT_NE(std::string(e.what()).find("twinspot::(anonymous namespace)::Unbound"), std::string::npos)
            << e.what();
    }
    c.BindSingle<SelfLoop>();
    EXPECT_THROW(c.Resolve<SelfLoop>(), ResolveError);
}

TEST(Container, DisposesMadeSinglesNewestFirst) {
    std::vector<std::string> disposals;
    g_disposals = &disposals;
    {
        // The inner scope makes the container's destructor run while g_disposals still points at
        // the log.
        Container c;
        c.BindSingle<Greeter, IGreeter>();
        c.BindSingle<Audience>();
        c.Resolve<Audience>(); // makes Greeter first (through Inject), then finishes Audience
        // Holding the old Greeter keeps it readable after Dispose and keeps its address from being
        // reused, so the inequality below means something.
        auto kept = c.Resolve<Greeter>();
        c.Dispose();
        EXPECT_TRUE(kept->IsDisposed());
        EXPECT_EQ(disposals, (std::vector<std::string>{"Audience", "Greeter"}));
        EXPECT_NE(c.Resolve<Greeter>(), kept) << "a resolve after Dispose makes a new instance";
    }
    // Two entries came from Dispose. Only Greeter was resolved again, so the destructor adds one
    // more.
    EXPECT_EQ(disposals.size(), 3u) << "the destructor disposes what was made again";
    g_disposals = nullptr;
}

// Each N gives a distinct type and so a binding of its own, and the destructor records which one
// went.
template <int N>
struct Released {
    explicit Released(std::vector<int>& log) : releases(log) {}
    ~Released() { releases.push_back(N); }
    std::vector<int>& releases;
};

TEST(Container, TheDestructorReleasesBoundInstancesNewestFirst) {
    // Enough types that the order of the binding table would show through.
    std::vector<int> releases;
    {
        Container c;
        // The test keeps no pointer of its own, so the instance dies when the container drops it.
        c.BindInstance<Released<0>>(std::make_shared<Released<0>>(releases));
        c.BindInstance<Released<1>>(std::make_shared<Released<1>>(releases));
        c.BindInstance<Released<2>>(std::make_shared<Released<2>>(releases));
        c.BindInstance<Released<3>>(std::make_shared<Released<3>>(releases));
        c.BindInstance<Released<4>>(std::make_shared<Released<4>>(releases));
        c.BindInstance<Released<5>>(std::make_shared<Released<5>>(releases));
        c.BindInstance<Released<6>>(std::make_shared<Released<6>>(releases));
        c.BindInstance<Released<7>>(std::make_shared<Released<7>>(releases));
        // A rebinding keeps the place of the type's first binding.
        c.BindInstance<Released<2>>(std::make_shared<Released<2>>(releases));
        EXPECT_EQ(releases, (std::vector<int>{2})) << "the replaced instance goes at once";
        // Drops the entry of the replaced instance, leaving the list below to the destructor
        // alone.
        releases.clear();
    }
    EXPECT_EQ(releases, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
}

} // namespace
} // namespace twinspot
