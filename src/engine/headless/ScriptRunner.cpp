/*
 * Carries out a parsed script against a running engine. Input commands queue events in the
 * engine's Input and then run frames through the host, so the events get a frame before the next
 * command starts. Run hands the commands in order to Execute, which switches on the kind and
 * reports failures with file and line. Clicks by name or by shown text become taps at a node's
 * centre, and registered commands get the runner itself as their IScriptSteps. The quit flag and
 * the host's quit request are checked between commands and inside counted frame loops.
 */
#include "engine/headless/ScriptRunner.h"

#include <cmath>
#include <filesystem>

#include "core/log/Log.h"
#include "engine/anchors/AnchorSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/frame/EngineContext.h"
#include "engine/headless/SceneDump.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

// Searches depth first, a parent before its children. An inactive node cuts off its whole subtree,
// while one being destroyed is only passed over as a match and its children are still searched.
Node* FindActive(Node& node, const std::string& name) {
    if (!node.ActiveInHierarchy()) {
        return nullptr;
    }
    if (node.Name() == name && !node.IsDestroying()) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Node* found = FindActive(*node.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

std::string Where(const Script& script, const ScriptCommand& c) { return script.file + ":" + std::to_string(c.line); }

} // namespace

ScriptRunner::ScriptRunner(IScriptHost& host, EngineContext& engine, std::string screenshotDir,
                           const ScriptCommandRegistry* commands)
    : _host(host), _engine(engine), _screenshotDir(std::move(screenshotDir)), _commands(commands) {
    // Writes the name of each clip played to the log, so a run shows its sounds. The listener
    // belongs to the engine, which may outlive the runner, so the destructor takes it off again.
    _engine.GetAudio().SetPlayListener(
        [](const AudioClip& clip) { Log::Info("Script", "sound " + clip.Name()); });
}

ScriptRunner::~ScriptRunner() { _engine.GetAudio().SetPlayListener(nullptr); }

// Scripts count y down from the top and input counts it up from the bottom: at height 720, y 100
// becomes 620.
Vector2 ScriptRunner::ImageToScreen(float x, float y) const {
    return {x, static_cast<float>(_engine.GetScreen().Height()) - y};
}

Node* ScriptRunner::FindTarget(const std::string& name) const {
    // An anchor wins over a node of the same name, but an inactive one falls through to the search
    // of the trees.
    if (Node* anchored = AnchorSystem::Exact(name); anchored != nullptr && anchored->ActiveInHierarchy()) {
        return anchored;
    }
    Stage& stage = _engine.GetStage();
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        if (Node* found = FindActive(*stage.Root(i), name)) {
            return found;
        }
    }
    return nullptr;
}

std::filesystem::path ScriptRunner::OutputPath(const std::string& file) const {
    // Joining paths with '/' drops the directory when `file` is absolute, so such a file is
    // written where the script says.
    return _screenshotDir.empty() ? std::filesystem::path(file) : std::filesystem::path(_screenshotDir) / file;
}

bool ScriptRunner::ClickText(const Script& script, const ScriptCommand& c, std::string& error) {
    std::vector<SceneNodeView> matches;
    for (SceneNodeView& view : SurveyScene(_engine.GetStage())) {
        // A view without text compares unequal to any string, so it never matches.
        if (view.interactable && view.text == c.text) {
            matches.push_back(std::move(view));
        }
    }
    if (matches.empty()) {
        error = Where(script, c) + ": no interactable node shows '" + c.text + "'";
        return false;
    }
    // Several matches are an error that lists their paths, rather than a tap on whichever comes
    // first.
    if (matches.size() > 1) {
        error = Where(script, c) + ": " + std::to_string(matches.size()) + " interactable nodes show '" + c.text + "':";
        for (const SceneNodeView& view : matches) {
            error += " " + view.path;
        }
        return false;
    }
    // No frame has run since the survey, so the node pointer it returned can still be used.
    Node& target = *matches.front().node;
    Tap(target.TransformPoint(target.GetRect().Center()));
    return true;
}

void ScriptRunner::Frames(long count) {
    // Both quit conditions are tested before each frame, so a long wait stops early; a count of
    // zero runs nothing.
    for (long i = 0; i < count && !_quit && !_host.QuitRequested(); ++i) {
        _host.RunFrame();
    }
}

void ScriptRunner::RunFrame() { _host.RunFrame(); }

// Press and release each get their own frame, so the game sees the pointer held down before it
// goes up.
void ScriptRunner::Tap(Vector2 screen) {
    _engine.GetInput().QueuePointerDown(screen);
    _host.RunFrame();
    _engine.GetInput().QueuePointerUp(screen);
    _host.RunFrame();
}

// Returns 0 when the script ends or a quit cuts it short, and 2 when a command fails, with the
// reason in `error`.
int ScriptRunner::Run(const Script& script, std::string& error) {
    for (const auto& command : script.commands) {
        if (_quit || _host.QuitRequested()) {
            break;
        }
        if (!Execute(script, command, error)) {
            return 2;
        }
    }
    return 0;
}

bool ScriptRunner::Execute(const Script& script, const ScriptCommand& c, std::string& error) {
    using Kind = ScriptCommand::Kind;
    Input& input = _engine.GetInput();
    switch (c.kind) {
    case Kind::Wait:
        // Time becomes a rounded number of frames: at 60 a second, 0.25 gives 15, and 0.001 gives
        // 0.06, which rounds to none.
        Frames(std::lround(c.number * FRAMES_PER_SECOND));
        return true;
    case Kind::Frames:
        Frames(std::lround(c.number));
        return true;
    case Kind::Tap:
        Tap(ImageToScreen(c.x, c.y));
        return true;
    case Kind::Press:
        // No release is queued, so the pointer stays down over the following commands; press, move
        // and release lines together make a drag.
        input.QueuePointerDown(ImageToScreen(c.x, c.y));
        _host.RunFrame();
        return true;
    case Kind::Move:
        input.QueuePointerMove(ImageToScreen(c.x, c.y));
        _host.RunFrame();
        return true;
    case Kind::Release:
        input.QueuePointerUp(ImageToScreen(c.x, c.y));
        _host.RunFrame();
        return true;
    case Kind::Click: {
        Node* target = FindTarget(c.text);
        if (target == nullptr) {
            error = Where(script, c) + ": no active node or anchor named '" + c.text + "'";
            return false;
        }
        Tap(target->TransformPoint(target->GetRect().Center()));
        return true;
    }
    case Kind::Pinch:
        input.QueuePinch(static_cast<float>(c.number));
        _host.RunFrame();
        return true;
    case Kind::Wheel:
        input.QueueWheel(static_cast<float>(c.number));
        _host.RunFrame();
        return true;
    case Kind::Key: {
        // The key and the text it types, if any, arrive in the same frame; the release follows in
        // the next.
        input.QueueKey(c.key, true);
        if (const auto text = KeyText(c.key); !text.empty()) {
            input.QueueText(text);
        }
        _host.RunFrame();
        input.QueueKey(c.key, false);
        _host.RunFrame();
        return true;
    }
    case Kind::Registered: {
        // The parser and the runner are given their registries separately, so a command that
        // parsed may still be absent here.
        const auto* command = _commands != nullptr ? _commands->Find(c.name) : nullptr;
        if (command == nullptr) {
            error = Where(script, c) + ": no command '" + c.name + "' is registered";
            return false;
        }
        // The command writes its bare reason here, and the file and line are put before it
        // afterwards.
        std::string reason;
        if (!command->run(c, *this, Where(script, c), reason)) {
            error = Where(script, c) + ": " + reason;
            return false;
        }
        return true;
    }
    case Kind::Screenshot: {
        const std::filesystem::path file = OutputPath(c.text);
        if (!_host.SaveScreenshot(file.string(), error)) {
            // The host has left its reason in `error`, and it is read to build the longer message
            // before being replaced.
            error = Where(script, c) + ": cannot write '" + file.string() + "': " + error;
            return false;
        }
        Log::Info("Script", "screenshot " + file.string());
        return true;
    }
    case Kind::Dump: {
        const std::filesystem::path file = OutputPath(c.text);
        if (!WriteSceneDump(_engine.GetStage(), file.string(), error)) {
            error = Where(script, c) + ": cannot write '" + file.string() + "': " + error;
            return false;
        }
        Log::Info("Script", "dump " + file.string());
        return true;
    }
    case Kind::ClickText:
        return ClickText(script, c, error);
    case Kind::Quit:
        // Only sets the flag; Run sees it before the next command and returns 0.
        _quit = true;
        return true;
    }
    return true;
}

} // namespace twinspot
