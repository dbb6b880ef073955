// The shops played by the real game, headless: a coin pack from the desktop store (bought, cancelled,
// declined), a booster bought with coins from the shop an empty booster opens, and the no-tries block lifted
// by an aim paid with coins bought in the coin shop it opened.
#include <filesystem>
#include <string>

#include "DumpReader.h"
#include "ShopRun.h"

namespace twinspot {
namespace {

TEST_F(MatchRun, ACoinPackFromTheTestStoreRaisesTheCoinsByItsAmountAndACancelOrAFailureGrantsNothing) {
    WriteSave(Data(), 50.0, 0.0);
    const std::string script = std::string(TO_THE_COIN_SHOP) +
                               "click Buy_coins_small\n"
                               "frames 5\n"
                               "screenshot store.png\n"
                               "click TestStoreCancelButton\n"
                               "frames 5\n"
                               "screenshot cancelled.png\n"
                               "store failure\n"
                               "click Buy_coins_small\n"
                               "click TestStoreBuyButton\n"
                               "frames 5\n"
                               "screenshot failed.png\n"
                               "store success\n"
                               "click Buy_coins_small\n"
                               "click TestStoreBuyButton\n"
                               "frames 5\n"
                               "screenshot granted.png\n"
                               "quit\n";
    const auto run = Play(script, "--level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("has failed with reason cancelled by the player"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("has failed with reason the payment was declined"), std::string::npos) << run.output;

    const auto save = SaveData();
    EXPECT_DOUBLE_EQ(Held(save, "Soft"), 50.0 + 500.0) << "one pack of 500 granted";
    ASSERT_EQ(save["PlayerResources"]["GrantedPurchases"].size(), 1u);
    const auto charges = Charges(Data());
    ASSERT_EQ(charges.size(), 1u) << "only the bought pack was charged";
    EXPECT_EQ(charges[0]["product"], "coins_small");
    EXPECT_EQ(charges[0]["purchase"], save["PlayerResources"]["GrantedPurchases"][0]) << "the charge is the grant";
    EXPECT_TRUE(charges[0]["finished"].get<bool>());

    std::vector<nlohmann::json> inapps;
    std::vector<nlohmann::json> earns;
    for (const auto& event : Events("resource_event")) {
        if (event.contains("cart")) {
            inapps.push_back(event);
        } else if (event["event"] == "earn") {
            earns.push_back(event);
        }
    }
    ASSERT_EQ(inapps.size(), 1u);
    EXPECT_EQ(inapps[0], (nlohmann::json{{"currency", "USD"}, {"amount", 0.99}, {"item_type", "Consumable"}, {"id", "coins_small"}, {"cart", "shop"}}));
    ASSERT_EQ(earns.size(), 1u);
    EXPECT_EQ(earns[0], (nlohmann::json{{"event", "earn"}, {"currency", "soft"}, {"amount", 500}, {"item_type", "coins_pack-bought"}, {"id", "coins_small"}}));
    const auto purchases = ServiceEvents(Data(), "AppsFlyer", "af_purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0], (nlohmann::json{{"af_currency", "USD"}, {"af_revenue", "0.99"}, {"af_quantity", "1"}}));
}

// With too few coins for one aim, the empty aim booster opens its shop; its pack is dearer still, so the coin
// shop opens over it; after a coin pack the shop is back and the pack is bought with coins.
TEST_F(MatchRun, AnEmptyBoosterOpensItsShopWhereAPackIsBoughtWithCoins) {
    WriteSave(Data(), 50.0, 0.0);
    const auto run = Play(std::string(TO_THE_COIN_SHOP) +
                              "click Buy_coins_small\n"
                              "click TestStoreBuyButton\n"
                              "frames 5\n"
                              "click CoinShopClose\n"
                              "frames 20\n"
                              "screenshot backinshop.png\n"
                              "click BoosterBuy_0\n"
                              "frames 5\n"
                              "screenshot bought.png\n"
                              "click BoosterShopClose\n"
                              "frames 20\n"
                              "click AimButton\n"
                              "frames 20\n"
                              "screenshot aimed.png\n"
                              "quit\n",
                          "--level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto save = SaveData();
    EXPECT_DOUBLE_EQ(Held(save, "Soft"), 50.0 + 500.0 - 162.0) << "a coin pack, then three aims for 162 coins";
    EXPECT_DOUBLE_EQ(Held(save, "Aim"), 2.0) << "three bought, one used after the shop closed";
    int spends = 0;
    for (const auto& event : Events("resource_event")) {
        spends += event == nlohmann::json{{"event", "spend"}, {"currency", "soft"}, {"amount", 162}, {"item_type", "booster-bought"}, {"id", "Name: Aim amount: 3"}, {"level", 1}};
    }
    EXPECT_EQ(spends, 1) << "the spend is reported once with its booster and amount";
}

// The third burst of misses blocks play; the aim that lifts it costs more than the player has, so the coin
// shop opens; a pack later the aim is bought and play goes on.
TEST_F(MatchRun, TheNoTriesAimPurchaseOpensTheCoinShopWhenCoinsAreShortAndPlayGoesOnAfterBuying) {
    WriteSave(Data(), 10.0, 3.0);
    std::string script = "wait 1\n";
    for (int burst = 1; burst <= 3; ++burst) {
        script += "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n";
        if (burst < 3) {
            script += "wait 7\n";
        }
    }
    script += "screenshot blocked.png\n"
              "click BuyAimNoTryButton\n"
              "frames 20\n"
              "screenshot coinshop.png\n"
              "click Buy_coins_small\n"
              "click TestStoreBuyButton\n"
              "frames 5\n"
              "click CoinShopClose\n"
              "frames 30\n"
              "screenshot back.png\n"
              "click BuyAimNoTryButton\n"
              "frames 60\n"
              "tapdiff 1\n"
              "frames 10\n"
              "quit\n";
    const auto run = Play(script, "--level 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("skipped"), std::string::npos) << "every miss and the tap after the purchase were played\n"
                                                             << run.output;
    EXPECT_FALSE(Events("diff_found").empty()) << "the tap after the purchase found a difference";
    EXPECT_DOUBLE_EQ(Held(SaveData(), "Soft"), 10.0 + 500.0 - 45.0) << "a pack bought, then the aim paid with coins";
}

// From the map: the add-energy button opens the booster overview, energy's shop from there sells energy for
// coins, its add-coins button opens the coin shop, and each window closes back to the one it came from
// (a click on a node that is not shown ends the run with exit code 2). Then the map's add-coins button
// opens the coin shop. In English and in Russian.
TEST_F(MatchRun, TheMapsButtonsOpenTheShopsWhichReturnToTheWindowTheyCameFrom) {
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "Russian" : "English");
        std::filesystem::remove_all(Data());
        WriteSave(Data(), 300.0, 3.0);
        if (russian) {
            test::WriteText(Data() / "prefs.json", R"({"ints":{"localisation":1}})");
        }
        const std::string suffix = russian ? "_ru" : "_en";
        const auto run = Play(FIRST_MAP +
                              "screenshot map" +
                              suffix + ".png\n"
                                       "click HudAddEnergyButton\n"
                                       "frames 20\n"
                                       "screenshot overview" +
                              suffix + ".png\n"
                                       "click PreOfferAdd_Energy\n"
                                       "frames 20\n"
                                       "click BoosterBuy_0\n"
                                       "frames 5\n"
                                       "screenshot energy" +
                              suffix + ".png\n"
                                       "click BoosterShopCoinsAdd\n"
                                       "frames 20\n"
                                       "screenshot bank_over_energy" +
                              suffix + ".png\n"
                                       "click CoinShopClose\n"
                                       "frames 20\n"
                                       "click BoosterShopClose\n"
                                       "frames 20\n"
                                       "screenshot overview_again" +
                              suffix + ".png\n"
                                       "click PreBoosterShopClose\n"
                                       "frames 20\n"
                                       "click HudAddCoinsButton\n"
                                       "frames 20\n"
                                       "screenshot bank" +
                              suffix + ".png\n"
                                       "click CoinShopClose\n"
                                       "frames 20\n"
                                       "quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto save = SaveData();
        EXPECT_DOUBLE_EQ(Held(save, "Soft"), 300.0 + FirstDayCoins() - 240.0) << "30 energy for 240 coins";
        EXPECT_DOUBLE_EQ(Held(save, "Energy"), 10.0 + 30.0);
        EXPECT_GT(test::DifferentPixelShare((Shots() / ("map" + suffix + ".png")).string(),
                                            (Shots() / ("bank" + suffix + ".png")).string(), 8),
                  0.5)
            << "the coin shop covers the map";
    }
}

// The coin shop shows the first two packs and three coin packs in groups of two with the more-offers
// element beside the third; that element lists all six packs and five coin packs, in groups of 2, 2 and 1.
TEST_F(MatchRun, TheCoinShopShowsItsFirstOffersThenAllOfThem) {
    WriteSave(Data(), 300.0, 3.0);
    const auto first = folder.Path() / "first.jsonl";
    const auto all = folder.Path() / "all.jsonl";
    const auto run = Play(FIRST_MAP + "click HudAddCoinsButton\nframes 20\ndump " + first.string() +
                          "\nclick ShowMoreButton\nframes 20\ndump " + all.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto count = [](const std::filesystem::path& dump, const std::string& part) {
        int found = 0;
        for (const auto& [path, node] : test::ReadDump(dump)) {
            const auto name = path.substr(path.rfind('/') + 1);
            found += name.rfind(part, 0) == 0 ? 1 : 0;
        }
        return found;
    };
    EXPECT_EQ(count(first, "ComplexOffer_"), 2);
    EXPECT_EQ(count(first, "SimpleOffer_"), 3);
    EXPECT_EQ(count(first, "Group_"), 2);
    EXPECT_EQ(count(first, "ShowMoreButton"), 1);
    EXPECT_EQ(count(all, "ComplexOffer_"), 6);
    EXPECT_EQ(count(all, "SimpleOffer_"), 5);
    EXPECT_EQ(count(all, "Group_"), 3);
    EXPECT_EQ(count(all, "ShowMoreButton"), 0);
}

} // namespace
} // namespace twinspot
