/*
 * Checks that a resource path given without an extension is resolved to a file by the requested
 * type, and that Resources hands out the handles of the Addressables store beneath it, with their
 * reference counts.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/log/Log.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

TEST(Resources, PathsWithoutExtensionFindTheFileForTheType) {
    test::TempFolder content;
    content.WriteFile("Localisation/English.json", R"({"start_window.play.button": "Play"})");
    content.WriteFile("Localisation/Russian.txt", "Играть");
    content.WriteFile("Config/notes", "as named");
    MainThreadQueue queue;
    Addressables store(content.Path(), queue);
    Resources resources(store);

    const AssetHandle english = resources.Load<TextAsset>("Localisation/English");
    ASSERT_NE(english->Result<TextAsset>(), nullptr);
    EXPECT_EQ(english->Address(), "Localisation/English.json");
    EXPECT_EQ(english->Result<TextAsset>()->Text(), R"({"start_window.play.button": "Play"})");
    EXPECT_EQ(resources.Load<TextAsset>("Localisation/Russian")->Result<TextAsset>()->Text(), "Играть");
    EXPECT_EQ(resources.Load<TextAsset>("Config/notes")->Result<TextAsset>()->Text(), "as named");
    // With no file that fits the type, the address comes back just as it was asked for.
    EXPECT_EQ(resources.AddressOf("Localisation/English", typeid(Sprite)), "Localisation/English")
        << "a sprite is not looked for among texts";

    EXPECT_EQ(resources.Load<TextAsset>("Localisation/English"), english) << "shares the store's handle";
    // The first load and the repeated one each hold a reference, so one Release leaves 1.
    EXPECT_EQ(store.ReferenceCount(english), 2);
    resources.Release(english);
    EXPECT_EQ(store.ReferenceCount(english), 1);

    ScopedLogCapture log;
    // A missing asset still yields a handle, so callers test HasResult and not the handle itself.
    const AssetHandle absent = resources.Load<TextAsset>("Localisation/Klingon");
    EXPECT_TRUE(absent->IsDone());
    EXPECT_FALSE(absent->HasResult());
    EXPECT_TRUE(log.Contains("'Localisation/Klingon'"));
}

} // namespace
} // namespace twinspot
