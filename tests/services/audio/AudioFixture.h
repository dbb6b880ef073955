/*
 * Sets up an audio manager on a real stage without a sound device, and lets tests move time frame
 * by frame. The constructor builds the nodes asleep, Start hands over the sound table and wakes
 * the manager, and Step or StepFor then run frames. The engine clock is reached through a static
 * call and outlives a test, so the destructor puts it back to its defaults.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/TempFolder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioPlayer.h"
#include "services/audio/AudioPool.h"
#include "services/audio/MainThemeController.h"

namespace twinspot::testing {

// A stage with an audio manager node (pool, theme player) whose player template is a hidden node, on
// the null audio device, with the engine clock restarted and advanced by Step.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    AudioFixture() {
        engine.GetAudio().Open(AudioSettings{.headless = true});
        Time::Clock().Reset();
        // Raises the cap on a frame's length so that a test can pass several seconds in a single
        // Step without having them cut short.
        Time::Clock().SetMaximumDeltaTime(10.0f);
        templates = stage.CreateRoot("Templates");
        // The template is hidden so that it serves only as a model for the pool's players and
        // doesn't run as one itself.
        templates->SetActive(false);
        Node* prefab = templates->AddChild("Player");
        prefab->AddComponent<AudioSource>();
        prefab->AddComponent<AudioPlayer>();
        managerNode = stage.CreateRoot("Audio");
        // Adding components to an active node would start their set-up before prefab, pool size
        // and preferences are in place.
        managerNode->SetActive(false);
        pool = managerNode->AddComponent<AudioPool>();
        pool->SetPlayerPrefab(prefab);
        pool->SetPreloadedSoundsAmount(3);
        managerNode->AddComponent<MainThemeController>();
        manager = managerNode->AddComponent<AudioManager>();
        manager->SetPrefs(&prefs);
    }
    ~AudioFixture() override {
        engine.GetAudio().SetVolume(1.0f);
        engine.GetAudio().Close();
        Time::Clock().Reset();
        Time::Clock().SetMaximumDeltaTime(EngineClock::DEFAULT_MAXIMUM_DELTA_TIME);
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds = 1.0) {
        return std::make_shared<AudioClip>(name, seconds, nullptr);
    }

    // Wakes the manager (its set-up runs) with the given table.
    void Start(std::vector<AudioData> sounds) {
        // The table must be set before the node becomes active, because the manager's set-up runs
        // on activation.
        manager->SetSounds(std::move(sounds));
        managerNode->SetActive(true);
    }

    void Step(float seconds = FRAME) {
        Time::Clock().BeginFrame(seconds);
        stage.RunFrame();
    }
    // Runs whole frames until the time is reached, so it can overshoot by part of a frame: 0.04
    // seconds takes three frames, which is 0.05. Zero or less runs none.
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) {
            Step();
        }
    }

    // The players in use that are playing now.
    std::vector<AudioPlayer*> PlayingPlayers() const {
        std::vector<AudioPlayer*> players;
        managerNode->GetComponentsInChildren(players);
        std::erase_if(players, [](AudioPlayer* p) { return !p->IsPlaying(); });
        return players;
    }

    test::TempFolder data;
    // Declared after the folder it stores into and so destroyed before it. The stage reference
    // below likewise needs the engine to be built first.
    PlayerPrefs prefs{data.Path()};
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* templates = nullptr;
    Node* managerNode = nullptr;
    AudioPool* pool = nullptr;
    AudioManager* manager = nullptr;
};

} // namespace twinspot::testing
