/*
 * Turns the program's arguments into a CommandLine, or into an error text and no value. The first
 * argument picks the command, which then decides how the remaining ones are read, so it has to be
 * settled before the loop. Options may come in any order, and missing folders are therefore only
 * reported after the loop. Parsing touches no files: folder names are checked for being non-empty
 * and nothing more.
 */
#include "CommandLine.h"

#include <charconv>

#include "CataloguePlan.h"

namespace twinspot::content {

namespace {

// Succeeds only if the number uses up the whole text, so "12x" and an empty string fail, as do
// values too large for T. from_chars ignores the locale and takes no leading space or plus sign,
// nor a minus for unsigned types.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Also keeps PlanCatalogue's number * 5 at 500000 or less, well within int.
constexpr int MAX_PICTURES = 100000;
// Upper limit only; 0 passes and stands for one thread per core.
constexpr unsigned MAX_THREADS = 1024;

}  // namespace

// The defaults and the minimum of 8 are typed into the text, so they must be updated by hand when
// the fields or MIN_CATALOGUE change.
const char* CommandLine::Usage() {
    return "Usage:\n"
           "  twinspot-content generate --out DIR [--seed N] [--pictures N] [--threads N]\n"
           "      Draws the whole content folder into DIR: picture pairs with their differences,\n"
           "      the configuration records, sprites, avatars, sounds and localisation tables.\n"
           "      --seed N      seed of the catalogue (default 1); the same seed gives the same files\n"
           "      --pictures N  number of pictures, at least 8 (default 1000)\n"
           "      --threads N   worker threads, 0 for one per core (default 0)\n"
           "  twinspot-content lint DIR [--threads N]\n"
           "      Checks every picture and the configuration of the content folder DIR; prints each\n"
           "      failure with its picture and difference and exits with 1 when there is any;\n"
           "      prints what it measured of the catalogue on standard output.\n"
           "  twinspot-content sheet DIR --out OUT\n"
           "      Writes contact sheets of the pictures of DIR into the folder OUT: sheet.png with\n"
           "      pictures of every theme, and sheet_<theme>.png per theme, areas outlined.\n"
           "  twinspot-content --help | --version\n"
           "Exit codes: 0 success, 1 generation or lint failure, 2 bad arguments.\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    // args starts at the command; the program's own name must already be removed.
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        if (args.size() != 1) {
            error = "--help takes no arguments";
            return std::nullopt;
        }
        // command is not set here, so this relies on its default value.
        return line;
    }
    if (first == "--version") {
        if (args.size() != 1) {
            error = "--version takes no arguments";
            return std::nullopt;
        }
        line.command = Command::Version;
        return line;
    }
    if (first == "generate") {
        line.command = Command::Generate;
    } else if (first == "lint") {
        line.command = Command::Lint;
    } else if (first == "sheet") {
        line.command = Command::Sheet;
    } else {
        error = "unknown command \"" + first + "\"";
        return std::nullopt;
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help after a command wins over whatever follows it, but an error in an earlier
            // argument has already ended the parse.
            line.command = Command::Help;
            return line;
        }
        const bool takesValue = arg == "--out" || arg == "--seed" || arg == "--pictures" || arg == "--threads";
        // Checked once here so that the branches below can read args[++i] without running past the
        // end.
        if (takesValue && i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const bool generating = line.command == Command::Generate;
        if (arg == "--out" && line.command != Command::Lint) {
            // For generate, --out names the content folder itself; for sheet that folder is the
            // bare argument and --out is where the sheets go.
            std::string& folder = generating ? line.directory : line.output;
            // The increment also skips the value, so the loop does not read it as an argument. A
            // repeated --out replaces the earlier one.
            folder = args[++i];
            if (folder.empty()) {
                error = "--out needs a folder";
                return std::nullopt;
            }
        } else if (arg == "--seed" && generating) {
            if (!ParseNumber(args[++i], line.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
        } else if (arg == "--pictures" && generating) {
            // The range is tested only after the parse succeeded; 7 is refused and 8 accepted.
            if (!ParseNumber(args[++i], line.pictures) || line.pictures < MIN_CATALOGUE || line.pictures > MAX_PICTURES) {
                error = "--pictures needs a whole number from " + std::to_string(MIN_CATALOGUE) + " to " +
                        std::to_string(MAX_PICTURES);
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            if (!ParseNumber(args[++i], line.threads) || line.threads > MAX_THREADS) {
                error = "--threads needs a whole number from 0 to " + std::to_string(MAX_THREADS);
                return std::nullopt;
            }
        } else if (!generating && !arg.empty() && arg[0] != '-' && line.directory.empty()) {
            // Only the first bare argument is taken as the folder; a second one finds directory
            // filled and is reported as unexpected.
            line.directory = arg;
        } else {
            // Known options land here too when the command does not take them, such as --seed with
            // lint.
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (line.directory.empty()) {
        error = line.command == Command::Generate ? "generate needs --out DIR"
                                                  : (line.command == Command::Lint ? "lint needs a folder" : "sheet needs a folder");
        return std::nullopt;
    }
    // The content folder is checked first, so a bare "sheet" reports that one and not the missing
    // --out.
    if (line.command == Command::Sheet && line.output.empty()) {
        error = "sheet needs --out OUT";
        return std::nullopt;
    }
    return line;
}

}  // namespace twinspot::content
