#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../../core/flow/LoopFixture.h"
#include "core/signals/SignalBus.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot::testing {

// Sounds asked for, by name.
class RecordingSounds final : public ISoundEffects {
public:
    void PlayOnce(std::string_view id) override { played.emplace_back(id); }
    std::vector<std::string> played;
};

// A stage on the reference screen over the loop fixture's clock and timers, with the gameplay and window
// signals declared on a bus. Step runs one frame of the loop (timers, futures) and of the components.
class ResultsFixture : public LoopFixture {
protected:
    ResultsFixture() {
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        DeclareGameplaySignals(bus);
        bus.Declare<WindowOpenedSignal>();
        bus.Declare<WindowClosedSignal>();
        bus.Subscribe<WindowOpenedSignal>([this](const WindowOpenedSignal&) { ++windowsOpen; }).Release();
        bus.Subscribe<WindowClosedSignal>([this](const WindowClosedSignal&) { --windowsOpen; }).Release();
        canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
    }

    void Step(float seconds = FRAME) {
        Frame(seconds);
        stage.RunFrame();
    }
    void StepFor(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
            Step();
        }
    }
    // The object a lookup found; a missing one fails the test with an exception.
    template <class T>
    static T& Must(T* found) {
        if (found == nullptr) {
            throw std::logic_error("expected object missing");
        }
        return *found;
    }
    Node* Element(Node& parent, const char* name, Vector2 position = {}, Vector2 size = {100.0f, 100.0f}) {
        Node* node = parent.AddChild(name);
        node->SetFixed({0.0f, 0.0f}, size);
        node->SetPosition(Vector3(position));
        return node;
    }

    // The bus outlives the stage: components leave it when they are destroyed.
    SignalBus bus;
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* canvas = nullptr;
    int windowsOpen = 0;
};

} // namespace twinspot::testing
