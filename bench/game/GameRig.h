#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace twinspot {

class Application;
class EngineFrame;
class GameHost;
class MatchScriptCommands;

namespace bench {

// The game as the program runs it headless, in-process: a fresh data folder, the build's content folder,
// the application, the stage, the frame and the game host, stepped one frame at a time.
class GameRig {
public:
    // startLevel: the level (from 1) the game goes into once the loading screen is ready (none: stay there).
    GameRig(const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
            std::optional<int> startLevel = std::nullopt);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // One frame after realDelta seconds; settle waits for the decodes under way first (as headless runs do).
    void Step(double realDelta, bool settle);
    GameHost& Host() { return *_host; }
    // Whether the match screen plays a picture (taps reach it).
    bool PicturePlaying() const;
    EngineFrame& Frame() { return *_frame; }

private:
    std::unique_ptr<Application> _application;
    std::unique_ptr<EngineFrame> _frame;
    std::unique_ptr<MatchScriptCommands> _scriptCommands;
    std::unique_ptr<GameHost> _host;
};

} // namespace bench
} // namespace twinspot
