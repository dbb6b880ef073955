#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progression/tournament/LeaderboardPlayer.h"

namespace twinspot {

class Sprite;

// The pictures of the tournament's competitors by backend id. The player's own entry gets his avatar;
// every other competitor one of the built-in portraits, chosen from his id so that he keeps the same face
// in every list and every run. A competitor keeps the picture he got first.
class AvatarsPool {
public:
    using OwnAvatar = std::function<std::shared_ptr<Sprite>()>;

    AvatarsPool(std::vector<std::shared_ptr<Sprite>> builtIn, OwnAvatar ownAvatar);

    // Calls back with the competitor's picture (at once: every picture is local).
    void SetAvatarAsync(const LeaderboardPlayer& competitor, const std::function<void(std::shared_ptr<Sprite>)>& callback);

    // The built-in portrait an id maps to, or -1 without portraits.
    int BuiltInIndex(const std::string& id) const;
    std::size_t Size() const { return _pool.size(); }

private:
    struct Entry {
        bool loaded = false;
        std::shared_ptr<Sprite> picture;
    };

    std::vector<std::shared_ptr<Sprite>> _builtIn;
    OwnAvatar _ownAvatar;
    std::map<std::string, Entry> _pool;
};

} // namespace twinspot
