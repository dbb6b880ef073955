#pragma once

#include <filesystem>
#include <string>

#include "core/utils/Vector2.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"

namespace twinspot {

class EngineContext;
class Node;

// What a script drives: one fixed 1/60 s frame at a time, and screenshots of the current frame.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    virtual void RunFrame() = 0;
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // The program is asked to end (a signal, a closed window): the script stops as at a quit.
    virtual bool QuitRequested() const { return false; }
};

// Runs a parsed script against a host: each command queues its input into the engine's input and runs
// the frames it needs.
// tap = press, a frame, release, a frame; press / move / release / pinch / wheel / key take one frame each.
// dump writes the scene survey (SceneDump.h) as JSON lines; clicktext taps the centre of the one
// interactable node that shows the text. Screenshot and dump files are written in the screenshot folder.
// A registered command runs through the steps the runner gives it. While the runner lives, each sound
// that starts is logged ("[Script] sound NAME"), so that a run's log tells what its input played.
class ScriptRunner final : private IScriptSteps {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    // `commands` (may be null) must be the registry the script was parsed with.
    ScriptRunner(IScriptHost& host, EngineContext& engine, std::string screenshotDir,
                 const ScriptCommandRegistry* commands = nullptr);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // 0 when the script ran to its end or quit; 2 on a command that cannot be carried out (error names
    // the file and line).
    int Run(const Script& script, std::string& error);
    bool Quit() const { return _quit; }

    // The active node registered under that anchor id or, failing that, the first active node of that
    // name in the engine stage's trees; nullptr when there is none.
    Node* FindTarget(const std::string& name) const;
    // Image coordinates (top-left origin) to screen pixels (bottom-left origin).
    Vector2 ImageToScreen(float x, float y) const;

private:
    bool Execute(const Script& script, const ScriptCommand& c, std::string& error);
    bool ClickText(const Script& script, const ScriptCommand& c, std::string& error);
    std::filesystem::path OutputPath(const std::string& file) const;
    void RunFrame() override;
    void Tap(Vector2 screen) override;
    void Frames(long count);

    IScriptHost& _host;
    EngineContext& _engine;
    std::string _screenshotDir;
    const ScriptCommandRegistry* _commands;
    bool _quit = false;
};

} // namespace twinspot
