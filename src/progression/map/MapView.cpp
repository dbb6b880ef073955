/*
 * Draws the map as scene nodes and keeps them in step with the map controller, which holds the
 * state. Start makes the avatar; Update waits for the configuration, builds the map once, and from
 * then on advances the controller before copying marker, cloud, avatar and label state to the
 * nodes. Marker nodes are indexed by level number and episode nodes by spawning order, the same
 * indices the controller uses. Completions are held until the map is in sight. A failure in Start
 * or while building stops all later updates.
 */
#include "progression/map/MapView.h"

#include <algorithm>
#include <string>

#include "configs/RemoteConfigController.h"
#include "core/log/Log.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "engine/world/WorldView.h"
#include "progression/levels/LevelController.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "MapView";

float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

// Only stores its arguments. It has to come before Start, which checks the world and the
// dependencies and uses the avatar's look.
void MapView::Configure(std::string manifest, float pixelsPerUnit, MapSettings settings, MapLooks looks,
                        WorldView* world, Dependencies dependencies, EpisodeLabel label) {
    _manifest = std::move(manifest);
    _backdropPixelsPerUnit = pixelsPerUnit;
    _settings = settings;
    _looks = std::move(looks);
    _world = world;
    _dependencies = dependencies;
    _label = std::move(label);
}

// Converts world units to the pixels in which nodes are placed. Without a world view it falls back
// to the default scale.
Vector2 MapView::Local(Vector2 world) const {
    const WorldView* view = _world.Get();
    return world * (view != nullptr ? view->PixelsPerUnit() : WorldView::DEFAULT_PIXELS_PER_UNIT);
}

void MapView::Start() {
    WorldView* world = _world.Get();
    if (world == nullptr || world->Content() == nullptr || _dependencies.levels == nullptr ||
        _dependencies.configuration == nullptr) {
        Log::Error(LOG_COMPONENT, "the map has no world layer, level controller or configuration");
        // Update tests this flag before it touches the dependencies, so the null pointers found
        // here are not followed there.
        _runtime.failed = true;
        return;
    }
    Node* avatar = SceneKit::Place(*world->Content(), "Avatar", SceneKit::CENTER, _looks.avatarSize);
    // With this pivot the avatar stands with its foot, not its centre, on the position SyncAvatar
    // gives it.
    avatar->SetPivot({0.5f, 0.0f});
    // The avatar covers part of the frontier marker, so it must let taps through to the marker's
    // button.
    SceneKit::Fill(*avatar, Color::White(), _looks.avatar)->SetRaycastTarget(false);
    avatar->SetActive(false);
    _avatar = avatar;
}

bool MapView::BuildMap() {
    Runtime& runtime = _runtime;
    std::vector<std::int32_t> counts = _dependencies.configuration->EpisodesConfig.LevelCounts();
    const std::size_t drawn = MapLayout::CountEpisodes(_manifest);
    // Read refuses lists of different lengths, so the counts are fitted to the drawing first. With
    // 5 counts and 7 drawn episodes the last two get the fallback; with 9 counts the last two are
    // dropped. A malformed manifest counts as 0 and is then reported by Read.
    if (counts.size() != drawn) {
        Log::Error(LOG_COMPONENT, "the configuration counts levels for " + std::to_string(counts.size()) +
                                      " episodes, the map draws " + std::to_string(drawn) + ": the others hold " +
                                      std::to_string(FALLBACK_LEVEL_COUNT) + " levels");
        counts.resize(drawn, FALLBACK_LEVEL_COUNT);
    }
    std::string error;
    auto layout = MapLayout::Read(_manifest, counts, _backdropPixelsPerUnit, error);
    if (!layout) {
        Log::Error(LOG_COMPONENT, "the map cannot be laid out: " + error);
        runtime.failed = true;
        return false;
    }
    _layout = std::move(*layout);
    WorldView* view = _world.Get();
    if (view == nullptr || view->Content() == nullptr) {
        runtime.failed = true;
        return false;
    }
    WorldView& world = *view;
    // The camera's lowest position keeps the first episode's left edge at the screen's left edge, and so
    // (by the map's bounds) the last episode's right edge at the right one, whatever the screen's width.
    const float halfView = world.GetNode().Size().x * 0.5f / world.PixelsPerUnit();
    // With a screen 1080 pixels wide at 100 pixels per unit and an episode of 16.2, this is 5.4 -
    // 8.1 = -2.7. A camera at -2.7 sees from -8.1 on, which is the left edge of an episode centred
    // on 0. The controller copies the settings, so this must precede its creation.
    _settings.startCameraOffsetPhone.x = halfView - _settings.episodeLengthPhone * 0.5f;
    _settings.startCameraOffsetPad.x = halfView - _settings.episodeLengthPad * 0.5f;
    runtime.map = std::make_unique<MapController>(_layout.templates, _settings, *_dependencies.levels, world.Camera());
    const Screen& screen = Engine().GetScreen();
    runtime.map->Build({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // Held from the beginning and not released in this class: completions reach the markers
    // through ShowHeldCompletions in Update.
    runtime.map->HoldCompletions(true);
    for (const auto& episode : runtime.map->Episodes()) {
        BuildEpisodeNodes(*world.Content(), *episode);
    }
    return true;
}

void MapView::BuildEpisodeNodes(Node& content, EpisodeInfo& episode) {
    Runtime& runtime = _runtime;
    // Episodes beyond the drawn ones reuse the backdrops in the same cycle in which the controller
    // reuses the templates: with 5 backdrops, episode 7 takes number 2.
    const std::size_t templateIndex =
        _layout.art.empty() ? 0 : static_cast<std::size_t>(episode.EpisodeNum()) % _layout.art.size();
    const Vector2 artSize = _layout.art.empty() ? Vector2{} : _layout.art[templateIndex].size;
    const Vector2 size = Local({artSize.x * episode.Scale().x, artSize.y * episode.Scale().y});
    Node* root = SceneKit::Place(content, "Episode" + std::to_string(episode.EpisodeNum() + 1), SceneKit::CENTER, size,
                                 Local(episode.Position()));
    // Episodes stay under the avatar, which is the content's last child.
    root->SetSiblingIndex(runtime.episodes.size());
    const auto& backdrop = templateIndex < _looks.backdrops.size() ? _looks.backdrops[templateIndex] : nullptr;
    SceneKit::Fill(*root, Color::White(), backdrop);

    for (LevelInfo& level : episode.Levels()) {
        MarkerNodes marker;
        // The marker is a child of the episode's node, so the episode's position is taken off to
        // get a place relative to its centre.
        marker.node = SceneKit::Place(*root, "Level" + level.NumberText(), SceneKit::CENTER,
                                      {_looks.markerSize, _looks.markerSize},
                                      Local(level.Position() - episode.Position()));
        // The sprites are indexed by the value of LevelLook, so their order in the looks must
        // follow that enum.
        marker.image = SceneKit::Fill(*marker.node, Color::White(), _looks.markers[static_cast<std::size_t>(level.Look())]);
        marker.look = level.Look();
        marker.button = marker.node->AddComponent<Button>();
        // Markers that take no tap keep their own look: the looks already tell the states apart.
        marker.button->SetDisabledColor(Color::White());
        marker.button->SetInteractable(false);
        Node* number = SceneKit::Stretch(*marker.node, "Number");
        marker.number = SceneKit::Label(*number, level.NumberText(), _looks.numberSize, TextAlignment::MiddleCenter,
                                        _looks.lockedNumberColor);
        // Stored by level number, because SyncMarkers and MarkerNode look markers up by it. A slot
        // that is skipped stays without a node.
        const auto index = static_cast<std::size_t>(level.LevelNumber());
        if (runtime.markers.size() <= index) {
            runtime.markers.resize(index + 1);
        }
        runtime.markers[index] = std::move(marker);
    }

    EpisodeNodes nodes{root, nullptr, {}};
    // Fog and clouds are created after the markers, so they lie over them. Neither is a raycast
    // target, so they do not catch taps.
    const std::size_t cloudCount = episode.Clouds().size();
    if (cloudCount > 0) {
        nodes.fog = SceneKit::Fill(*SceneKit::Stretch(*root, "Fog"), _looks.fogColor);
        nodes.fog->SetRaycastTarget(false);
    }
    for (std::size_t i = 0; i < cloudCount; ++i) {
        // The clouds cover the backdrop in a column of overlapping heaps of two widths, every heap's left
        // edge on the episode's, so that none spills over the open episode before it.
        const float rows = static_cast<float>(std::max<std::size_t>(cloudCount, 1));
        // For 4 clouds on an episode of 1000 by 800, each is 380 high and their centres are at
        // -300, -100, 100 and 300, so neighbours overlap by 180. Widths alternate between 1200 and
        // 1080, and shifts of 100 and 40 put both left edges at -500.
        const float width = size.x * (i % 2 == 0 ? 1.2f : 1.08f);
        const Vector2 cloudSize{width, size.y / rows * 1.9f};
        const float y = size.y * ((static_cast<float>(i) + 0.5f) / rows - 0.5f);
        const float x = (width - size.x) * 0.5f;
        Node* cloud = SceneKit::Place(*root, "Cloud" + std::to_string(i + 1), SceneKit::CENTER, cloudSize, {x, y});
        const auto& sprite = _looks.clouds.empty() ? nullptr : _looks.clouds[i % _looks.clouds.size()];
        Image* image = SceneKit::Fill(*cloud, Color::White(), sprite);
        image->SetRaycastTarget(false);
        nodes.clouds.push_back(image);
    }
    // Appended in spawning order: Update takes the size of this list as the index of the next
    // episode to build, and SyncClouds pairs both lists by index.
    runtime.episodes.push_back(std::move(nodes));
}

void MapView::SetupMarkers() {
    Runtime& runtime = _runtime;
    runtime.map->SetupMarkers(_dependencies.configuration->LevelBalanceLibrary);
    // Set once the controller's markers have their states, so Update builds and sets up the map
    // only once.
    _markersReady = true;
    const std::int32_t frontier = _dependencies.levels->LastLevelNum();
    Log::Info(LOG_COMPONENT, "frontier level " + std::to_string(frontier + 1) + " of " +
                                 std::to_string(runtime.map->LevelCount()) + " on the map");
    SyncMarkers();
    SyncClouds();
    // Makes the SyncAvatar call below put the avatar straight on the frontier, with no glide.
    runtime.avatarPlaced = false;
    SyncAvatar(0.0f);
    if (WorldView* world = _world.Get()) {
        world->Place();
    }
}

void MapView::Update() {
    Runtime& runtime = _runtime;
    if (runtime.failed) {
        return;
    }
    if (!_markersReady) {
        // The order matters: BuildMap reads the configuration and must not run before it is
        // loaded. Until then this is tried again every frame, while a failed build sets the failed
        // flag and is not repeated.
        if (!_dependencies.configuration->DataLoaded || !BuildMap()) {
            return;
        }
        SetupMarkers();
    }
    runtime.map->Update(Time::UnscaledDeltaTime());
    // Comes before the nodes are built and synchronised, so an episode spawned by a shown
    // completion gets its nodes and the new frontier its look in the same frame.
    if (runtime.map->HasHeldCompletions() && MapInSight()) {
        runtime.map->ShowHeldCompletions();
        Log::Info(LOG_COMPONENT,
                  "frontier moved on to level " + std::to_string(_dependencies.levels->LastLevelNum() + 1));
    }
    // An unlocked episode spawns one more at the end of the map.
    WorldView* world = _world.Get();
    while (world != nullptr && world->Content() != nullptr && runtime.episodes.size() < runtime.map->Episodes().size()) {
        BuildEpisodeNodes(*world->Content(), *runtime.map->Episodes()[runtime.episodes.size()]);
    }
    SyncMarkers();
    SyncClouds();
    SyncAvatar(Time::UnscaledDeltaTime());
    SyncLabel();
}

void MapView::SyncMarkers() {
    Runtime& runtime = _runtime;
    const LevelInfo* frontier = runtime.map->AvatarLevel();
    for (std::size_t i = 0; i < runtime.markers.size(); ++i) {
        MarkerNodes& marker = runtime.markers[i];
        const LevelInfo* level = runtime.map->Level(static_cast<std::int32_t>(i));
        if (marker.node == nullptr || level == nullptr) {
            continue;
        }
        const LevelLook look = level->Look();
        // Sprites are replaced only when the look differs from the one last shown.
        if (look != marker.look) {
            marker.look = look;
            marker.image->SetSprite(_looks.markers[static_cast<std::size_t>(look)]);
        }
        const bool locked = !level->IsUnlocked();
        marker.number->SetColor(locked ? _looks.lockedNumberColor : _looks.numberColor);
        // The avatar's marker alone is not enough: when the frontier lies past the end of the map,
        // the avatar stands on the last marker, which may be completed and then takes no tap.
        const bool isFrontier = level == frontier && level->IsUnlocked() && !level->IsCompleted();
        if (isFrontier != marker.frontier) {
            marker.frontier = isFrontier;
            marker.button->SetInteractable(isFrontier);
            // The connection changes hands together with the interactable state, so a marker has
            // one click handler while it is the frontier and none afterwards.
            marker.click = isFrontier ? marker.button->OnClick().Add(this, &MapView::OnFrontierClick) : Connection();
        }
    }
}

void MapView::SyncClouds() {
    Runtime& runtime = _runtime;
    const auto& episodes = runtime.map->Episodes();
    for (std::size_t e = 0; e < runtime.episodes.size() && e < episodes.size(); ++e) {
        const auto& clouds = episodes[e]->Clouds();
        auto& images = runtime.episodes[e].clouds;
        if (Image* fog = runtime.episodes[e].fog) {
            // The fog follows the most opaque visible cloud: with clouds at 0.2 and 0.6 and a fog
            // colour alpha of 0.5 it is drawn at 0.3. It is switched off once no visible cloud has
            // any alpha left.
            float alpha = 0.0f;
            for (const auto& cloud : clouds) {
                alpha = cloud.visible ? std::max(alpha, cloud.alpha) : alpha;
            }
            if (fog->GetNode().ActiveSelf() != (alpha > 0.0f)) {
                fog->GetNode().SetActive(alpha > 0.0f);
            }
            fog->SetAlpha(alpha * _looks.fogColor.a);
        }
        for (std::size_t c = 0; c < images.size() && c < clouds.size(); ++c) {
            Image* image = images[c];
            if (image->GetNode().ActiveSelf() != clouds[c].visible) {
                image->GetNode().SetActive(clouds[c].visible);
            }
            image->SetAlpha(clouds[c].alpha);
        }
    }
}

void MapView::SyncAvatar(float deltaTime) {
    Runtime& runtime = _runtime;
    Node* avatar = _avatar.Get();
    const LevelInfo* level = runtime.map->AvatarLevel();
    if (avatar == nullptr) {
        return;
    }
    if (level == nullptr) {
        avatar->SetActive(false);
        return;
    }
    const Vector2 target = Local(level->Position()) + Vector2{0.0f, _looks.avatarLift};
    if (!runtime.avatarPlaced) {
        runtime.avatarPlaced = true;
        runtime.avatarFrom = target;
        runtime.avatarTo = target;
        // Counting the move as finished puts t at 1, so the first placement shows no glide.
        runtime.avatarElapsed = _looks.avatarMoveSeconds;
    } else if (!(target == runtime.avatarTo)) {
        // A glide starts from where the avatar is now, so a target that changes halfway causes no
        // jump.
        runtime.avatarFrom = avatar->AnchoredPosition();
        runtime.avatarTo = target;
        runtime.avatarElapsed = 0.0f;
    }
    runtime.avatarElapsed = std::min(runtime.avatarElapsed + deltaTime, _looks.avatarMoveSeconds);
    // A move time of zero goes straight to the target instead of dividing by zero.
    const float t = _looks.avatarMoveSeconds > 0.0f ? runtime.avatarElapsed / _looks.avatarMoveSeconds : 1.0f;
    avatar->SetAnchoredPosition(runtime.avatarFrom + (runtime.avatarTo - runtime.avatarFrom) * EaseInOut(t));
    if (!avatar->ActiveSelf()) {
        avatar->SetActive(true);
    }
}

void MapView::SyncLabel() {
    Runtime& runtime = _runtime;
    const std::int32_t episode = runtime.map->NearestEpisode() + 1;
    // The controller reports -1 when it has no episode, which becomes 0 here and is not passed on.
    // The callback gets numbers from 1, and only when they change.
    if (episode != runtime.label && episode > 0) {
        runtime.label = episode;
        if (_label) {
            _label(episode);
        }
    }
}

// Tests the middle of the screen: the map is in sight when the node hit there is this one or lies
// below it, so another view that catches the ray there keeps completions waiting.
bool MapView::MapInSight() const {
    const Screen& screen = Engine().GetScreen();
    const RaycastHit hit = Raycaster::Raycast(
        GetNode().GetStage(), {static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f});
    return hit.node != nullptr && (hit.node == &GetNode() || hit.node->IsChildOf(&GetNode()));
}

void MapView::OnFrontierClick() {
    if (_dependencies.levels != nullptr) {
        // No level number is passed: the level controller opens its own last level, and only the
        // frontier marker is connected to this handler.
        _dependencies.levels->OpenLastPlayView();
    }
}

// Gives nullptr for a number outside the built markers, which includes every number before the map
// is built.
Node* MapView::MarkerNode(std::int32_t levelNumber) const {
    const Runtime& runtime = _runtime;
    if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= runtime.markers.size()) {
        return nullptr;
    }
    return runtime.markers[static_cast<std::size_t>(levelNumber)].node;
}

void MapView::OnDestroy() {
    Runtime& runtime = _runtime;
    for (auto& marker : runtime.markers) {
        // Dropping the connections keeps the buttons from calling OnFrontierClick on a view that
        // is gone.
        marker.click = {};
    }
}

} // namespace twinspot
