/*
 * Turns load requests into built scenes and tracks which are loaded and which one is active.
 * Request checks a call and either activates the load on the spot or queues it for Update, which
 * polls the assets and activates at most one queued load per call. Both ways end in Activate,
 * which runs the builder and gives the new stage roots to the scene. Unloading removes the scene
 * from the list at once, while its operation completes in a later Update.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "SceneManager";

// The stage's roots in their order.
std::vector<Node*> Roots(const Stage& stage) {
    std::vector<Node*> roots;
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        roots.push_back(stage.Root(i));
    }
    return roots;
}

} // namespace

// Loads that were never activated still hold their asset handles; activated ones gave them back in
// Activate.
SceneManager::~SceneManager() {
    for (auto& load : _pending) {
        ReleaseAssets(load);
    }
}

int SceneManager::RegisterScene(std::string name, Builder builder, std::vector<Preload> preloads) {
    if (Find(name) >= 0) {
        Log::Error(LOG_NAME, "A scene named \"" + name + "\" is already registered");
        return -1;
    }
    // Definitions are only ever appended, so a build index stays valid once it has been handed
    // out.
    _definitions.push_back(Definition{std::move(name), std::move(builder), std::move(preloads)});
    return static_cast<int>(_definitions.size()) - 1;
}

int SceneManager::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _definitions.size(); ++i) {
        if (_definitions[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The operation is already complete when returned, so callers get a handle to query even for a
// refused request.
SceneHandle SceneManager::FailedOperation(std::string name) {
    auto operation = std::make_shared<SceneOperation>(std::move(name));
    operation->Complete(true);
    return operation;
}

SceneHandle SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return Request(name, -1, mode, false); }
SceneHandle SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Request(name, -1, mode, true);
}

SceneHandle SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return Request({}, buildIndex, mode, false);
}
SceneHandle SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Request({}, buildIndex, mode, true);
}

SceneHandle SceneManager::Request(std::string_view name, int buildIndex, LoadSceneMode mode, bool async) {
    // The label is for messages: a request by index 7 is shown as "#7".
    const std::string label = name.empty() ? "#" + std::to_string(buildIndex) : std::string(name);
    if (buildIndex < 0) {
        buildIndex = Find(name);
    }
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= _definitions.size()) {
        Log::Error(LOG_NAME, "No scene " + label + " is registered");
        return FailedOperation(label);
    }
    const std::string& sceneName = _definitions[static_cast<std::size_t>(buildIndex)].name;
    // Only an additive load is refused here. A single load unloads everything first, so it can
    // reload a scene that is already loaded.
    if (mode == LoadSceneMode::Additive && GetSceneByName(sceneName) != nullptr) {
        Log::Error(LOG_NAME, "The scene \"" + sceneName + "\" is already loaded");
        return FailedOperation(sceneName);
    }

    PendingLoad load{std::make_shared<SceneOperation>(sceneName), buildIndex, mode, false, {}};
    // Copied before load is moved into the queue, so the caller and the queue share one operation.
    SceneHandle operation = load.operation;
    if (async) {
        _pending.push_back(std::move(load));
        return operation;
    }
    // This path does not touch _pending, so the scene is built ahead of background loads asked for
    // earlier.
    StartPreloads(load, false);
    Activate(load);
    return operation;
}

void SceneManager::StartPreloads(PendingLoad& load, bool async) {
    load.started = true;
    for (const auto& preload : _definitions[static_cast<std::size_t>(load.buildIndex)].preloads) {
        // A preload may return a null handle, which is left out and does not count towards
        // progress.
        if (AssetHandle handle = preload(_assets)) {
            if (!async) {
                handle->WaitForCompletion();
            }
            load.assets.push_back(std::move(handle));
        }
    }
}

// The plain average over the assets: two at 0.5 and 1.0 give 0.75. A load without assets counts as
// finished, which also avoids a division by zero.
float SceneManager::PreloadProgress(const PendingLoad& load) const {
    if (load.assets.empty()) {
        return 1.0f;
    }
    float sum = 0.0f;
    for (const auto& asset : load.assets) {
        sum += asset->Progress();
    }
    return sum / static_cast<float>(load.assets.size());
}

void SceneManager::Update() {
    // Unloads asked for during the previous frame have had their nodes destroyed by now.
    for (auto it = _unloads.begin(); it != _unloads.end();) {
        // The first Update that sees an unload only marks it and the second completes it, which
        // leaves a frame in between for the stage to destroy the nodes.
        if (it->scheduled) {
            it->operation->Complete(false);
            it = _unloads.erase(it);
        } else {
            it->scheduled = true;
            ++it;
        }
    }

    // Loads advance together; they activate one after another, in the order they were asked for.
    bool earlierWaiting = false;
    for (std::size_t i = 0; i < _pending.size();) {
        PendingLoad& load = _pending[i];
        if (!load.started) {
            StartPreloads(load, true);
            ++i;
            // A load started now is not polled until the next Update, and it holds back those
            // behind it.
            earlierWaiting = true;
            continue;
        }
        // The average is scaled so that READY_PROGRESS is reached only when the assets are all
        // done: an average of 0.75 gives three quarters of it.
        const float progress = PreloadProgress(load) * SceneOperation::READY_PROGRESS;
        load.operation->SetProgress(progress);
        const bool ready = progress >= SceneOperation::READY_PROGRESS;
        // A load that is ready but stands behind a waiting one still has its progress reported; it
        // just may not activate yet.
        if (!ready || !load.operation->AllowSceneActivation() || earlierWaiting) {
            earlierWaiting = true;
            ++i;
            continue;
        }
        // Moved out of the queue first, because a load requested during activation can make
        // _pending reallocate and leave the reference dangling.
        PendingLoad activating = std::move(load);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        // Activation may ask for more loads; they are queued behind and looked at next frame.
        Activate(activating);
        return;
    }
}

void SceneManager::Activate(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        UnloadAll();
    }
    const Definition& definition = _definitions[static_cast<std::size_t>(load.buildIndex)];
    auto owned = std::make_unique<Scene>(definition.name, load.buildIndex);
    Scene& scene = *owned;
    // Listed before it is built, so lookups by name find it from inside the builder, with IsLoaded
    // still false.
    _loaded.push_back(std::move(owned));

    const std::vector<Node*> existing = Roots(_stage);
    // Roots of scenes just unloaded are only scheduled for destruction and are still on the stage.
    // The snapshot keeps them, and roots of other scenes, from being adopted below.
    const std::set<Node*> before(existing.begin(), existing.end());
    try {
        definition.builder(scene);
    } catch (const std::exception& e) {
        // Roots made before the exception are kept, and the scene goes on to be listed as loaded.
        Log::Error(LOG_NAME, "Building \"" + scene.Name() + "\" failed: " + e.what());
    }
    for (Node* root : Roots(_stage)) {
        if (before.count(root) == 0) {
            // Adopt ignores a root that the builder has already adopted itself.
            scene.Adopt(root);
        }
    }
    scene._loaded = true;
    // Held until here so that the assets stay loaded while the builder uses them.
    ReleaseAssets(load);

    _onSceneLoaded.Invoke(scene);
    // Nothing is active for the first scene or after a single load has unloaded the rest.
    // Listeners hear of the load first, then of the active change, and the operation completes
    // last.
    if (_active == nullptr) {
        ChangeActive(&scene);
    }
    load.operation->Complete(false);
}

SceneHandle SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error(LOG_NAME, "Cannot unload \"" + std::string(name) + "\": it is not loaded");
        return FailedOperation(std::string(name));
    }
    auto operation = std::make_shared<SceneOperation>(scene->Name());
    // The Scene object is gone after this call, so its name is taken for the operation beforehand.
    UnloadNow(*scene);
    _unloads.push_back(PendingUnload{operation, false});
    return operation;
}

void SceneManager::UnloadNow(Scene& scene) {
    const std::string name = scene.Name();
    scene.DestroyRoots();
    scene._loaded = false;
    // The scene must be in _loaded, as the search result is used unchecked. Holding it in removed
    // keeps it alive while listeners receive it as the previous active scene, though lookups no
    // longer find it.
    const auto found = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> removed = std::move(*found);
    _loaded.erase(found);
    if (_active == removed.get()) {
        ChangeActive(_loaded.empty() ? nullptr : _loaded.front().get());
    }
    _onSceneUnloaded.Invoke(name);
}

void SceneManager::UnloadAll() {
    while (!_loaded.empty()) {
        // Going from the back limits active changes: with a, b, c loaded and a active, the only
        // change is to null at the end. With c active, it passes to a first.
        UnloadNow(*_loaded.back());
    }
}

void SceneManager::ReleaseAssets(PendingLoad& load) {
    for (const auto& asset : load.assets) {
        _assets.Release(asset);
    }
    load.assets.clear();
}

bool SceneManager::SetActiveScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        Log::Error(LOG_NAME, "Cannot make \"" + std::string(name) + "\" active: it is not loaded");
        return false;
    }
    // Choosing the scene that is already active succeeds without raising the event.
    if (scene != _active) {
        ChangeActive(scene);
    }
    return true;
}

void SceneManager::ChangeActive(Scene* next) {
    Scene* previous = _active;
    // Set before the event, so listeners that ask for the active scene get the new one.
    _active = next;
    _onActiveSceneChanged.Invoke(previous, next);
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _loaded) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _loaded) {
        if (scene->BuildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

} // namespace twinspot
