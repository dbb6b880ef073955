/*
 * Prepares the episode map in two stages that share their asset addresses. Preloads returns
 * deferred loads for the markers, avatar, clouds, backdrops and manifest; Build then requests the
 * same addresses with the same asset types and hands the results to the map view, along with the
 * world layer, the settings and two controllers. Art added to one stage therefore belongs in the
 * other too. Build uses the resolved asset system without a check, so the container must hold it
 * by then.
 */
#include "scenes/map/MapBuilder.h"

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "engine/world/WorldView.h"
#include "progression/levels/LevelController.h"
#include "progression/map/MapView.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot::MapBuilder {
namespace {

using namespace SceneKit;

// Both the preloads and Looks count up to this, so files episode_01 to episode_12 have to exist.
constexpr int EPISODE_ART_COUNT = 12;
constexpr int CLOUD_ART_COUNT = 4;
// What lies beyond the episodes' edges: deep water.
constexpr Color SEA{0.16f, 0.36f, 0.52f, 1.0f};
constexpr Color LABEL_PANEL{0.05f, 0.12f, 0.2f, 0.55f};

// Takes a zero-based index and pads one-digit numbers: index 0 gives "Map/episode_01.jpg" and
// index 11 gives "Map/episode_12.jpg".
std::string EpisodeFile(int index) {
    const std::string number = std::to_string(index + 1);
    return "Map/episode_" + std::string(number.size() < 2 ? "0" : "") + number + ".jpg";
}

// The art drawn at its full size; the backdrops (the largest pictures of the game, one per episode) are
// decoded at half their size, which the map draws them at anyway, so that all of them fit in a fraction
// of the memory.
std::vector<std::string> SpriteAddresses() {
    // The order matters, because Looks reads this list by position: the markers in the order of
    // looks.markers, then the avatar directly after them.
    std::vector<std::string> addresses = {"Map/marker_active.png", "Map/marker_active_hard.png",
                                          "Map/marker_completed.png", "Map/marker_completed_hard.png",
                                          "Map/marker_locked.png", "Map/marker_locked_hard.png",
                                          "Map/avatar_marker.png"};
    for (int i = 0; i < CLOUD_ART_COUNT; ++i) {
        addresses.push_back("Map/cloud_" + std::to_string(i + 1) + ".png");
    }
    return addresses;
}

// A sprite that the scene's preloads decoded already; the image keeps it once the handle is given back.
template <class T = Sprite>
std::shared_ptr<Sprite> LoadSprite(Addressables& assets, const std::string& address) {
    // T has to agree with the type preloaded for the address: HalfSizeSprite for the backdrops,
    // Sprite for the other art.
    const AssetHandle handle = assets.LoadAsset<T>(address);
    std::shared_ptr<Sprite> sprite = handle->Result<T>();
    assets.Release(handle);
    return sprite;
}

std::string LoadManifest(Addressables& assets) {
    const AssetHandle handle = assets.LoadAsset<TextAsset>(MANIFEST);
    const auto text = handle->Result<TextAsset>();
    // The text is copied into a string of its own before the handle is released; a missing result
    // gives an empty manifest.
    std::string manifest = text != nullptr ? text->Text() : std::string();
    assets.Release(handle);
    return manifest;
}

MapLooks Looks(Addressables& assets) {
    MapLooks looks;
    const std::vector<std::string> addresses = SpriteAddresses();
    for (std::size_t i = 0; i < looks.markers.size(); ++i) {
        looks.markers[i] = LoadSprite(assets, addresses[i]);
    }
    // With the markers at the front of the list, their number is also the avatar's index.
    looks.avatar = LoadSprite(assets, addresses[looks.markers.size()]);
    for (int i = 0; i < CLOUD_ART_COUNT; ++i) {
        looks.clouds.push_back(LoadSprite(assets, "Map/cloud_" + std::to_string(i + 1) + ".png"));
    }
    for (int i = 0; i < EPISODE_ART_COUNT; ++i) {
        looks.backdrops.push_back(LoadSprite<HalfSizeSprite>(assets, EpisodeFile(i)));
    }
    return looks;
}

// Lengths are in world units: 1620 pixels at 80 per unit make an episode 20.25 units long, on
// phone and pad alike.
MapSettings Settings() {
    MapSettings settings;
    // A backdrop's width: 1620 pixels.
    settings.episodeLengthPhone = 1620.0f / BACKDROP_PIXELS_PER_UNIT;
    settings.episodeLengthPad = settings.episodeLengthPhone;
    settings.globalMapContainer = {0.0f, BACKDROP_RAISE};
    settings.episodeFrontPrespawnCount = 2;
    settings.completedLevelCameraSeconds = 0.6f;
    return settings;
}

} // namespace

// Nothing loads here; each entry starts its load when it is called with the asset system. The list
// holds 7 marker and avatar sprites, 4 clouds, 12 backdrops and the manifest, 24 entries in all.
std::vector<SceneManager::Preload> Preloads() {
    std::vector<SceneManager::Preload> preloads;
    for (const auto& address : SpriteAddresses()) {
        // The address is captured by value, since the list it comes from is gone once this loop
        // ends.
        preloads.emplace_back([address](Addressables& assets) { return assets.LoadAssetAsync<Sprite>(address); });
    }
    for (int i = 0; i < EPISODE_ART_COUNT; ++i) {
        preloads.emplace_back(
            [address = EpisodeFile(i)](Addressables& assets) { return assets.LoadAssetAsync<HalfSizeSprite>(address); });
    }
    preloads.emplace_back([](Addressables& assets) { return assets.LoadAssetAsync<TextAsset>(MANIFEST); });
    return preloads;
}

MapView* Build(Node& canvas, Container& container) {
    Node* map = Stretch(canvas, "Map");
    map->SetAsFirstSibling();
    Fill(*map, SEA);
    auto* world = map->AddComponent<WorldView>();
    // Canvas units here, not backdrop pixels: an episode of 20.25 world units spans 2025 canvas
    // units.
    world->SetPixelsPerUnit(PIXELS_PER_UNIT);
    world->SetContent(Place(*map, "World", CENTER, {}));

    // The word and the number apart: scrolling changes the number only, which allocates nothing.
    Node* label = Place(*map, "EpisodeLabel", TOP, {420.0f, 84.0f}, {0.0f, -250.0f});
    Fill(*label, LABEL_PANEL)->SetRaycastTarget(false);
    Node* caption = Stretch(*label, "Caption", 0.0f, 0.0f, 150.0f, 0.0f);
    Label(*caption, "", 52.0f, TextAlignment::MiddleRight);
    caption->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey("map.episode");
    // The caption ends 150 short of the panel's right edge, at 270 of 420, and the number starts
    // at 286, which leaves a gap of 16 between them.
    Text* number = Label(*Stretch(*label, "Number", 286.0f, 0.0f, 0.0f, 0.0f), "", 52.0f, TextAlignment::MiddleLeft);

    Addressables& assets = *container.Resolve<Addressables>();
    MapView::Dependencies dependencies;
    // The view receives plain pointers, so both controllers must outlive its use of them.
    dependencies.levels = container.Resolve<LevelController>().get();
    dependencies.configuration = container.Resolve<RemoteConfigController>().get();
    auto* view = map->AddComponent<MapView>();
    view->Configure(LoadManifest(assets), BACKDROP_PIXELS_PER_UNIT, Settings(), Looks(assets), world, dependencies,
                    [number](std::int32_t episode) {
                        // The longest 32-bit value, -2147483648, takes 11 characters, so 16 are
                        // always enough and the conversion's error code needs no check. to_chars
                        // writes no terminator, hence the length taken from the end pointer:
                        // episode 12 gives a view of two characters.
                        std::array<char, 16> digits{};
                        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), episode).ptr;
                        number->SetText(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
                    });
    return view;
}

} // namespace twinspot::MapBuilder
