/*
 * Checks that a good rating opens the store page and a bad one the support mail, with a log entry
 * when that cannot be done. One controller serves a table of cases, and each case gives it new
 * links before it answers. The opener is a lambda that records the address, so nothing is really
 * opened. The backend objects are there because the controller needs them; the login is not
 * started.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/RandomSource.h"
#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/reachability/IReachability.h"
#include "service/ServerClock.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "services/backend/PlayerInfoController.h"
#include "userdata/data/PlayerInfoData.h"

namespace twinspot {
namespace {

// A fixed offline answer is enough, as the rating answers do not depend on the backend here.
class Offline final : public IReachability {
public:
    bool IsOnline() const override { return false; }
};

// The two answers to the rating question open their addresses through the opener they were given; an
// answer that cannot be opened says so in the log.
TEST(PlayerRating, EachAnswerOpensItsAddressOrSaysWhyNot) {
    const auto folder = std::filesystem::temp_directory_path() / ("twinspot-rating-" + std::to_string(::getpid()));
    MainThreadQueue queue;
    server::ManualServerClock clock{1'767'000'000'000};
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    PlayFabLogin login(client, "device-rating", false);
    PlayFabInfo info(client, login);
    PlayerInfoData record;
    Offline reachability;
    SignalBus bus;
    RandomSource random{7};
    PlayerInfoController controller({record, info, reachability, nullptr, bus, random}, {});

    // A null `opened` means that no address may reach the opener, and a null `logged` means that
    // no error may be written.
    struct Case {
        const char* what;
        bool positive;
        bool linked;
        bool opens;
        const char* opened;
        const char* logged;
    };
    // The last row has no opener, so its `opens` value is not used.
    const Case cases[] = {
        {"a good rating", true, true, true, "https://store.example/game", nullptr},
        {"a bad rating", false, true, true, "mailto:help@example.org", nullptr},
        {"an opener that fails", true, true, false, "https://store.example/game",
         "[PlayerInfoController] Could not open the store page https://store.example/game"},
        {"no links set", false, false, true, nullptr, "[PlayerInfoController] There is no address for the support mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> opened;
        PlayerInfoController::RatingLinks links;
        if (c.linked) {
            links = {[&opened, &c](std::string_view address) {
                         // The address is recorded before the result is returned, so a failing
                         // opener still shows which address was tried.
                         opened.emplace_back(address);
                         return c.opens;
                     },
                     "https://store.example/game", "mailto:help@example.org"};
        }
        // The links are set on each pass, also when they are empty: the controller is shared, and
        // the last opener refers to locals of a pass that has ended.
        controller.SetRatingLinks(std::move(links));
        ScopedLogCapture capture;
        c.positive ? controller.PositiveRate() : controller.NegativeRate();
        EXPECT_EQ(opened, c.opened != nullptr ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        // The count is exact, so a successful answer must log no error and a failed one must log a
        // single error.
        EXPECT_EQ(capture.Count(LogLevel::Error), c.logged != nullptr ? 1u : 0u);
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.Contains(c.logged));
        }
    }
    // The checks above are all EXPECTs, which do not leave the test, so this clean-up is reached
    // after a failed case too.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace twinspot
