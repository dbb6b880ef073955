#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CataloguePlan.h"

namespace twinspot::content {

// The packaged defaults of the eleven remote configuration keys: "config/<Key>.json" in the content
// folder, each holding exactly the JSON text the remote service would deliver for that key; the map's
// key "Episodes" (the level count of each episode, {"episodes": [{"levelCount": n}, ...]}); and the
// bot model's asset, the resource "BotConfiguration" at the content root.
class ConfigWriter {
public:
    static constexpr const char* BOT_CONFIGURATION_FILE = "BotConfiguration.json";
    static constexpr const char* EPISODES_KEY = "Episodes";

    ConfigWriter(std::filesystem::path root, std::vector<PicturePlan> catalogue);

    bool Write(std::ostream& err) const;

    // The texts by key, in the order the game reads them.
    std::vector<std::pair<std::string, std::string>> Records() const;
    // The text of the bot model's asset.
    static std::string BotConfiguration();
    // The text of the map's episodes key.
    static std::string Episodes();

private:
    std::string Pictures() const;

    std::filesystem::path _root;
    std::vector<PicturePlan> _catalogue;
};

}  // namespace twinspot::content
