/*
 * Resolves a competitor's picture on the first request, stores it by id and hands the stored one
 * out afterwards.
 */
#include "ui/tournament/AvatarsPool.h"

#include <cstdint>

namespace twinspot {

AvatarsPool::AvatarsPool(std::vector<std::shared_ptr<Sprite>> builtIn, OwnAvatar ownAvatar)
    : _builtIn(std::move(builtIn)), _ownAvatar(std::move(ownAvatar)) {}

int AvatarsPool::BuiltInIndex(const std::string& id) const {
    if (_builtIn.empty()) {
        return -1;
    }
    // FNV-1a: the same id picks the same portrait on every platform.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : id) {
        // The cast keeps bytes above 127 from being sign-extended, which would change the hash
        // where char is signed.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    // With 5 portraits the result is 0 to 4; another number of portraits can give an id another
    // face.
    return static_cast<int>(hash % _builtIn.size());
}

void AvatarsPool::SetAvatarAsync(const LeaderboardPlayer& competitor,
                                 const std::function<void(std::shared_ptr<Sprite>)>& callback) {
    Entry& entry = _pool[competitor.Id];
    // The flag, not the picture, marks a finished lookup, so a null picture is kept and not looked
    // up again.
    if (!entry.loaded) {
        if (competitor.IsMe && _ownAvatar) {
            entry.picture = _ownAvatar();
        } else if (const int index = BuiltInIndex(competitor.Id); index >= 0) {
            entry.picture = _builtIn[static_cast<std::size_t>(index)];
        }
        entry.loaded = true;
    }
    if (callback) {
        callback(entry.picture);
    }
}

} // namespace twinspot
