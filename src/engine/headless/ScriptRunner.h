#pragma once

#include <string>

#include "core/utils/Vector2.h"
#include "engine/headless/ScriptCommand.h"

namespace twinspot {

class EngineContext;
class Node;

// What a script drives: one fixed 1/60 s frame at a time, and screenshots of the current frame.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    virtual void RunFrame() = 0;
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

// Runs a parsed script against a host: each command queues its input into the engine's input and runs
// the frames it needs.
// tap = press, a frame, release, a frame; press / move / release / pinch / key take one frame each.
class ScriptRunner {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double PICTURE_WAIT_SECONDS = 60.0;

    ScriptRunner(IScriptHost& host, EngineContext& engine, std::string screenshotDir);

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
    void Tap(Vector2 screen);
    void Frames(long count);
    // Waits (up to PICTURE_WAIT_SECONDS of game time) until the game plays a picture.
    bool WaitForPicture();

    IScriptHost& _host;
    EngineContext& _engine;
    std::string _screenshotDir;
    bool _quit = false;
};

} // namespace twinspot
