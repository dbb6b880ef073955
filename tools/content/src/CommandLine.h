#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::content {

// The parsed command line of twinspot-content.
struct CommandLine {
    enum class Command {
        Help,
        Version,
        Generate,
        Lint,
        Sheet
    };

    Command command = Command::Help;
    std::string directory;
    // Where `sheet` writes its contact sheets.
    std::string output;
    std::uint64_t seed = 1;
    int pictures = 1000;
    unsigned threads = 0;

    // Empty with error set when the arguments are wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace twinspot::content
