/*
 * Compares the English and Russian text tables on disk with the game's own text list and with each
 * other, appending what it finds to the caller's issue list. CheckLocalisation drives it:
 * ReadTable loads a language, the keys of all sources are merged into one set, and ArgumentsOf
 * then compares the placeholders. A table that could not be read gets its one issue and stays out
 * of the later steps.
 */
#include "LocalisationLint.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "LocalisationWriter.h"
#include "TextFile.h"

namespace twinspot::content {
namespace {

constexpr const char* FOLDER = "Localisation";
constexpr const char* LANGUAGES[] = {"English", "Russian"};

using Table = std::map<std::string, std::string>;

std::string FileOf(const std::string& language) { return std::string(FOLDER) + "/" + language + ".json"; }

// Returns nothing only when the file can't be read or isn't a JSON object. A value that isn't a
// string costs just its own entry, so the rest of the table is still checked.
std::optional<Table> ReadTable(const std::filesystem::path& root, const std::string& language,
                               std::vector<LintIssue>& issues) {
    const std::string file = FileOf(language);
    const auto text = ReadTextFile(root / file);
    if (!text) {
        issues.push_back({file, -1, "is missing"});
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is not an
    // object either, so broken JSON and a top-level array end in the same issue.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        issues.push_back({file, -1, "is not a JSON object"});
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            issues.push_back({file, -1, "the value of \"" + key + "\" is not a text"});
            continue;
        }
        table[key] = value.get<std::string>();
    }
    return table;
}

// The arguments a text takes: "{0}", "{1}", ...
std::set<std::string> ArgumentsOf(const std::string& text) {
    std::set<std::string> found;
    // The search resumes one character after each brace, so "{{0}" still yields "{0}", while "{}"
    // and "{name}" yield nothing. Being a set, the result ignores order and repetition.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (end > open + 1 && end < text.size() && text[end] == '}') {
            found.insert(text.substr(open, end - open + 1));
        }
    }
    return found;
}

}  // namespace

void CheckLocalisation(const std::filesystem::path& root, std::vector<LintIssue>& issues) {
    if (!std::filesystem::is_directory(root / FOLDER)) {
        return;
    }
    std::map<std::string, Table> tables;
    for (const char* language : LANGUAGES) {
        if (auto table = ReadTable(root, language, issues)) {
            tables[language] = std::move(*table);
        }
    }
    std::set<std::string> keys;
    for (const auto& text : LocalisationWriter::Texts()) {
        keys.insert(text.key);
    }
    for (const auto& [language, table] : tables) {
        for (const auto& [key, text] : table) {
            keys.insert(key);
        }
    }
    for (const auto& [language, table] : tables) {
        for (const auto& key : keys) {
            if (!table.contains(key)) {
                issues.push_back({FileOf(language), -1, "lacks the key \"" + key + "\""});
            }
        }
    }
    // Without both tables the at() calls below would throw.
    if (tables.size() < 2) {
        return;
    }
    const Table& english = tables.at(LANGUAGES[0]);
    const Table& russian = tables.at(LANGUAGES[1]);
    for (const auto& [key, text] : english) {
        const auto other = russian.find(key);
        // A key absent from the Russian table was already reported above, so it is passed over
        // here.
        if (other != russian.end() && ArgumentsOf(text) != ArgumentsOf(other->second)) {
            issues.push_back({FileOf(LANGUAGES[1]), -1, "\"" + key + "\" takes other arguments than in English"});
        }
    }
}

}  // namespace twinspot::content
