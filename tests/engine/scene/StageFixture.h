#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/anchors/AnchorSystem.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace twinspot::test {

// A fresh engine frame whose stage has one root canvas on a screen of the reference size (one canvas
// unit per pixel), and the process-wide clock and anchors reset around each test.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Clock().Reset();
        AnchorSystem::Clear();
        frame = std::make_unique<EngineFrame>();
        engine = &frame->Context();
        engine->GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        stage = &engine->GetStage();
        canvas = stage->CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        frame.reset();
        AnchorSystem::Clear();
    }

    // One 1/60 s frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            frame->Step(1.0 / 60.0);
        }
    }
    // Press and release at a screen point (bottom-left origin), one frame each.
    void Tap(Vector2 at) {
        engine->GetInput().QueuePointerDown(at);
        Step();
        engine->GetInput().QueuePointerUp(at);
        Step();
    }
    // A child of the canvas centred at a screen point, with a size.
    Node* Box(const char* name, Vector2 centre, Vector2 size, Node* parent = nullptr) {
        Node* node = (parent != nullptr ? parent : canvas)->AddChild(name);
        node->SetFixed({0.0f, 0.0f}, size);
        node->SetPosition(Vector3(centre));
        return node;
    }

    std::unique_ptr<EngineFrame> frame;
    EngineContext* engine = nullptr;
    Stage* stage = nullptr;
    Node* canvas = nullptr;
};

} // namespace twinspot::test
