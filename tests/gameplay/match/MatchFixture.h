/*
 * Wires a container, signal bus, game loop, bot configuration and match record for a test, with
 * pictures of a fixed size and a clock that moves only when told. Build has to run first, because
 * the accessors dereference what it creates. After that, RealtimeFrame moves time on, while
 * PlayerFinds and BotFinds hand finds straight to the match record. Build can be called again
 * within a test for a fresh match, but it also makes a new bus, so earlier subscriptions do not
 * carry over; the clock keeps its time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/utils/EngineRandom.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {

// Every picture shows images of IMAGE_WIDTH x IMAGE_HEIGHT pixels.
class FixedSizeSprites final : public IPictureSprites {
public:
    // Width and height differ, so a mix-up of the two axes shows in the converted coordinates.
    static constexpr int IMAGE_WIDTH = 1000;
    static constexpr int IMAGE_HEIGHT = 500;
    std::shared_ptr<Sprite> Image1(const PictureData&) const override { return _sprite; }
    std::shared_ptr<Sprite> Image2(const PictureData&) const override { return _sprite; }

private:
    std::shared_ptr<Sprite> _sprite = Sprite::Create(Texture::Solid(IMAGE_WIDTH, IMAGE_HEIGHT, 0x808080FFu));
};

// A match record wired as the map scene wires it, on a hand-driven clock: one level of `rounds`
// rounds, each of `pictures` pictures with `differences` differences. Difference k of a picture is a
// 50 x 50 pixel square centred at DifferenceCentre(k).
class MatchFixture : public ::testing::Test {
protected:
    void Build(int rounds, int pictures, int differences, int minDifficulty = 0, int maxDifficulty = 4) {
        // A fixed seed makes the draws from EngineRandom repeat from one run to the next.
        EngineRandom::Seed(11);
        manager.reset(); // the previous match goes before the services it holds
        containerHolder = std::make_unique<Container>();
        Container& container = *containerHolder;
        bus = std::make_shared<SignalBus>();
        DeclareGameplaySignals(*bus);
        container.BindInstance<SignalBus>(bus);
        config = std::make_shared<RemoteConfigController>();
        LevelBalanceInfo balance;
        balance.minDifficulty = minDifficulty;
        balance.maxDifficulty = maxDifficulty;
        for (int r = 0; r < rounds; ++r) {
            balance.rounds.push_back(RoundInfo{pictures, differences, 120});
        }
        // Two equal entries, since Build plays level 1 and a test switches to level 0.
        config->LevelBalanceLibrary.levels = {balance, balance};
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        loop = std::make_shared<GameLoopService>(clock);
        container.BindInstance<GameLoopService>(loop);
        model = std::make_shared<BotConfiguration>(nullptr);
        container.BindInstance<BotConfiguration>(model);
        container.BindInstance<FixedSizeSprites, IPictureSprites>(std::make_shared<FixedSizeSprites>());
        manager = std::make_shared<GameplayManager>();
        // Injection follows the bindings above because it resolves the manager's services from
        // them.
        container.Inject(*manager);

        LevelData level;
        for (int r = 0; r < rounds; ++r) {
            RoundData round;
            round.PointCount = differences;
            for (int p = 0; p < pictures; ++p) {
                PictureData picture;
                // Ids stay distinct while a round has at most ten pictures: round 1, picture 2
                // gives Diff_12.
                picture.Id = "Diff_" + std::to_string(r * 10 + p);
                for (int k = 0; k < differences; ++k) {
                    const Vector2 centre = DifferenceCentre(k);
                    // Points are stored as fractions of the image. Difference 1, centred at (200,
                    // 250), becomes (0.2, 0.5) with a width of 0.05 and a height of 0.1; its
                    // number equals its index k.
                    picture.Points.push_back(Point{{centre.x / FixedSizeSprites::IMAGE_WIDTH,
                                                    centre.y / FixedSizeSprites::IMAGE_HEIGHT},
                                                   50.0f / FixedSizeSprites::IMAGE_WIDTH,
                                                   50.0f / FixedSizeSprites::IMAGE_HEIGHT,
                                                   k,
                                                   Shape::Rectangle,
                                                   0.0f});
                }
                round.Pictures.push_back(picture);
            }
            level.RoundsData.push_back(round);
        }
        manager->Initialize(1, level);
        // The number of bots follows the rounds in the balance: none for 0 rounds, one for 1,
        // three for 3.
        pvp().FindOpponents(1);
    }

    // Every tick of every playing bot finds a difference.
    void BotsAlwaysFind() {
        // Call this after Build, which replaces the model; the limits do not survive a second
        // Build.
        model->StoredParameters().UseLimits = true;
        model->StoredParameters().MinChanceLimit = -20.0f;
        model->StoredParameters().MaxChanceLimit = -10.0f;
    }

    // Difference k's centre in image pixels: a row at mid-height, 100 pixels apart.
    static Vector2 DifferenceCentre(int k) { return {100.0f + 100.0f * static_cast<float>(k), 250.0f}; }

    PvpSystem& pvp() { return *manager->GetPvpSystem(); }
    Player& player() { return *pvp().GetPlayer(); }
    // Indices shift when a bot is eliminated, so bot(0) may be another bot afterwards; an index
    // out of range throws.
    Bot& bot(std::size_t i) { return *pvp().Bots().at(i); }

    // Goes past Tap and its hit test, so a test can record a find without a tap position and
    // without starting a picture.
    void PlayerFinds(int picture, int difference) {
        DifferencesData data;
        data.opponent = &player();
        data.pictureId = picture;
        data.currentId = difference;
        manager->RecordFind(data);
    }

    // The opponent pointer tells the match record whose find it is, so the finder must be one of
    // the current bots.
    void BotFinds(Bot& finder, int picture, int difference) {
        DifferencesData data;
        data.opponent = &finder;
        data.pictureId = picture;
        data.name = finder.Name();
        data.currentId = difference;
        manager->RecordFind(data);
    }

    void RealtimeFrame(float seconds) {
        // The clock moves before the loop runs, so the whole step reaches the services as a single
        // frame, however long it is.
        clock.Advance(seconds);
        loop->RunFrame();
    }

    std::unique_ptr<Container> containerHolder;
    ManualClock clock;
    std::shared_ptr<SignalBus> bus;
    std::shared_ptr<RemoteConfigController> config;
    std::shared_ptr<GameLoopService> loop;
    std::shared_ptr<BotConfiguration> model;
    // Declared last and so destroyed first: the match goes before the services it holds, as in
    // Build.
    std::shared_ptr<GameplayManager> manager;
};

} // namespace twinspot
