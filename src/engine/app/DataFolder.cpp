/*
 * Picks the data folder from an ordered list of sources, then creates it. Resolve reads its
 * variables through the function it is given and creates nothing, so the choice can be worked out
 * for any set of values; Prepare plugs in the real process environment and does the disk work.
 * Both report failure as an empty result with the reason in error.
 */
#include "engine/app/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace twinspot {

std::optional<std::filesystem::path> DataFolder::Resolve(const std::optional<std::filesystem::path>& override,
                                                         const Environment& environment, std::string& error) {
    if (override) {
        // An override that is given but empty is an error; it does not fall through to the
        // environment.
        if (override->empty()) {
            error = "the data folder is an empty path";
            return std::nullopt;
        }
        // Made absolute now, so a later change of working directory cannot move the folder:
        // "a/../b" started in /tmp becomes /tmp/b.
        return std::filesystem::absolute(*override).lexically_normal();
    }
    if (const auto dataHome = environment("XDG_DATA_HOME"); dataHome && !dataHome->empty()) {
        const std::filesystem::path base(*dataHome);
        if (base.is_absolute()) {
            return base / APPLICATION_FOLDER;
        }
    }
    if (const auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / APPLICATION_FOLDER;
    }
    error = "neither XDG_DATA_HOME nor HOME is set; pass --data-dir";
    return std::nullopt;
}

std::optional<std::filesystem::path> DataFolder::Prepare(const std::optional<std::filesystem::path>& override,
                                                         std::string& error) {
    auto folder = Resolve(override, ProcessEnvironment, error);
    if (!folder) {
        return std::nullopt;
    }
    std::error_code failure;
    std::filesystem::create_directories(*folder, failure);
    if (failure) {
        error = "cannot create the data folder " + folder->string() + ": " + failure.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*folder, failure)) {
        error = "the data folder " + folder->string() + " is not a folder";
        return std::nullopt;
    }
    return folder;
}

std::optional<std::string> DataFolder::ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    if (const char* value = std::getenv(std::string(name).c_str())) {
        return std::string(value);
    }
    // Reached only when HOME is unset. A HOME set to an empty text is returned as it is, and
    // Resolve then reports an error.
    if (name == "HOME") {
        // A service started without HOME still has a home in the user database.
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
            return std::string(user->pw_dir);
        }
    }
    return std::nullopt;
}

} // namespace twinspot
