/*
 * Checks how stored channel volumes reach a mixer and how switching a channel mutes it. The
 * fixture exposes two mixer groups and sets up the component on an inactive node; each test
 * activates the node itself, so stored values can be put in place first. After a frame the results
 * are read from the mixer, the prefs or the component, and the last test ties a settings switch to
 * the component's change event.
 */
#include "engine/frame/EngineContext.h"
#include "services/audio/ExposedAudioParams.h"

#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "services/audio/UIExposedParam.h"

namespace twinspot {
namespace {

// A mixer with music and effects channels exposed as "Music" and "Sfx", the component over it.
class ExposedAudioParamsTest : public ::testing::Test {
protected:
    ExposedAudioParamsTest() {
        mixer->ExposeVolume("Music", mixer->AddGroup("MusicGroup"));
        mixer->ExposeVolume("Sfx", mixer->AddGroup("SfxGroup"));
        node = stage.CreateRoot("Audio");
        node->SetActive(false);
        params = node->AddComponent<ExposedAudioParams>();
        params->SetPrefs(&prefs);
        params->SetMixer(mixer);
        params->SetVolumeParams({"Music", "Sfx"});
    }

    float Decibels(const char* name) const {
        // No test expects 1.0, so a read that fails to fill the value cannot pass for 0 dB.
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value));
        return value;
    }

    test::TempFolder data;
    PlayerPrefs prefs{data.Path()};
    EngineContext engine;
    Stage& stage = engine.GetStage();
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>("Main", engine.GetAudio());
    Node* node = nullptr;
    ExposedAudioParams* params = nullptr;
};

TEST_F(ExposedAudioParamsTest, StartReadsTheStoredVolumesWithZeroDecibelsByDefault) {
    prefs.SetFloat("vol_Music", -80.0f);
    // "Sfx" has no stored value. Moving the mixer to -20 first shows that the default of 0 dB is
    // really written to it and is not just where the mixer began.
    mixer->SetFloat("Sfx", -20.0f);
    node->SetActive(true);
    stage.RunFrame();
    EXPECT_FLOAT_EQ(Decibels("Music"), -80.0f);
    EXPECT_FLOAT_EQ(Decibels("Sfx"), 0.0f);
    EXPECT_TRUE(params->IsMute("Music"));
    EXPECT_FALSE(params->IsMute("Sfx"));
}

TEST_F(ExposedAudioParamsTest, SwitchingTogglesBetweenZeroAndMutedAndStoresEveryParameter) {
    node->SetActive(true);
    stage.RunFrame();
    std::vector<std::string> changed;
    params->Changed.Add([&](const std::string& name) { changed.push_back(name); }).Release();
    params->SwitchVolume("Music");
    EXPECT_TRUE(params->IsMute("Music"));
    EXPECT_FLOAT_EQ(prefs.GetFloat("vol_Music", 1.0f), -80.0f);
    // "Sfx" was not switched, yet it is stored too: one switch writes the whole list. The default
    // of 1.0 would give away a missing key.
    EXPECT_FLOAT_EQ(prefs.GetFloat("vol_Sfx", 1.0f), 0.0f);
    params->SwitchVolume("Music");
    EXPECT_FLOAT_EQ(Decibels("Music"), 0.0f);
    params->SwitchVolume("Nothing");
    EXPECT_EQ(changed, (std::vector<std::string>{"Music", "Music"})) << "an unknown parameter changes nothing";
    EXPECT_FALSE(params->IsMute("Nothing"));
}

TEST_F(ExposedAudioParamsTest, TheSettingsSwitchFollowsItsOwnParameterOnly) {
    node->SetActive(true);
    Node* toggle = stage.CreateRoot("MusicToggle");
    Node* on = toggle->AddChild("On");
    Node* off = toggle->AddChild("Off");
    auto* ui = toggle->AddComponent<UIExposedParam>();
    ui->SetParamName("Music");
    ui->SetExposedAudio(params);
    ui->SetOnOff(on, off);
    stage.RunFrame();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    ui->Switch();
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // The event carries the name of the changed parameter, and the switch has to compare it with
    // its own.
    params->SwitchVolume("Sfx");
    EXPECT_TRUE(off->ActiveSelf()) << "another channel's change leaves it as it is";
    Node::Destroy(toggle);
    // The destruction takes effect with this frame. The switch must have left the event by then,
    // or a later change would call a component that is gone.
    stage.RunFrame();
    EXPECT_EQ(params->Changed.Count(), 0u);
}

} // namespace
} // namespace twinspot
