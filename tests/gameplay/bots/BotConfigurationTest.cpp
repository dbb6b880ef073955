/*
 * Tests how a bot's chance is calculated and which source supplies each parameter: the model's
 * stored values, the developer cache kept in PlayerPrefs, or the remote record in a static of
 * RemoteConfigController. Each test fills some of these sources and then reads the result back
 * through the model. The static record is shared by the whole process, so the fixture clears it
 * around every test.
 */
#include "gameplay/bots/BotConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <stdexcept>

#include "configs/RemoteConfigController.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {
namespace {

class BotConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record outlives a test, and a leftover one would override the coefficients that the
        // next test expects.
        RemoteConfigController::BotRemoteConfig.reset();
        // The process id and the test name together keep the folders apart when several test
        // processes run at once.
        _folder = std::filesystem::temp_directory_path() /
                  ("twinspot-bots-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        prefs = std::make_unique<PlayerPrefs>(_folder);
    }
    void TearDown() override {
        RemoteConfigController::BotRemoteConfig.reset();
        // The store goes before its folder, so no PlayerPrefs object is left pointing at a deleted
        // directory.
        prefs.reset();
        std::filesystem::remove_all(_folder);
    }

    std::unique_ptr<PlayerPrefs> prefs;

private:
    std::filesystem::path _folder;
};

TEST_F(BotConfigurationTest, FreshRoundStartFindsNothing) {
    BotConfiguration model(prefs.get());
    model.SetDifficulty(BotDifficulty::Normal, 1.0f);
    float pure = 0.0f;
    BotLogInfo info;
    // Just started, nothing found by anyone, one second since the last find in a 300-second round.
    const float chance = model.CalculateChance(0.0f, 300.0f, 0, 0, 10, 1.0f, BotDifficulty::Normal, pure, &info);
    // The five terms checked below add up to 0 - 1 + 1 + 0.25 - 1 = -0.75. Divided by the power
    // sum of 5 and multiplied by the coefficient 1, that gives -0.15. A chance may therefore be
    // negative while limits are off.
    EXPECT_NEAR(chance, -0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(pure, chance);
    EXPECT_FLOAT_EQ(info.rT, 0.0f);
    EXPECT_FLOAT_EQ(info.pM, -1.0f);
    EXPECT_FLOAT_EQ(info.bM, 1.0f);
    EXPECT_FLOAT_EQ(info.dBp, 0.25f);
    EXPECT_FLOAT_EQ(info.pMt, -1.0f);
    EXPECT_FLOAT_EQ(info.pwrs, 5.0f);
}

TEST_F(BotConfigurationTest, CurvesAtTheirInterestingPoints) {
    struct Case {
        // The curves are held by reference to their common interface, so the curve objects must
        // outlive the table.
        const IMathFunction& curve;
        float x;
        float expected;
    };
    const RoundTimeFunction round;
    const PlayerMatchesFunction player;
    const BotMatchesFunction bot;
    const DifferenceWithPlayerFunction lead;
    const LastMatchWasFoundFunction since;
    // The round curve stays near zero for long: at 0.5 it gives 0.5 to the tenth power. The player
    // and bot curves mirror each other with opposite signs, -0.04 against 0.04.
    const Case cases[] = {
        {round, 0.5f, 0.0009765625f},
        {round, 1.0f, 1.0f},
        {player, 0.0f, -1.0f},
        {player, 0.5f, -0.04f},
        {bot, 0.0f, 1.0f},
        {bot, 0.5f, 0.04f},
        {lead, -3.0f, 1.0f},
        {lead, 1.0f, 0.0625f},
        {since, 0.0f, -1.0f},
        {since, 0.5f, -0.2f},
        {since, 10.0f, -0.01f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.x), c.expected, 1e-6f) << "x = " << c.x;
    }
}

TEST_F(BotConfigurationTest, LastDifferencePenaltyAndLimits) {
    BotConfiguration model(prefs.get());
    model.SetDifficulty(BotDifficulty::Hard, 2.0f);
    model.StoredParameters().LastDiffPenalty = 0.3f;
    float pure = 0.0f;
    const float withoutPenalty = model.CalculateChance(150, 300, 5, 5, 10, 20, BotDifficulty::Hard, pure);
    // Only the third argument differs from the call above, 9 of 10 instead of 5. The check asks
    // for a lower chance, not for a drop of exactly 0.3, since the count may also move the curves.
    const float withPenalty = model.CalculateChance(150, 300, 9, 5, 10, 20, BotDifficulty::Hard, pure);
    EXPECT_FLOAT_EQ(pure, withPenalty);
    EXPECT_LT(withPenalty, withoutPenalty);

    // Limits: min 0.1, max 0.9, checked through the default coefficient that scales a known mean.
    model.StoredParameters().UseLimits = true;
    model.StoredParameters().MinChanceLimit = 0.1f;
    model.StoredParameters().MaxChanceLimit = 0.9f;
    model.StoredParameters().LastDiffPenalty = 0.0f;
    float mean = 0.0f;
    model.SetDefaultCoefficient(1.0f);
    // The probe has no preferences and a coefficient of 1, so its pure value is the bare mean of
    // the curves for these arguments. Easy is listed in neither model, which makes the default
    // coefficient apply in both.
    BotConfiguration probe(nullptr);
    probe.SetDefaultCoefficient(1.0f);
    probe.CalculateChance(150, 300, 5, 5, 10, 20, BotDifficulty::Easy, mean);
    // The mean is a divisor below, and it must be positive for the scaled targets to come out
    // right.
    ASSERT_GT(mean, 0.0f);
    struct Case {
        float pureTarget;
        float expected;
    };
    // A pure value under the minimum gives 0, and one at the maximum gives 1. The value 0.5 is the
    // middle of 0.1 to 0.9 and stays 0.5.
    for (const Case c : {Case{0.05f, 0.0f}, Case{0.9f, 1.0f}, Case{0.5f, 0.5f}}) {
        // The mean cancels out: mean * (target / mean) is the target, so each case hits its pure
        // value whatever the curves return.
        model.SetDefaultCoefficient(c.pureTarget / mean);
        const float chance = model.CalculateChance(150, 300, 5, 5, 10, 20, BotDifficulty::Easy, pure);
        // The pure value is reported before the limits are applied, so 0.05 is still visible
        // although the chance becomes 0.
        EXPECT_NEAR(pure, c.pureTarget, 1e-5f);
        EXPECT_NEAR(chance, c.expected, 1e-5f) << "pure " << c.pureTarget;
    }
}

TEST_F(BotConfigurationTest, DeveloperCacheWinsScalarsRemoteWinsCoefficients) {
    BotConfiguration model(prefs.get());
    model.SetDifficulty(BotDifficulty::Normal, 0.5f);
    EXPECT_FALSE(model.Parameters().UseLimits);
    EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(BotDifficulty::Normal), 0.5f);

    BotRemoteConfig remote;
    remote.UseLimits = false;
    remote.NormalCoefficient = 0.8f;
    remote.RoundTimeCurvePower = 4.0f;
    // The model was built before this assignment, so the checks below also show that the record is
    // looked up on each call and not copied at construction.
    RemoteConfigController::BotRemoteConfig = remote;
    EXPECT_FLOAT_EQ(model.Parameters().RoundTimeCurvePower, 4.0f);
    EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(BotDifficulty::Normal), 0.8f);

    prefs->SetInt("Bot.CacheActivated", 1);
    prefs->SetInt("UseLimits", 1);
    // This cached 0.1 competes with the remote 0.8 for the same coefficient and has to lose.
    prefs->SetFloat("NormalDifficultKey", 0.1f);
    EXPECT_TRUE(model.UseCache());
    EXPECT_TRUE(model.Parameters().UseLimits) << "the developer cache is asked first for scalar values";
    // An active cache hides the remote 4.0 even where it has no entry; there is no fallback for
    // single keys.
    EXPECT_FLOAT_EQ(model.Parameters().RoundTimeCurvePower, 0.0f) << "a missing cache key reads 0";
    EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(BotDifficulty::Normal), 0.8f)
        << "the remote configuration is the last possible provider for coefficients";
    // A difficulty the asset does not list uses the default coefficient, whatever the providers say.
    EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(BotDifficulty::SuperHard), 0.0f);
    // A value outside the enumeration throws, unlike a valid but unlisted difficulty, which gets
    // the default.
    EXPECT_THROW(model.GetDifficultyCoefficient(static_cast<BotDifficulty>(7)), std::out_of_range);
}

TEST_F(BotConfigurationTest, ResetWritesTheCacheAndCacheReadsItBack) {
    std::string error;
    auto model = BotConfiguration::FromJson(R"({"useLimits": true, "minChanceLimit": 0.05, "lastDiffPenalty": 0.2,
        "difficulties": [{"difficulty": 0, "coefficient": 0.2}, {"difficulty": 1, "coefficient": 0.4},
                         {"difficulty": 2, "coefficient": 0.6}, {"difficulty": 3, "coefficient": 0.8},
                         {"difficulty": 4, "coefficient": 1.0}]})",
                                            prefs.get(), error);
    ASSERT_TRUE(model) << error;
    model->Reset();
    EXPECT_EQ(prefs->GetInt("UseLimits"), 1);
    EXPECT_FLOAT_EQ(prefs->GetFloat("LastMatchPenalty"), 0.2f);
    EXPECT_FLOAT_EQ(prefs->GetFloat("HardDifficultKey"), 0.8f);
    // The JSON leaves this power out, so Reset() writes the parameter's default of 1.
    EXPECT_FLOAT_EQ(prefs->GetFloat("RoundTimeCurvePower"), 1.0f);

    prefs->SetFloat("HardDifficultKey", 0.9f);
    model->SetUseCache(true);
    // Cache() takes the edited 0.9 into the model's own data. The check after the cache is
    // switched off proves it, because with no remote record only the stored coefficients are left
    // to answer.
    model->Cache();
    model->SetUseCache(false);
    EXPECT_FLOAT_EQ(model->GetDifficultyCoefficient(BotDifficulty::Hard), 0.9f);

    // Bad input, such as difficulty 9 or a text where a boolean belongs, gives an empty result
    // instead of a partly filled model.
    EXPECT_FALSE(BotConfiguration::FromJson(R"({"difficulties": [{"difficulty": 9, "coefficient": 1}]})",
                                            prefs.get(), error));
    EXPECT_FALSE(BotConfiguration::FromJson(R"({"useLimits": "yes"})", prefs.get(), error));
}

// Each value of the developer cache, the asset and the remote record reaches its own parameter: every key
// carries a value of its own, so a key wired to another parameter shows.
BotParameters DistinctParameters() {
    BotParameters p;
    p.UseLimits = true;
    // From here the numbers follow the order of CACHE_NUMBER_KEYS: entry i holds i + 0.25, from
    // 0.25 at index 0 to 8.25 at index 8. Quarters are exact in a float, so comparing whole
    // records with == is reliable.
    p.MinChanceLimit = 0.25f;
    p.MaxChanceLimit = 1.25f;
    p.RoundTimeCurvePower = 2.25f;
    p.PlayerMatchCurvePower = 3.25f;
    p.BotMatchCurvePower = 4.25f;
    p.PrevMatchCurvePower = 5.25f;
    p.DiffWithPlayerCurvePower = 6.25f;
    p.MaxTimeBetweenMatches = 7.25f;
    p.LastDiffPenalty = 8.25f;
    return p;
}

// The order is part of the test: moving a key here without changing DistinctParameters() breaks
// the pairing. The last key, LastMatchPenalty, belongs to the field LastDiffPenalty.
const char* const CACHE_NUMBER_KEYS[] = {"MinChanceLimit", "MaxChanceLimit", "RoundTimeCurvePower",
                                         "PlayerMatchCurvePower", "BotMatchCurvePower", "PrevMatchCurvePower",
                                         "DiffWithPlayerCurvePower", "MaxTimeBetweenMatches", "LastMatchPenalty"};
// The index is the numeric value of the difficulty, from SuperEasy at 0 to SuperHard at 4.
const char* const CACHE_COEFFICIENT_KEYS[] = {"SuperEasyDifficultKey", "EasyDifficultKey", "NormalDifficultKey",
                                              "HardDifficultKey", "SuperHardDifficultKey"};

TEST_F(BotConfigurationTest, EveryKeyReachesItsOwnParameter) {
    // The developer cache, read.
    prefs->SetInt("Bot.CacheActivated", 1);
    prefs->SetInt("UseLimits", 1);
    for (std::size_t i = 0; i < std::size(CACHE_NUMBER_KEYS); ++i) {
        prefs->SetFloat(CACHE_NUMBER_KEYS[i], static_cast<float>(i) + 0.25f);
    }
    for (std::size_t i = 0; i < std::size(CACHE_COEFFICIENT_KEYS); ++i) {
        prefs->SetFloat(CACHE_COEFFICIENT_KEYS[i], static_cast<float>(i) + 0.5f);
    }
    BotConfiguration model(prefs.get());
    for (int d = 0; d < BOT_DIFFICULTY_COUNT; ++d) {
        // Every difficulty has to be listed, since an unlisted one takes the default and no
        // provider is asked. The 0 differs from all cached values, 0.5 to 4.5, so a stored
        // coefficient cannot pass for a cached one.
        model.SetDifficulty(static_cast<BotDifficulty>(d), 0.0f);
    }
    EXPECT_TRUE(model.Parameters() == DistinctParameters());
    for (int d = 0; d < BOT_DIFFICULTY_COUNT; ++d) {
        EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(static_cast<BotDifficulty>(d)), static_cast<float>(d) + 0.5f)
            << "difficulty " << d;
    }

    // The remote record, read (it wins for the coefficients only).
    BotRemoteConfig remote;
    // The cast assigns only the base part of the record; the coefficients belong to the derived
    // type and are set one by one.
    static_cast<BotParameters&>(remote) = DistinctParameters();
    remote.SuperEasyCoefficient = 10.0f;
    remote.EasyCoefficient = 11.0f;
    remote.NormalCoefficient = 12.0f;
    remote.HardCoefficient = 13.0f;
    remote.SuperHardCoefficient = 14.0f;
    RemoteConfigController::BotRemoteConfig = remote;
    // With the cache still on, it would answer for the parameters first, and its equal numbers
    // would hide the remote ones.
    prefs->SetInt("Bot.CacheActivated", 0);
    EXPECT_TRUE(model.Parameters() == DistinctParameters());
    for (int d = 0; d < BOT_DIFFICULTY_COUNT; ++d) {
        EXPECT_FLOAT_EQ(model.GetDifficultyCoefficient(static_cast<BotDifficulty>(d)), 10.0f + static_cast<float>(d))
            << "difficulty " << d;
    }
    RemoteConfigController::BotRemoteConfig.reset();

    // The asset, read, then written into the developer cache.
    std::string error;
    auto asset = BotConfiguration::FromJson(R"({"useLimits": true, "minChanceLimit": 0.25, "maxChanceLimit": 1.25,
        "roundTimeCurvePower": 2.25, "playerMatchCurvePower": 3.25, "botMatchCurvePower": 4.25,
        "prevMatchCurvePower": 5.25, "diffWithPlayerCurvePower": 6.25, "maxTimeBetweenMatches": 7.25,
        "lastDiffPenalty": 8.25, "difficulties": [{"difficulty": 0, "coefficient": 0.5}, {"difficulty": 1,
        "coefficient": 1.5}, {"difficulty": 2, "coefficient": 2.5}, {"difficulty": 3, "coefficient": 3.5},
        {"difficulty": 4, "coefficient": 4.5}]})",
                                            prefs.get(), error);
    ASSERT_TRUE(asset) << error;
    EXPECT_TRUE(asset->StoredParameters() == DistinctParameters());
    // The first part left the same numbers under these keys, so without this wipe the checks would
    // pass even if Reset() wrote nothing.
    prefs->DeleteAll();
    asset->Reset();
    EXPECT_EQ(prefs->GetInt("UseLimits"), 1);
    for (std::size_t i = 0; i < std::size(CACHE_NUMBER_KEYS); ++i) {
        EXPECT_FLOAT_EQ(prefs->GetFloat(CACHE_NUMBER_KEYS[i]), static_cast<float>(i) + 0.25f) << CACHE_NUMBER_KEYS[i];
    }
    for (std::size_t i = 0; i < std::size(CACHE_COEFFICIENT_KEYS); ++i) {
        EXPECT_FLOAT_EQ(prefs->GetFloat(CACHE_COEFFICIENT_KEYS[i]), static_cast<float>(i) + 0.5f)
            << CACHE_COEFFICIENT_KEYS[i];
    }
}

} // namespace
} // namespace twinspot
