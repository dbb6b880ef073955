#include "services/analytics/Analytic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesAnalytics.h"

namespace twinspot {
namespace {

class AnalyticTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("twinspot-analytics-" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(path);
        file = std::make_unique<JsonLinesAnalyticsFile>(path);
        metrica = std::make_unique<JsonLinesAnalyticsService>(*file, "AppMetrica");
        firebase = std::make_unique<JsonLinesAnalyticsService>(*file, "Firebase");
        Analytic::SetServices(metrica.get(), firebase.get());
        Analytic::GrantDataPrivacyConsent();
    }
    void TearDown() override {
        Analytic::SetServices(nullptr, nullptr);
        Analytic::RevokeDataPrivacyConsent();
        std::filesystem::remove(path);
    }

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
};

TEST_F(AnalyticTest, EventsKeepTheirParameterOrderAndTypes) {
    Analytic::DiffFound(3, "Diff_12", 4, 1, 7.0);
    Analytic::NewInapp("EUR", 499, "Consumable", "coins_1", "shop");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"service":"AppMetrica","event":"diff_found","params":{"level_num":3,"picture_id":"Diff_12","diffNum":4,"order":1,"duration":7.0}})");
    EXPECT_EQ(lines[1]["params"]["currency"], "EUR");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["amount"].get<double>(), 4.99);
}

TEST_F(AnalyticTest, PlainEventsReachBothServicesAndNothingWithoutConsent) {
    Analytic::Send("tutorial_done");
    Analytic::RevokeDataPrivacyConsent();
    Analytic::Send("hidden");
    Analytic::CurrencyEarn(100, "level-completed", "6");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "AppMetrica");
    EXPECT_EQ(lines[1]["service"], "Firebase");
    EXPECT_TRUE(lines[1]["params"].empty());
}

TEST_F(AnalyticTest, LevelParametersAndBrokenTexts) {
    EXPECT_EQ(Analytic::LevelName(6), "0007_name");
    auto params = Analytic::LevelParameters("level_number", 6, 1, 1);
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
