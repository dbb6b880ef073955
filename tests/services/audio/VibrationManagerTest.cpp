/*
 * Checks vibration pulses by recording their lengths instead of sending them to a device. The
 * fixture wires prefs and the recorder into a manager on an inactive node, and each test activates
 * the node when its stored values are ready. Pauses and cooldowns are driven by stepping the
 * engine clock, and the last test links a settings switch to the manager's change event.
 */
#include "engine/frame/EngineContext.h"
#include "services/audio/VibrationManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/TempFolder.h"
#include "engine/frame/EngineClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "services/audio/UIVibration.h"

namespace twinspot {
namespace {

// The manager on a stage with a recording vibrator, on the restarted engine clock.
class VibrationManagerTest : public ::testing::Test {
protected:
    VibrationManagerTest() {
        // The clock is shared by the whole process, so it is reset here and again in the
        // destructor to keep one test's time out of the next.
        Time::Clock().Reset();
        node = stage.CreateRoot("Vibration");
        node->SetActive(false);
        manager = node->AddComponent<VibrationManager>();
        manager->SetPrefs(&prefs);
        manager->SetVibrator([this](std::int32_t ms) { pulses.push_back(ms); });
    }
    ~VibrationManagerTest() override { Time::Clock().Reset(); }

    void Step(float seconds) {
        // The clock moves first, so the components see the new time during the frame that follows.
        Time::Clock().BeginFrame(seconds);
        stage.RunFrame();
    }

    test::TempFolder data;
    PlayerPrefs prefs{data.Path()};
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* node = nullptr;
    VibrationManager* manager = nullptr;
    std::vector<std::int32_t> pulses;
};

TEST_F(VibrationManagerTest, PulsesHaveTheirLengthsAndTheNopeRepeatsAfterAPause) {
    node->SetActive(true);
    manager->VibratePop();
    manager->VibratePeek();
    manager->VibrateNope();
    // The list holds 100 for the pop, 8 for the peek and the first 8 of the nope, whose second
    // pulse is still to come.
    EXPECT_EQ(pulses, (std::vector<std::int32_t>{100, 8, 8}));
    Step(0.2f);
    EXPECT_EQ(pulses.size(), 3u);
    // The repeat is not due at 0.2 s but has come by 0.35 s.
    Step(0.15f);
    EXPECT_EQ(pulses, (std::vector<std::int32_t>{100, 8, 8, 8}));
}

TEST_F(VibrationManagerTest, PeekTimeoutVibratesOncePerCooldown) {
    node->SetActive(true);
    manager->VibratePeekTimeout();
    // At 0.05 s the cooldown still swallows the call; at 0.11 s in all the next call gets through.
    Step(0.05f);
    manager->VibratePeekTimeout();
    EXPECT_EQ(pulses.size(), 1u);
    Step(0.06f);
    manager->VibratePeekTimeout();
    EXPECT_EQ(pulses.size(), 2u);
}

TEST_F(VibrationManagerTest, SwitchedOffNothingReachesTheDeviceButTheSwitchAndListenersWork) {
    node->SetActive(true);
    int changes = 0;
    manager->MuteChanged.Add([&] { ++changes; }).Release();
    manager->Switch();
    EXPECT_FALSE(manager->IsOn());
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", -1), 0);
    manager->VibratePop();
    manager->VibratePeek();
    manager->VibratePeekTimeout();
    manager->VibrateNope();
    // Half a second is longer than the nope's pause, so a delayed second pulse would show up here.
    Step(0.5f);
    EXPECT_TRUE(pulses.empty());
    manager->SetIsOn(true);
    EXPECT_EQ(prefs.GetInt("IsVibrationOn", -1), 1);
    // One change comes from Switch and one from SetIsOn; the muted vibration calls add none.
    EXPECT_EQ(changes, 2);
}

TEST_F(VibrationManagerTest, TheStoredSwitchIsReadAtSetUp) {
    prefs.SetInt("IsVibrationOn", 0);
    node->SetActive(true);
    EXPECT_FALSE(manager->IsOn());
}

TEST_F(VibrationManagerTest, TheSettingsSwitchShowsTheStateAndTogglesIt) {
    node->SetActive(true);
    Node* toggle = stage.CreateRoot("Toggle");
    Node* on = toggle->AddChild("On");
    Node* off = toggle->AddChild("Off");
    auto* ui = toggle->AddComponent<UIVibration>();
    ui->SetVibrationManager(manager);
    ui->SetOnOff(on, off);
    Step(0.01f);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    ui->Switch();
    EXPECT_FALSE(manager->IsOn());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // This goes to the manager directly and not through the switch, so the picture can only follow
    // by way of the change event.
    manager->Unmute();
    EXPECT_TRUE(on->ActiveSelf());
    Node::Destroy(toggle);
    // The switch is destroyed during this frame, so Mute below must find no listener left.
    Step(0.01f);
    manager->Mute();
    EXPECT_EQ(manager->MuteChanged.Count(), 0u) << "the switch left when destroyed";
}

} // namespace
} // namespace twinspot
