#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace twinspot {

class Opponent;

// One find of one participant: the payload of the find signals. Copied when passed.
struct DifferencesData {
    Opponent* opponent = nullptr;
    // Index of the picture within the current round.
    std::int32_t pictureId = 0;
    // The finder's name for a bot's find; absent for the player's.
    std::optional<std::string> name;
    // The difference's number within the picture.
    std::int32_t currentId = 0;
    // For a bot's find: the bot's own live set of differences found in the picture (not a copy).
    const std::set<std::int32_t>* diffsFound = nullptr;

    // "PictureId:{0}; Name:{1}; CurrentId:{2}; DifferencesArray:{3}"
    std::string ToString() const {
        std::string found;
        if (diffsFound) {
            for (const auto id : *diffsFound) {
                found += std::to_string(id);
            }
        }
        return "PictureId:" + std::to_string(pictureId) + "; Name:" + name.value_or(std::string()) +
               "; CurrentId:" + std::to_string(currentId) + "; DifferencesArray:" + found;
    }
};

} // namespace twinspot
