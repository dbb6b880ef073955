/*
 * Checks the localisation linter on the tables that LocalisationWriter produces. For each case the
 * tables are written anew, linted once to show that they have no issues, damaged in one way and
 * linted again, and the second run must contain the case's message. English serves as the
 * reference: a key or argument that differs is reported against the Russian table.
 */
#include "LocalisationLint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "LocalisationWriter.h"

namespace twinspot::content {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Each call starts with an empty list, so the issues found before and after a damage never mix.
std::vector<std::string> IssueTexts(const std::filesystem::path& root) {
    std::vector<LintIssue> issues;
    CheckLocalisation(root, issues);
    std::vector<std::string> texts;
    for (const auto& issue : issues) {
        texts.push_back(issue.Text());
    }
    return texts;
}

// The language is the table's file name without its extension. The edit works on the parsed table
// in place, and the result replaces the file, so the table must still be valid JSON at this point.
void EditTable(const std::filesystem::path& root, const char* language,
               const std::function<void(nlohmann::json&)>& edit) {
    const auto file = root / "Localisation" / (std::string(language) + ".json");
    auto table = nlohmann::json::parse(ReadFile(file));
    edit(table);
    WriteFile(file, table.dump(2));
}

TEST(LocalisationLint, TheWrittenTablesAreCleanAndEachDamageIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* expected;
    };
    // A key added only to English is expected as a gap in Russian, just like one erased from
    // Russian. In the last case the Russian text has no placeholder left, which has to count as
    // taking other arguments.
    const Case cases[] = {
        {"MissingEnglish", [](const auto& root) { std::filesystem::remove(root / "Localisation/English.json"); },
         "Localisation/English.json: is missing"},
        {"RussianNotJson", [](const auto& root) { WriteFile(root / "Localisation/Russian.json", "{\"a\": "); },
         "Localisation/Russian.json: is not a JSON object"},
        {"KeyMissingInRussian",
         [](const auto& root) { EditTable(root, "Russian", [](auto& t) { t.erase("connection_error.retry"); }); },
         "Localisation/Russian.json: lacks the key \"connection_error.retry\""},
        {"KeyOnlyInEnglish",
         [](const auto& root) { EditTable(root, "English", [](auto& t) { t["extra.key"] = "Extra"; }); },
         "Localisation/Russian.json: lacks the key \"extra.key\""},
        {"NotAText", [](const auto& root) { EditTable(root, "English", [](auto& t) { t["round_info.round"] = 3; }); },
         "Localisation/English.json: the value of \"round_info.round\" is not a text"},
        {"ArgumentLost",
         [](const auto& root) { EditTable(root, "Russian", [](auto& t) { t["round_info.round"] = "Раунд"; }); },
         "Localisation/Russian.json: \"round_info.round\" takes other arguments than in English"},
    };
    for (const auto& c : cases) {
        // All cases share one test, so the trace is what ties a failure to its case.
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::ostringstream errors;
        // A failed write ends the whole test, including the cases still to come, since there would
        // be nothing to damage.
        ASSERT_TRUE(LocalisationWriter(folder.Path()).Write(errors)) << errors.str();
        // Shows that the message expected below comes from the damage and was not there before.
        EXPECT_THAT(IssueTexts(folder.Path()), ::testing::IsEmpty()) << "the tables as written";
        c.damage(folder.Path());
        EXPECT_THAT(IssueTexts(folder.Path()), ::testing::Contains(HasSubstr(c.expected)));
    }
}

} // namespace
} // namespace twinspot::content
