/*
 * Stands in for the match side in level controller tests: it records the levels loaded and the
 * number of begins, answers from flags the test sets, and reports a result only when the test
 * calls Finish.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Event.h"
#include "gameplay/match/GameplayResult.h"
#include "progression/levels/IMatchLauncher.h"

namespace twinspot::test {

// Records what the level controller asks of the match side; Finish ends the match.
class FakeMatchLauncher final : public IMatchLauncher {
public:
    bool PicturesReady() const override { return ready; }
    bool Load(std::int32_t level) override {
        // The level is recorded even when loading is set to fail, so refused attempts count too.
        loads.push_back(level);
        return loadSucceeds;
    }
    void Begin() override { ++begins; }
    Event<const GameplayResult&>::Sink Completed() override { return completed; }

    void Finish(bool won, std::int32_t level) { completed.Invoke(GameplayResult(won, level, {})); }

    bool ready = true;
    bool loadSucceeds = true;
    std::vector<std::int32_t> loads;
    int begins = 0;
    Event<const GameplayResult&> completed;
};

} // namespace twinspot::test
