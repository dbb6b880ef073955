#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

// A text split at its inline sprite tags: <sprite name="x">, <sprite name=x> or <sprite="x">. Other
// angle brackets stay text.
struct TextRun {
    bool isSprite = false;
    std::string text; // the text, or the sprite's name
};

// Lines (split at line breaks) of runs. Empty runs are dropped.
std::vector<std::vector<TextRun>> SplitTextRuns(std::string_view text);
bool HasSpriteTags(std::string_view text);

} // namespace twinspot
