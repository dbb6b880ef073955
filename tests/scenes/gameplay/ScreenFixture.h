/*
 * Sets up what the screen tests share: a stage driven frame by frame, a container with loop,
 * timers, signal bus and picture sprites, and a pool of futures tied to that container. SetUp
 * binds each service before later steps use it, and screens are built by the derived fixtures once
 * it has run. Engine frames run the game loop, so Step and Seconds move the loop and timers along
 * with the stage. TearDown takes the parts down with the stage first and the loop last.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/timers/TimersService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/StageFixture.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "ui/localisation/ChangeLanguageSignal.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot::test {

// Picture images by picture id: solid sprites of a picture's orientation unless a test gives others.
class FakePictureSprites final : public IPictureSprites {
public:
    std::shared_ptr<Sprite> Image1(const PictureData& picture) const override { return Find(picture, 0); }
    std::shared_ptr<Sprite> Image2(const PictureData& picture) const override { return Find(picture, 1); }

    void Set(const std::string& id, std::shared_ptr<Sprite> first, std::shared_ptr<Sprite> second) {
        _images[id] = {std::move(first), std::move(second)};
    }

private:
    // An unknown id gets one solid sprite, 128 x 96 or 96 x 128, used for both images. It is
    // stored on first request, so later calls return the same pointer and tests can compare
    // sprites by identity.
    std::shared_ptr<Sprite> Find(const PictureData& picture, int which) const {
        auto it = _images.find(picture.Id);
        if (it == _images.end()) {
            const bool horizontal = picture.Orientation == Orientation::Horizontal;
            auto solid = Sprite::Create(Texture::Solid(horizontal ? 128 : 96, horizontal ? 96 : 128, 0x808080FFu));
            it = _images.emplace(picture.Id, std::pair{solid, solid}).first;
        }
        return which == 0 ? it->second.first : it->second.second;
    }
    // Mutable because the const lookups add the solid sprites they create.
    mutable std::map<std::string, std::pair<std::shared_ptr<Sprite>, std::shared_ptr<Sprite>>> _images;
};

// A stage with the flow framework's loop and timers on the engine clock (run by the engine frame), and a
// container holding a signal bus with the match signals and the fake picture images.
class ScreenFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        loop = std::make_shared<GameLoopService>(Time::Clock());
        timers = std::make_shared<TimersService>(Time::Clock(), loop);
        container.BindInstance<GameLoopService>(loop);
        container.BindInstance<TimersService, ITimersService>(timers);
        timers->Run();
        // The pool is emptied before the new scope opens and again after it closes, so no pooled
        // future passes from one test to the next.
        FuturePool::Free();
        futures.emplace(container);
        frame->AddFrameCall(EngineFrame::FrameCall::Bind(loop.get(), &GameLoopService::RunFrame));
        bus = std::make_shared<SignalBus>();
        DeclareGameplaySignals(*bus);
        bus->Declare<EnterGlobalMapSignal>();
        bus->Declare<ChangeLanguageSignal>();
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        container.BindInstance<SignalBus>(bus);
        sprites = std::make_shared<FakePictureSprites>();
        container.BindInstance<FakePictureSprites, IPictureSprites>(sprites);
    }
    void TearDown() override {
        StageFixture::TearDown();
        futures.reset();
        FuturePool::Free();
        timers->Dispose();
        loop->Dispose();
    }
    // Adding 0.5 rounds to the nearest whole frame, so float error cannot drop one: 0.35 seconds
    // gives 21 frames.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Container container;
    std::optional<FuturePool::ContainerScope> futures;
    std::shared_ptr<GameLoopService> loop;
    std::shared_ptr<TimersService> timers;
    std::shared_ptr<SignalBus> bus;
    std::shared_ptr<FakePictureSprites> sprites;
};

} // namespace twinspot::test
