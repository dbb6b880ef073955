#pragma once

#include "engine/audio/Audio.h"
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Stage.h"
#include "engine/ui/EventSystem.h"

namespace twinspot {

class Container;

// Everything one running engine has of its own: the output screen, this frame's input, the user
// interface's event system, the audio output and the stage with the node trees. Code reaches it through
// the frame that owns it, or, in a component, through its stage; two contexts side by side share nothing.
class EngineContext {
public:
    EngineContext() : _stage(*this) {}
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }
    EventSystem& GetEventSystem() { return _eventSystem; }
    Audio& GetAudio() { return _audio; }
    Stage& GetStage() { return _stage; }

    // The container of the game scene that is loaded, for scene objects that take their services late;
    // nullptr while there is none.
    Container* SceneContainer() const { return _sceneContainer; }
    void SetSceneContainer(Container* container) { _sceneContainer = container; }

private:
    Screen _screen;
    Input _input;
    EventSystem _eventSystem;
    // Declared before the stage: the stage's audio sources stop on it as the stage tears down.
    Audio _audio;
    Stage _stage;
    Container* _sceneContainer = nullptr;
};

} // namespace twinspot
