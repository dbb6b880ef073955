/*
 * Scans a text once from left to right, cutting it into text and sprite runs and starting a new
 * line at each newline outside a sprite tag. The tag prefix only finds candidates: NameOf decides
 * whether one names a sprite, and a tag without a name is put back as text. HasSpriteTags tests
 * for the prefix alone, so it can be true for a text that yields no sprite run.
 */
#include "engine/ui/TextRuns.h"

namespace twinspot {
namespace {

constexpr std::string_view TAG = "<sprite";

// The sprite name of a tag's attributes (what lies between "<sprite" and ">"), or empty.
std::string NameOf(std::string_view attributes) {
    auto value = [](std::string_view rest) {
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            const char quote = rest.front();
            const auto end = rest.find(quote, 1);
            // Without a closing quote the name is all that remains of the attributes.
            return std::string(end == std::string_view::npos ? rest.substr(1) : rest.substr(1, end - 1));
        }
        const auto end = rest.find_first_of(" \t");
        return std::string(rest.substr(0, end));
    };
    if (const auto name = attributes.find("name="); name != std::string_view::npos) {
        return value(attributes.substr(name + 5));
    }
    if (!attributes.empty() && attributes.front() == '=') {
        return value(attributes.substr(1));
    }
    return {};
}

} // namespace

bool HasSpriteTags(std::string_view text) { return text.find(TAG) != std::string_view::npos; }

std::vector<std::vector<TextRun>> SplitTextRuns(std::string_view text) {
    // Starting with one line keeps lines.back() valid, and an empty text gives one empty line.
    std::vector<std::vector<TextRun>> lines(1);
    auto addText = [&lines](std::string_view part) {
        std::size_t start = 0;
        while (true) {
            const auto newline = part.find('\n', start);
            const auto piece = part.substr(start, newline == std::string_view::npos ? part.npos : newline - start);
            if (!piece.empty()) {
                lines.back().push_back({false, std::string(piece)});
            }
            if (newline == std::string_view::npos) {
                return;
            }
            lines.emplace_back();
            start = newline + 1;
        }
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const auto tag = text.find(TAG, at);
        const auto close = tag == std::string_view::npos ? tag : text.find('>', tag);
        if (tag == std::string_view::npos || close == std::string_view::npos) {
            addText(text.substr(at));
            break;
        }
        addText(text.substr(at, tag - at));
        // In "a<sprite=x>b" the tag starts at 1 and closes at 10, so the attributes are the 2
        // characters from 8, "=x", and the name is "x".
        const std::string name = NameOf(text.substr(tag + TAG.size(), close - tag - TAG.size()));
        if (name.empty()) {
            addText(text.substr(tag, close + 1 - tag)); // not a sprite tag after all
        } else {
            lines.back().push_back({true, name});
        }
        at = close + 1;
    }
    return lines;
}

} // namespace twinspot
