/*
 * Checks when the consent dialog is shown, what is stored, and in which order the advertising and
 * analytics targets are told. The fixture builds a ConsentService around a recording alert, a URL
 * opener that only takes notes, and real preferences in a temporary folder. Run starts the flow,
 * the test presses buttons on the alert, and the outcome shows up in answers, opened and log. An
 * empty answers list means the flow is still waiting. The last two tests use PrivacyConsent alone,
 * for its JSON form and for which targets it calls.
 */
#include "services/consent/ConsentService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "platform/consent/IConsentAlert.h"
#include "services/consent/PrivacyConsent.h"

namespace twinspot {
namespace {

constexpr const char* PRIVACY_URL = "https://example.test/privacy";
constexpr const char* TERMS_URL = "https://example.test/terms";

// An alert that keeps what it was asked to show; the test presses its buttons.
class RecordingAlert final : public IConsentAlert {
public:
    // Nothing is answered here; the callback waits in _pressed until the test calls Press, so the
    // service can be inspected while its dialog is open.
    void ShowAlert(const ConsentAlertTexts& texts, Delegate<void(int)> pressed) override {
        ++shown;
        last = texts;
        _pressed = std::move(pressed);
    }
    // True from ShowAlert until a button is pressed.
    bool Open() const { return static_cast<bool>(_pressed); }
    void Press(int button) {
        ASSERT_TRUE(Open()) << "no dialog to press " << button << " on";
        // The callback is taken out before it runs, because the privacy and terms buttons make the
        // service call ShowAlert again from inside it. Clearing _pressed afterwards would wipe the
        // callback of the newly shown dialog.
        std::exchange(_pressed, {})(button);
    }

    int shown = 0;
    ConsentAlertTexts last;

private:
    Delegate<void(int)> _pressed;
};

class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process id and test, so that no record from another test can pass for a stored
        // answer.
        folder = std::filesystem::temp_directory_path() /
                 ("twinspot-consent-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs = std::make_unique<PlayerPrefs>(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Each call gives a new service over the same preferences, alert and lists, much like another
    // start of the game. The targets and the consent callback write to one log, so tests can
    // compare the order between them. Without an alert the service has no dialog to show.
    std::unique_ptr<ConsentService> Make(const std::string& country, bool withAlert = true) {
        PrivacyConsent::Targets targets;
        targets.advertising = [this](bool granted) { log.push_back(granted ? "ads granted" : "ads revoked"); };
        targets.analytics = [this](bool granted) {
            log.push_back(granted ? "analytics granted" : "analytics revoked");
        };
        auto service = std::make_unique<ConsentService>(
            ConsentService::Settings{country, PRIVACY_URL, TERMS_URL},
            ConsentService::Dependencies{*prefs,
                                         [this](std::string_view url) {
                                             opened.emplace_back(url);
                                             return true;
                                         },
                                         std::move(targets), [this] { log.push_back("consent given"); }});
        if (withAlert) {
            // Wraps the key in a fixed phrase, so a test sees both which key was looked up and
            // that the looked-up text, not the bare key, reached the dialog.
            service->SetAlert(&alert, [](std::string_view key) { return "text of " + std::string(key); });
        }
        return service;
    }

    void Run(ConsentService& service) {
        service.RunConsentFlow([this](bool granted) { answers.push_back(granted); });
    }

    // The record as written in the preferences file on disk.
    std::optional<nlohmann::json> StoredOnDisk() const {
        // A second PlayerPrefs reads the folder afresh, so a value that is still only in the
        // memory of prefs does not show up here.
        PlayerPrefs reread(folder);
        const std::string text = reread.GetString(PrivacyConsent::StorageKey);
        return text.empty() ? std::nullopt : std::optional(nlohmann::json::parse(text));
    }

    std::filesystem::path folder;
    std::unique_ptr<PlayerPrefs> prefs;
    RecordingAlert alert;
    std::vector<std::string> opened;
    std::vector<std::string> log;
    std::vector<bool> answers;
};

// An empty or unknown country code is treated like a country outside the region: the flow answers
// true at once. Since nothing is stored, each country in the loop starts without a record, and
// alert.shown can stay at zero throughout.
TEST_F(ConsentServiceTest, OutsideTheEeaNothingIsAskedNorStored) {
    for (const char* country : {"US", "GB", "", "X1"}) {
        answers.clear();
        auto service = Make(country);
        // Even where no question is needed, consent counts as given only after the flow has run.
        EXPECT_FALSE(service->IsConsentGiven());
        Run(*service);
        EXPECT_EQ(answers, std::vector<bool>{true}) << country;
        EXPECT_TRUE(service->IsConsentGiven()) << country;
        EXPECT_FALSE(service->IsInEeaRegion()) << country;
        EXPECT_EQ(alert.shown, 0) << country;
        EXPECT_FALSE(prefs->HasKey(PrivacyConsent::StorageKey)) << country;
    }
}

TEST_F(ConsentServiceTest, InTheEeaOnlyAcceptEndsTheWaitAndThePagesOpenInBetween) {
    auto service = Make("DE");
    Run(*service);
    ASSERT_EQ(alert.shown, 1);
    EXPECT_EQ(alert.last.title, "text of consent.title");
    EXPECT_EQ(alert.last.message, "text of consent.message");
    EXPECT_EQ(alert.last.buttons[0], "text of consent.privacy_policy");
    EXPECT_EQ(alert.last.buttons[1], "text of consent.accept");
    EXPECT_EQ(alert.last.buttons[2], "text of consent.terms_of_use");
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(service->IsConsentGiven());

    // Opening a page is not an answer: the URL is noted, the same dialog returns (shown goes from
    // 1 to 2), and answers, log and disk stay empty until Accept.
    alert.Press(ConsentService::PRIVACY_POLICY_BUTTON);
    EXPECT_EQ(opened, std::vector<std::string>{PRIVACY_URL});
    EXPECT_EQ(alert.shown, 2) << "the same dialog again";
    alert.Press(ConsentService::TERMS_OF_USE_BUTTON);
    EXPECT_EQ(opened, (std::vector<std::string>{PRIVACY_URL, TERMS_URL}));
    EXPECT_EQ(alert.shown, 3);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(StoredOnDisk());

    alert.Press(ConsentService::ACCEPT_BUTTON);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(service->IsConsentGiven());
    EXPECT_FALSE(alert.Open());
    // Accepting stores both statuses as Unknown, written as 0, and Unknown calls neither target,
    // so the log holds the consent callback alone.
    EXPECT_EQ(log, std::vector<std::string>{"consent given"}) << "an Unknown record changes nothing";
    EXPECT_EQ(StoredOnDisk(), nlohmann::json({{"advertisingConsent", 0}, {"analyticsConsent", 0}}))
        << "written at once, not only at the next save";
}

TEST_F(ConsentServiceTest, AStoredAnswerIsNotAskedAgainAnywhere) {
    // A default record, Unknown for both, is enough: its presence marks the question as answered,
    // not the values in it.
    PrivacyConsent{}.SaveConsent(*prefs);
    for (const char* country : {"DE", "US"}) {
        answers.clear();
        auto service = Make(country);
        Run(*service);
        EXPECT_EQ(answers, std::vector<bool>{true}) << country;
        EXPECT_EQ(alert.shown, 0) << country;
    }
}

TEST_F(ConsentServiceTest, ADamagedRecordIsAskedAgainAndReplaced) {
    // In turn: broken JSON, an array instead of an object, a missing field, a JSON null, and a
    // status of 7, outside the 0 to 2 that the statuses use. Each must count as no answer.
    for (const char* stored : {"{not json", "[0, 0]", "{\"advertisingConsent\": 0}", "null",
                               "{\"advertisingConsent\": 0, \"analyticsConsent\": 7}"}) {
        prefs->SetString(PrivacyConsent::StorageKey, stored);
        // The alert is shared by all passes, so its count is reset to make "shown once" hold for
        // each text.
        alert.shown = 0;
        answers.clear();
        auto service = Make("FR");
        Run(*service);
        ASSERT_EQ(alert.shown, 1) << stored;
        EXPECT_TRUE(answers.empty()) << stored;
        alert.Press(ConsentService::ACCEPT_BUTTON);
        EXPECT_EQ(answers, std::vector<bool>{true}) << stored;
        // Accept has put a valid default record in place of the damaged one.
        EXPECT_EQ(PrivacyConsent::LoadConsent(*prefs), PrivacyConsent{}) << stored;
    }
}

TEST_F(ConsentServiceTest, AStoredRevocationIsAppliedAfterTheDefaultGrant) {
    // Advertising comes first, analytics second.
    PrivacyConsent{ConsentStatus::Granted, ConsentStatus::Revoked}.SaveConsent(*prefs);
    auto service = Make("DE");
    Run(*service);
    // The order is the point: were the consent callback to come last, its default grant would
    // override the stored revocation of analytics.
    EXPECT_EQ(log, (std::vector<std::string>{"consent given", "ads granted", "analytics revoked"}));
}

// The flow must still answer, or the start would wait forever for a button nobody can press. It
// answers false and stores nothing, so a later start that has a dialog still asks.
TEST_F(ConsentServiceTest, WithoutADialogInTheEeaTheStartGoesOnWithoutConsent) {
    auto service = Make("DE", false);
    Run(*service);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(service->IsConsentGiven());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(prefs->HasKey(PrivacyConsent::StorageKey));
}

TEST(PrivacyConsentTest, TheRecordRoundTripsThroughItsJsonForm) {
    const auto folder = std::filesystem::temp_directory_path() / ("twinspot-privacy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    PlayerPrefs prefs(folder);
    // A missing key and an empty text both load as no record, which differs from a record whose
    // statuses are Unknown.
    EXPECT_FALSE(PrivacyConsent::LoadConsent(prefs)) << "missing";
    prefs.SetString(PrivacyConsent::StorageKey, "");
    EXPECT_FALSE(PrivacyConsent::LoadConsent(prefs)) << "empty";

    const PrivacyConsent record{ConsentStatus::Revoked, ConsentStatus::Granted};
    record.SaveConsent(prefs);
    // Pins the stored numbers, Granted as 1 and Revoked as 2. Changing them would make records
    // already on disk mean something else.
    EXPECT_EQ(nlohmann::json::parse(prefs.GetString(PrivacyConsent::StorageKey)),
              nlohmann::json({{"advertisingConsent", 2}, {"analyticsConsent", 1}}));
    EXPECT_EQ(PrivacyConsent::LoadConsent(prefs), record);

    // Save writes the same text under a key of the caller's choice; SaveConsent uses StorageKey.
    record.Save(prefs, "other_key");
    EXPECT_EQ(prefs.GetString("other_key"), prefs.GetString(PrivacyConsent::StorageKey));
    std::filesystem::remove_all(folder);
}

// Unknown means no call at all, which is not the same as a call with false. Where both are known,
// advertising is called before analytics.
TEST(PrivacyConsentTest, ApplyingCallsEachTargetOnlyForAKnownStatus) {
    const struct {
        ConsentStatus advertising;
        ConsentStatus analytics;
        std::vector<std::string> calls;
    } cases[] = {
        {ConsentStatus::Unknown, ConsentStatus::Unknown, {}},
        {ConsentStatus::Granted, ConsentStatus::Unknown, {"ads 1"}},
        {ConsentStatus::Unknown, ConsentStatus::Revoked, {"analytics 0"}},
        {ConsentStatus::Revoked, ConsentStatus::Granted, {"ads 0", "analytics 1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        PrivacyConsent::Targets targets;
        targets.advertising = [&calls](bool granted) { calls.push_back(std::string("ads ") + (granted ? "1" : "0")); };
        targets.analytics = [&calls](bool granted) {
            calls.push_back(std::string("analytics ") + (granted ? "1" : "0"));
        };
        PrivacyConsent{c.advertising, c.analytics}.ApplyConsent(targets);
        EXPECT_EQ(calls, c.calls);
        // Applies the same record with no targets set, so a known status must also cope with an
        // empty callback.
        PrivacyConsent{c.advertising, c.analytics}.ApplyConsent({});
    }
}

} // namespace
} // namespace twinspot
