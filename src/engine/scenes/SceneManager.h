#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "engine/assets/Addressables.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneOperation.h"

namespace twinspot {

class Stage;

enum class LoadSceneMode {
    Single, // every loaded scene is unloaded first
    Additive, // the scene joins the loaded ones
};

using SceneHandle = std::shared_ptr<SceneOperation>;

// The application's scenes. Each is registered with a builder (the code that creates its nodes and
// components) and, optionally, assets to load before it is built; the build index is the order of
// registration ("LoadingScene" is 0, "Main" 1). A background load starts those assets on the next
// Update, reports their progress up to 0.9, and builds the scene once they have arrived and activation
// is allowed; loads activate in the order they were asked for. The frame loop calls Update once per
// frame. Main thread only.
class SceneManager {
public:
    static constexpr std::string_view LOADING_SCENE = "LoadingScene";
    static constexpr std::string_view MAIN_SCENE = "Main";

    using Builder = std::function<void(Scene&)>;
    // Starts the load of an asset the scene needs; the handle is held until the scene is built.
    using Preload = std::function<AssetHandle(Addressables&)>;

    // Scenes are built on stage, and the roots a build adds to it belong to that scene.
    SceneManager(Addressables& assets, Stage& stage) : _assets(assets), _stage(stage) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The build index, or -1 (logged) when the name is taken.
    int RegisterScene(std::string name, Builder builder, std::vector<Preload> preloads = {});

    // Builds the scene now, skipping background steps (its preloads load synchronously).
    SceneHandle LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    SceneHandle LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    SceneHandle LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    SceneHandle LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's nodes at the end of this frame; done at the next Update.
    SceneHandle UnloadSceneAsync(std::string_view name);

    bool SetActiveScene(std::string_view name);
    // The active scene, or nullptr when none is loaded. The first scene loaded becomes active.
    Scene* GetActiveScene() const { return _active; }
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    std::size_t SceneCount() const { return _loaded.size(); }
    std::size_t SceneCountInBuildSettings() const { return _definitions.size(); }

    void Update();

    Event<Scene&>::Sink OnSceneLoaded() { return _onSceneLoaded; }
    Event<const std::string&>::Sink OnSceneUnloaded() { return _onSceneUnloaded; }
    // Previous (may be null), then the new active scene (may be null).
    Event<Scene*, Scene*>::Sink OnActiveSceneChanged() { return _onActiveSceneChanged; }

private:
    struct Definition {
        std::string name;
        Builder builder;
        std::vector<Preload> preloads;
    };
    struct PendingLoad {
        SceneHandle operation;
        int buildIndex;
        LoadSceneMode mode;
        bool started = false;
        std::vector<AssetHandle> assets;
    };
    struct PendingUnload {
        SceneHandle operation;
        bool scheduled = false;
    };

    // The build index of the scene, or -1.
    int Find(std::string_view name) const;
    SceneHandle Request(std::string_view name, int buildIndex, LoadSceneMode mode, bool async);
    void StartPreloads(PendingLoad& load, bool async);
    float PreloadProgress(const PendingLoad& load) const;
    void Activate(PendingLoad& load);
    void UnloadNow(Scene& scene);
    void UnloadAll();
    void ReleaseAssets(PendingLoad& load);
    void ChangeActive(Scene* next);
    static SceneHandle FailedOperation(std::string name);

    Addressables& _assets;
    Stage& _stage;
    std::vector<Definition> _definitions;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<PendingLoad> _pending;
    std::vector<PendingUnload> _unloads;
    Scene* _active = nullptr;
    Event<Scene&> _onSceneLoaded;
    Event<const std::string&> _onSceneUnloaded;
    Event<Scene*, Scene*> _onActiveSceneChanged;
};

} // namespace twinspot
