/*
 * Builds a running game inside the benchmark process and moves it on only when asked. The
 * constructor wires application, frame, script commands and host together and starts the host;
 * each Step then advances the main-thread queue and the frame by hand.
 */
#include "game/GameRig.h"

#include "app/GameHost.h"
#include "engine/app/Application.h"
#include "engine/frame/EngineFrame.h"
#include "startup/adapters/MatchScriptCommands.h"

namespace twinspot::bench {

GameRig::GameRig(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
                 std::optional<int> startLevel) {
    std::filesystem::create_directories(dataFolder);
    _application = std::make_unique<Application>(ApplicationSettings{"bench", dataFolder, true, "true"});
    _frame = std::make_unique<EngineFrame>();
    _frame->Context().GetScreen().SetSize(540, 960);
    GameHostSettings settings;
    settings.contentFolder = contentFolder;
    settings.startLevel = startLevel;
    _scriptCommands = std::make_unique<MatchScriptCommands>();
    // The settings take a raw pointer while the rig keeps ownership, so the commands object has to
    // outlive the host.
    settings.scriptCommands = _scriptCommands.get();
    _host = std::make_unique<GameHost>(std::move(settings), *_application, *_frame);
    _host->Start();
}

GameRig::~GameRig() {
    // The host was built on references to the application and the frame, so it goes before Quit
    // and before either is destroyed.
    _host.reset();
    _application->Quit();
}

bool GameRig::PicturePlaying() const { return _scriptCommands->IsPicturePlaying(); }

void GameRig::Step(double realDelta, bool settle) {
    if (settle) {
        _host->SettleBackgroundWork();
    }
    _application->MainThread().Drain();
    _frame->Step(realDelta);
}

} // namespace twinspot::bench
