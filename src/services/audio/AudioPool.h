#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class AudioPlayer;
class Node;

// Reusable players made from a template under the pool's node: idle ones are inactive and queued, the
// ones in use are active and listed. The pool grows without bound when Spawn finds none idle.
class AudioPool final : public ComponentOf<AudioPool> {
public:
    static constexpr std::int32_t DEFAULT_PRELOADED_SOUNDS_AMOUNT = 25;

    AudioPool() = default;

    // The template: a node holding an AudioSource and an AudioPlayer.
    void SetPlayerPrefab(Node* prefab) { _audioPlayerPrefab = prefab; }
    void SetPreloadedSoundsAmount(std::int32_t amount) { _preloadedSoundsAmount = amount; }
    std::int32_t PreloadedSoundsAmount() const { return _preloadedSoundsAmount; }

    // Makes the preloaded amount of idle players.
    void Preload();
    // An idle player, activated and listed as in use; nullptr when none is idle.
    AudioPlayer* TrySpawn();
    // TrySpawn, or one more player made for the purpose.
    AudioPlayer* Spawn();
    // Back to idle; a player not in use is warned about and left alone.
    void Despawn(AudioPlayer* player);

    std::size_t IdleCount() const { return _openedPool.size(); }
    std::size_t InUseCount() const { return _closedPool.size(); }

private:
    void CreateNewPlayerToQueue();

    Ref<Node> _audioPlayerPrefab;
    std::int32_t _preloadedSoundsAmount = DEFAULT_PRELOADED_SOUNDS_AMOUNT;
    Fresh<std::deque<AudioPlayer*>> _openedPool;
    Fresh<std::vector<AudioPlayer*>> _closedPool;
};

} // namespace twinspot
