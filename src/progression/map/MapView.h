#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "progression/map/MapController.h"
#include "progression/map/MapLayout.h"

namespace twinspot {

class Button;
class Image;
class LevelController;
class Node;
class RemoteConfigController;
class Sprite;
class Text;
class WorldView;

// The map's look: one sprite per marker look (in LevelLook order), the avatar, the clouds, a backdrop per
// episode template, and the sizes (canvas units) they are drawn at.
struct MapLooks {
    std::array<std::shared_ptr<Sprite>, 6> markers;
    std::shared_ptr<Sprite> avatar;
    std::vector<std::shared_ptr<Sprite>> clouds;
    std::vector<std::shared_ptr<Sprite>> backdrops;
    float markerSize = 150.0f;
    float numberSize = 58.0f;
    Color numberColor = Color::White();
    Color lockedNumberColor{1.0f, 1.0f, 1.0f, 0.85f};
    // The haze under the clouds, so that nothing of a locked episode shows between them.
    Color fogColor{0.9f, 0.93f, 0.97f, 0.9f};
    Vector2 avatarSize{120.0f, 150.0f};
    // How far above its marker's centre the avatar's foot stands.
    float avatarLift = 55.0f;
    float avatarMoveSeconds = 0.6f;
};

// The episode map on the world layer: once the remote configuration has loaded (it counts the levels of
// each episode and says which levels are hard) builds the map for the screen, gives every spawned episode its
// nodes (backdrop, markers with their numbers, clouds) and keeps them in step with the map's state every
// frame: marker looks, the avatar gliding to the frontier, the clouds' fade and the episode label.
// Completions that happen during a match are held and shown when the player is back on the map: once
// nothing covers the middle of the screen but the map itself (the match, its windows and curtains gone). The frontier's marker is a button that asks for the frontier level's play
// flow, as the play button does; the others take no tap.
class MapView final : public ComponentOf<MapView> {
public:
    struct Dependencies {
        LevelController* levels = nullptr;
        const RemoteConfigController* configuration = nullptr;
    };
    // Called with the number (from 1) of the episode nearest to the camera whenever it changes.
    using EpisodeLabel = std::function<void(std::int32_t)>;

    MapView() = default;

    // Episodes the map gives FALLBACK_LEVEL_COUNT levels each when the configuration counts none for it.
    static constexpr std::int32_t FALLBACK_LEVEL_COUNT = 15;

    // manifest: the map's description ("Map/map.json"), read with the configuration's level counts once
    // the configuration has loaded; pixelsPerUnit turns its backdrop pixels into world units.
    void Configure(std::string manifest, float pixelsPerUnit, MapSettings settings, MapLooks looks, WorldView* world,
                   Dependencies dependencies, EpisodeLabel label);

    MapController* Controller() const { return _runtime.map.get(); }
    bool MarkersReady() const { return _markersReady; }
    // The node of a level's marker, nullptr when the map has none.
    Node* MarkerNode(std::int32_t levelNumber) const;
    Node* Avatar() const { return _avatar.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct MarkerNodes {
        Node* node = nullptr;
        Image* image = nullptr;
        Text* number = nullptr;
        Button* button = nullptr;
        LevelLook look = LevelLook::Locked;
        bool frontier = false;
        Connection click;
    };
    struct EpisodeNodes {
        Node* root = nullptr;
        Image* fog = nullptr;
        std::vector<Image*> clouds;
    };
    struct Runtime {
        std::unique_ptr<MapController> map;
        std::vector<EpisodeNodes> episodes;
        std::vector<MarkerNodes> markers;
        std::int32_t label = 0;
        Vector2 avatarFrom{};
        Vector2 avatarTo{};
        float avatarElapsed = 0.0f;
        bool avatarPlaced = false;
        bool failed = false;
    };

    // Reads the layout with the configuration's level counts and builds the map and its nodes.
    bool BuildMap();
    void BuildEpisodeNodes(Node& content, EpisodeInfo& episode);
    void SetupMarkers();
    void SyncMarkers();
    void SyncClouds();
    void SyncAvatar(float deltaTime);
    void SyncLabel();
    // Whether the map is what the player sees in the middle of the screen.
    bool MapInSight() const;
    void OnFrontierClick();
    Vector2 Local(Vector2 world) const;

    std::string _manifest;
    float _backdropPixelsPerUnit = 100.0f;
    MapLayout _layout;
    MapSettings _settings;
    MapLooks _looks;
    Ref<WorldView> _world;
    Ref<Node> _avatar;
    Dependencies _dependencies;
    EpisodeLabel _label;
    Fresh<bool> _markersReady;
    Fresh<Runtime> _runtime;
};

} // namespace twinspot
