#pragma once

#include <memory>

#include "progression/levels/IMatchLauncher.h"

namespace twinspot {

class Container;
class GameplayController;
class PicturesDatabase;

// The level controller's way into a match: the pictures database says whether the pictures are loaded,
// the gameplay controller loads, begins and reports the match.
class GameplayMatchLauncher final : public IMatchLauncher {
public:
    GameplayMatchLauncher() = default;
    GameplayMatchLauncher(std::shared_ptr<GameplayController> gameplay, std::shared_ptr<PicturesDatabase> database)
        : _gameplay(std::move(gameplay)), _database(std::move(database)) {}

    // Takes GameplayController and PicturesDatabase.
    void Inject(Container& container);

    bool PicturesReady() const override;
    bool Load(std::int32_t level) override;
    void Begin() override;
    Event<const GameplayResult&>::Sink Completed() override;

private:
    std::shared_ptr<GameplayController> _gameplay;
    std::shared_ptr<PicturesDatabase> _database;
};

} // namespace twinspot
