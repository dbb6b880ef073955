/*
 * Sends events through the static Analytic calls and reads back the JSON lines they leave in a
 * temporary file. Two services write to that one file under different names, so a line shows which
 * service got an event, and the number of lines shows how many did. Services and consent hold only
 * while a scope lends them, which is why the fixture lends first, grants consent second and ends
 * the scope before deleting the file.
 */
#include "services/analytics/Analytic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesAnalytics.h"

namespace twinspot {
namespace {

class AnalyticTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("twinspot-analytics-" + std::to_string(::getpid()) + ".jsonl");
        // Lines are counted from the start of the file, so a leftover from an earlier process with
        // the same id would upset the counts.
        std::filesystem::remove(path);
        file = std::make_unique<JsonLinesAnalyticsFile>(path);
        metrica = std::make_unique<JsonLinesAnalyticsService>(*file, "AppMetrica");
        firebase = std::make_unique<JsonLinesAnalyticsService>(*file, "Firebase");
        services = {metrica.get(), firebase.get()};
        lent.emplace(services);
        Analytic::GrantDataPrivacyConsent();
    }
    void TearDown() override {
        lent.reset();
        std::filesystem::remove(path);
    }

    // Flushes first, since written events may still be in the buffer. The ordered JSON type keeps
    // the keys as they stand in the file, where the plain one would sort them and hide a wrong
    // order.
    std::vector<nlohmann::ordered_json> Lines() {
        file->Flush();
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    std::filesystem::path path;
    std::unique_ptr<JsonLinesAnalyticsFile> file;
    std::unique_ptr<JsonLinesAnalyticsService> metrica;
    std::unique_ptr<JsonLinesAnalyticsService> firebase;
    Analytic::Services services;
    std::optional<Analytic::Scope> lent;
};

TEST_F(AnalyticTest, EventsKeepTheirParameterOrderAndTypes) {
    Analytic::DiffFound(3, "Diff_12", 4, 1, 7.0);
    Analytic::NewInapp("EUR", 499, "Consumable", "coins_1", "shop");
    const auto lines = Lines();
    // Two events give two lines although two services are lent, so each of these went to one
    // service only.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"service":"AppMetrica","event":"diff_found","params":{"level_num":3,"picture_id":"Diff_12","diffNum":4,"order":1,"duration":7.0}})");
    EXPECT_EQ(lines[1]["params"]["currency"], "EUR");
    // The price is passed in hundredths, so 499 is reported as 4.99.
    EXPECT_DOUBLE_EQ(lines[1]["params"]["amount"].get<double>(), 4.99);
}

TEST_F(AnalyticTest, PlainEventsReachBothServicesAndNothingWithoutConsent) {
    Analytic::Send("tutorial_done");
    Analytic::RevokeDataPrivacyConsent();
    Analytic::Send("hidden");
    Analytic::CurrencyEarn(100, "level-completed", "6");
    const auto lines = Lines();
    // Both lines come from "tutorial_done", one for each service. The two calls made after consent
    // was revoked add nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "AppMetrica");
    EXPECT_EQ(lines[1]["service"], "Firebase");
    EXPECT_TRUE(lines[1]["params"].empty());
}

// Each composition lends its own services and consent: a nested one reports to its own services only, and
// when it ends the earlier one reports again with its consent as it was; with nothing lent, nothing goes.
TEST_F(AnalyticTest, LentServicesAndConsentBelongToTheirScope) {
    // This service writes to the fixture's file too, so the inner and outer events can be checked
    // in one sequence.
    JsonLinesAnalyticsService other(*file, "Other");
    {
        Analytic::Services inner{&other, nullptr};
        const Analytic::Scope scope(inner);
        EXPECT_FALSE(Analytic::Consent()) << "consent is the composition's own";
        Analytic::Send("unconsented", {});
        Analytic::GrantDataPrivacyConsent();
        Analytic::Send("inner", {});
    }
    EXPECT_TRUE(Analytic::Consent());
    // An event sent with a parameter list, even an empty one, goes to the first service only, so
    // "outer" adds one line and not two.
    Analytic::Send("outer", {});
    lent.reset();
    Analytic::GrantDataPrivacyConsent();
    EXPECT_FALSE(Analytic::Consent());
    Analytic::Send("nowhere", {});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "Other");
    EXPECT_EQ(lines[0]["event"], "inner");
    EXPECT_EQ(lines[1]["service"], "AppMetrica");
    EXPECT_EQ(lines[1]["event"], "outer");
}

TEST_F(AnalyticTest, LevelParametersAndBrokenTexts) {
    // Levels are counted from zero inside the game and from one in reports: index 6 becomes 7,
    // padded to four digits in the name.
    EXPECT_EQ(Analytic::LevelName(6), "0007_name");
    auto params = Analytic::LevelParameters("level_number", 6, 1, 1);
    // The byte 0xFF can't occur in valid UTF-8, and the JSON library's default dump throws on it.
    // The expected text has the three bytes of the replacement character U+FFFD in its place.
    params.push_back({"note", std::string("bad \xff byte")});
    Analytic::Send("level_start", params);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["level_number"], 7);
    EXPECT_EQ(lines[0]["params"]["level_type"], "normal");
    EXPECT_EQ(lines[0]["params"]["note"], "bad \xEF\xBF\xBD byte") << "invalid UTF-8 is replaced, the line kept";
}

} // namespace
} // namespace twinspot
