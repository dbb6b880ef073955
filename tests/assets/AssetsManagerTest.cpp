/*
 * Exercises the asset manager through its handles: sharing one per address, loading at once or
 * over frames, giving objects back, and remembering loaded addresses between runs. The last
 * argument of LoadAsset decides the timing. With true the handle is still in progress when it is
 * returned and needs frames to finish; with false the result can be read straight away. What the
 * manager reports is compared with the store's reference and live counts, so an object that is
 * kept too long shows up as well.
 */
#include <gtest/gtest.h>

#include "assets/AssetsFixture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace twinspot::test {
namespace {

class AssetsManagerTest : public AssetsFixture {};

// Requesting an address again while it loads returns the same handle, so the object is loaded once
// and the listener runs once, although two requests were made.
TEST_F(AssetsManagerTest, OneHandlePerAddressWhileItLoads) {
    WriteText("Texts/a.json", "hello");
    const auto first = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, true);
    EXPECT_EQ(first->Status(), LoadingStatus::InProgress);
    int calls = 0;
    first->AddListener([&](IAsset&) { ++calls; });
    const auto second = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(store->ReferenceCount(first->StoreHandle()), 0) << "no store handle before the load ended";
    ASSERT_TRUE(RunUntil([&] { return first->Status() == LoadingStatus::Success; }));
    EXPECT_EQ(calls, 1);
    ASSERT_NE(first->Get<TextAsset>(), nullptr);
    EXPECT_EQ(first->Get<TextAsset>()->Text(), "hello");
    EXPECT_EQ(store->ReferenceCount(first->StoreHandle()), 1) << "the shared handle holds one reference";
    // A listener added after the load is called at once.
    first->AddListener([&](IAsset&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetsManagerTest, UnloadGivesTheObjectBackAndTheNextRequestLoadsAnew) {
    WriteText("Texts/a.json", "hello");
    const auto asset = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    ASSERT_EQ(asset->Status(), LoadingStatus::Success);
    // A copy of the store's handle, kept so that its validity can still be checked after the asset
    // has let go of it.
    const AssetHandle storeHandle = asset->StoreHandle();
    manager->UnloadAsset(*asset);
    EXPECT_EQ(asset->Status(), LoadingStatus::NotStarted);
    EXPECT_EQ(asset->Get<TextAsset>(), nullptr);
    EXPECT_FALSE(storeHandle->IsValid()) << "the store let go of the object";
    EXPECT_EQ(store->LiveCount(), 0u);
    asset->Unload(); // a second unload does nothing
    const auto again = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    // The old handle stays unloaded for whoever still holds it; the address gets a new one.
    EXPECT_NE(again, asset);
    EXPECT_EQ(again->Get<TextAsset>()->Text(), "hello");
}

TEST_F(AssetsManagerTest, AnUnloadDuringTheLoadLeavesNothingBehind) {
    WriteText("Texts/a.json", "hello");
    const auto asset = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, true);
    bool called = false;
    asset->AddListener([&](IAsset&) { called = true; });
    manager->UnloadAsset(*asset);
    // Half a second of frames, enough for the abandoned load to arrive if it were still going to.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(asset->Status(), LoadingStatus::NotStarted);
    EXPECT_EQ(store->LiveCount(), 0u);
}

// Success means that the load has ended, not that an object was found. Callers have to check the
// object for null before using it.
TEST_F(AssetsManagerTest, NothingAtTheAddressStillEndsInSuccess) {
    const auto asset = manager->LoadAsset<TextAsset>("Texts/missing.json", Storage::Addressable, true);
    ASSERT_TRUE(RunUntil([&] { return asset->Status() == LoadingStatus::Success; }));
    EXPECT_EQ(asset->Get<TextAsset>(), nullptr);
    EXPECT_EQ(asset->Object(), nullptr);
}

// Asking for another type than the loaded one gives null and leaves it to the caller to notice.
TEST_F(AssetsManagerTest, TheWrongTypeReadsAsNothing) {
    WriteText("Texts/a.json", "hello");
    const auto asset = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    EXPECT_EQ(asset->Get<std::string>(), nullptr);
}

TEST_F(AssetsManagerTest, BuiltInResourcesAreNamedWithoutTheirExtension) {
    WriteText("Localisation/English.json", "{}");
    Resources resources(*store);
    // The container wants a shared pointer, but the object lives on the stack, so the deleter does
    // nothing.
    container.BindInstance<Resources>(std::shared_ptr<Resources>(&resources, [](Resources*) {}));
    // The file is Localisation/English.json; requests through Resources leave the extension out,
    // unlike addressable ones.
    const auto asset = manager->LoadAsset<TextAsset>("Localisation/English", Storage::Resources, true);
    ASSERT_TRUE(RunUntil([&] { return asset->Status() == LoadingStatus::Success; }));
    ASSERT_NE(asset->Get<TextAsset>(), nullptr);
    EXPECT_EQ(asset->Get<TextAsset>()->Text(), "{}");
    manager->UnloadAsset(*asset);
    EXPECT_EQ(store->LiveCount(), 0u) << "given back through the same store";
}

TEST_F(AssetsManagerTest, AStorageOutsideTheEnumerationIsRefused) {
    // The value 7 matches no storage, and the manager throws for it instead of falling back to one
    // of the known ones.
    EXPECT_THROW(manager->LoadAsset<TextAsset>("Texts/a.json", static_cast<Storage>(7), false), std::out_of_range);
}

TEST_F(AssetsManagerTest, LoadedAddressesAreRememberedAcrossRuns) {
    WriteText("Texts/a.json", "a");
    WriteText("Texts/b.json", "b");
    EXPECT_FALSE(manager->IsCached("Texts/a.json"));
    manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    manager->LoadAsset<TextAsset>("Texts/b.json", Storage::Addressable, false);
    // The missing file is recorded too, because its load also ends in success.
    manager->LoadAsset<TextAsset>("Texts/missing.json", Storage::Addressable, false);
    EXPECT_TRUE(manager->IsCached("Texts/a.json"));
    EXPECT_EQ(prefs->GetString(AssetsManager::CachedAssetsKey), "") << "written by the next frame, not at once";
    Frame();
    // Addresses are joined by a bar in the order they were loaded, so an address must not contain
    // that character itself.
    EXPECT_EQ(prefs->GetString(AssetsManager::CachedAssetsKey), "Texts/a.json|Texts/b.json|Texts/missing.json");

    // Saves the preferences and builds a new manager that reads them. Knowing an address is
    // separate from holding its object, which is why the live count stays at zero.
    MakeStore();
    EXPECT_TRUE(manager->IsCached("Texts/a.json")) << "the next run knows it without loading";
    EXPECT_TRUE(manager->IsCached("Texts/b.json"));
    EXPECT_FALSE(manager->IsCached("Texts/c.json"));
    EXPECT_EQ(store->LiveCount(), 0u);
}

TEST_F(AssetsManagerTest, TheCachedSetIsWrittenOnlyWhenItChanged) {
    WriteText("Texts/a.json", "a");
    manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    Frame();
    // A marker that any further write by the manager would replace. The address requested next is
    // already in the set, so the marker has to survive the frame.
    prefs->SetString(AssetsManager::CachedAssetsKey, "changed elsewhere");
    const auto again = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    Frame();
    EXPECT_EQ(prefs->GetString(AssetsManager::CachedAssetsKey), "changed elsewhere");
}

TEST_F(AssetsManagerTest, TheCachedTextGrowsInTheOrderAddressesFirstLoaded) {
    // Stored in an order that is not alphabetical, so a set that sorted its entries would fail the
    // check. MakeStore then saves the text and has a new manager read it.
    prefs->SetString(AssetsManager::CachedAssetsKey, "Texts/b.json|Texts/a.json");
    MakeStore();
    WriteText("Texts/a.json", "a");
    WriteText("Texts/c.json", "c");
    manager->LoadAsset<TextAsset>("Texts/c.json", Storage::Addressable, false);
    manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
    Frame();
    EXPECT_EQ(prefs->GetString(AssetsManager::CachedAssetsKey), "Texts/b.json|Texts/a.json|Texts/c.json")
        << "what was read stays first, a known address is not written twice";
}

// Each LoadAsset of an address is a request; ReleaseAsset gives one back and the last one unloads, so
// that a load given back by one user (the preloader) stays with another (a match about to start).
TEST_F(AssetsManagerTest, ReleasingUnloadsOnlyWhenEveryRequestIsGivenBack) {
    struct Case {
        const char* what;
        int requests;
        int releases;
        bool loaded;
    };
    WriteText("Texts/a.json", "a");
    // Requests and releases are counted per address: two requests and one release leave one
    // outstanding, so the object stays loaded, and the second release unloads it.
    for (const Case& c : {Case{"one request, given back", 1, 1, false}, Case{"two requests, one given back", 2, 1, true},
                          Case{"two requests, both given back", 2, 2, false}}) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<IAsset> asset;
        for (int i = 0; i < c.requests; ++i) {
            asset = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
        }
        for (int i = 0; i < c.releases; ++i) {
            manager->ReleaseAsset(*asset);
        }
        EXPECT_EQ(asset->Status() == LoadingStatus::Success, c.loaded);
        EXPECT_EQ(store->LiveCount(), c.loaded ? 1u : 0u);
        // While the asset is still loaded this joins its handle; after the last release the
        // manager has to make a new one.
        const auto again = manager->LoadAsset<TextAsset>("Texts/a.json", Storage::Addressable, false);
        EXPECT_EQ(again == asset, c.loaded) << "a handle unloaded is forgotten";
        // Unloads whatever the number of outstanding requests. In the second case two are still
        // open here, and the next case expects to start from none.
        manager->UnloadAsset(*again);
    }
}

} // namespace
} // namespace twinspot::test
