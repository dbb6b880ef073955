/*
 * Keeps every player in one of two lists, and the active state of its node follows the list. Spawn
 * takes the front of the idle queue and lists it as in use; Despawn puts it back at the end of the
 * queue. A newly made player enters through the idle queue as well, so Spawn makes one and then
 * takes it the ordinary way.
 */
#include "services/audio/AudioPool.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/scene/Node.h"
#include "services/audio/AudioPlayer.h"

namespace twinspot {

void AudioPool::Preload() {
    if (!_audioPlayerPrefab) {
        Log::Error("AudioPool", "no player template: no player made");
        return;
    }
    for (std::int32_t i = 0; i < _preloadedSoundsAmount; ++i) {
        CreateNewPlayerToQueue();
    }
}

AudioPlayer* AudioPool::TrySpawn() {
    if (_openedPool.empty()) {
        return nullptr;
    }
    AudioPlayer* player = _openedPool.front();
    _openedPool.pop_front();
    _closedPool.push_back(player);
    player->GetNode().SetActive(true);
    return player;
}

AudioPlayer* AudioPool::Spawn() {
    if (AudioPlayer* player = TrySpawn()) {
        return player;
    }
    CreateNewPlayerToQueue();
    // Still nullptr when no player could be made, for example without a template, so callers must
    // check the result.
    return TrySpawn();
}

void AudioPool::Despawn(AudioPlayer* player) {
    const auto found = std::find(_closedPool.begin(), _closedPool.end(), player);
    if (found == _closedPool.end()) {
        Log::Warning("AudioPool", "You are trying to despawn AudioPlayer which not in the pool");
        return;
    }
    // Taking it off the list means that a second Despawn of the same player ends in the warning
    // above, and the player is not queued twice for two callers.
    _closedPool.erase(found);
    player->GetNode().SetActive(false);
    _openedPool.push_back(player);
}

void AudioPool::CreateNewPlayerToQueue() {
    const Node* prefab = _audioPlayerPrefab.Get();
    if (prefab == nullptr) {
        Log::Error("AudioPool", "no player template: no player made");
        return;
    }
    Node* copy = Node::Instantiate(*prefab, &GetNode());
    auto* player = copy->GetComponent<AudioPlayer>();
    if (player == nullptr) {
        Log::Error("AudioPool", "the player template has no AudioPlayer");
        Node::Destroy(copy);
        return;
    }
    player->Initialize(this);
    copy->SetActive(false);
    _openedPool.push_back(player);
}

} // namespace twinspot
