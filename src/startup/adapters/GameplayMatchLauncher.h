#pragma once

#include <memory>

#include "progression/levels/IMatchLauncher.h"

namespace twinspot {

class Container;
class GameplayController;
class PicturesDatabase;

// The level controller's way into a match: the gameplay controller and the pictures database.
class GameplayMatchLauncher final : public IMatchLauncher {
public:
    void Inject(Container& container);

    bool PicturesReady() const override;
    bool Load(std::int32_t level) override;
    void Begin() override;
    Event<const GameplayResult&>& Completed() override;

private:
    std::shared_ptr<GameplayController> _controller;
    std::shared_ptr<PicturesDatabase> _database;
};

} // namespace twinspot
