/*
 * Asks a pool for players' pictures and compares the sprites by pointer. The pool gets a list of
 * built-in portraits and a function that supplies the player's own picture. Picture wraps the
 * callback interface into a plain return value, so the tests can check caching and the choice of
 * portrait in single lines.
 */
#include "ui/tournament/AvatarsPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

LeaderboardPlayer Competitor(const std::string& id, bool me = false) {
    LeaderboardPlayer player;
    player.Id = id;
    player.IsMe = me;
    return player;
}

class AvatarsPoolTest : public testing::Test {
protected:
    AvatarsPoolTest() {
        for (int i = 0; i < 4; ++i) {
            // The sprites have no texture; only their identity matters here.
            builtIn.push_back(std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, "avatar " + std::to_string(i)));
        }
    }

    std::shared_ptr<Sprite> Picture(AvatarsPool& pool, const LeaderboardPlayer& competitor) {
        std::shared_ptr<Sprite> got;
        int calls = 0;
        // The callback writes to locals by reference, so it has to run before this function
        // returns. The count proves that it did, and just once.
        pool.SetAvatarAsync(competitor, [&](std::shared_ptr<Sprite> picture) {
            got = std::move(picture);
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return got;
    }

    std::vector<std::shared_ptr<Sprite>> builtIn;
    std::shared_ptr<Sprite> own = std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, "own");
};

TEST_F(AvatarsPoolTest, ThePlayerGetsHisAvatarAndOthersABuiltInOneTheyKeep) {
    int ownAsked = 0;
    AvatarsPool pool(builtIn, [&] {
        ++ownAsked;
        return own;
    });
    EXPECT_EQ(Picture(pool, Competitor("me", true)), own);
    EXPECT_EQ(Picture(pool, Competitor("me", true)), own);
    EXPECT_EQ(ownAsked, 1) << "the pool keeps the picture it got first";

    const auto rival = Picture(pool, Competitor("rival-1"));
    ASSERT_NE(rival, nullptr);
    EXPECT_NE(rival, own);
    EXPECT_EQ(Picture(pool, Competitor("rival-1")), rival);
    // One entry for the player and one for the rival; the repeated requests added none.
    EXPECT_EQ(pool.Size(), 2u);
}

TEST_F(AvatarsPoolTest, TheSameIdPicksTheSamePortraitInEveryPoolAndIdsSpreadOverThem) {
    // An empty function will do as the source of the own picture, because no competitor here is
    // marked as the player.
    AvatarsPool first(builtIn, {});
    AvatarsPool second(builtIn, {});
    std::set<int> used;
    for (int i = 0; i < 40; ++i) {
        const std::string id = "63421C03708AC8DA" + std::to_string(i);
        const int index = first.BuiltInIndex(id);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        EXPECT_EQ(second.BuiltInIndex(id), index);
        EXPECT_EQ(Picture(first, Competitor(id)), builtIn[static_cast<std::size_t>(index)]);
        used.insert(index);
    }
    EXPECT_EQ(used.size(), 4u);
    // With no portraits there is no valid index, and -1 says so.
    EXPECT_EQ(AvatarsPool({}, {}).BuiltInIndex("x"), -1);
}

} // namespace
} // namespace twinspot
