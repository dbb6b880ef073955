/*
 * Runs one command of the tool: the arguments are parsed, the command picks the class that does
 * the work, and its result becomes the process exit code. Results go to out and complaints to err,
 * so the two can be redirected apart.
 */
#include "ContentTool.h"

#include <filesystem>

#include "CommandLine.h"
#include "ContactSheet.h"
#include "ContentGenerator.h"
#include "Linter.h"

namespace twinspot::content {

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
// For wrong arguments or an input path that is not a folder, as opposed to work that was started
// and failed.
constexpr int EXIT_USAGE = 2;

int Lint(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_directory(line.directory)) {
        err << "twinspot-content: " << line.directory << " is not a folder\n";
        return EXIT_USAGE;
    }
    CatalogueMeasures measures;
    const auto issues = Linter(line.directory, line.threads).CheckAll(&measures);
    // CheckAll has filled the measures by now; they are printed whether or not there are issues.
    out << measures.Text();
    for (const auto& issue : issues) {
        err << issue.Text() << "\n";
    }
    if (!issues.empty()) {
        err << "lint: " << issues.size() << " failure" << (issues.size() == 1 ? "" : "s") << " in " << line.directory
            << "\n";
        return EXIT_FAILED;
    }
    out << "lint: " << line.directory << " is clean\n";
    return EXIT_OK;
}

}  // namespace

int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto line = CommandLine::Parse(args, error);
    if (!line) {
        // The usage text goes to err here, but to out when help was asked for.
        err << "twinspot-content: " << error << "\n"
            << CommandLine::Usage();
        return EXIT_USAGE;
    }
    switch (line->command) {
        case CommandLine::Command::Help:
            out << CommandLine::Usage();
            return EXIT_OK;
        case CommandLine::Command::Version:
            out << TOOL_VERSION << "\n";
            return EXIT_OK;
        case CommandLine::Command::Lint:
            return Lint(*line, out, err);
        case CommandLine::Command::Sheet: {
            if (!std::filesystem::is_directory(line->directory)) {
                err << "twinspot-content: " << line->directory << " is not a folder\n";
                return EXIT_USAGE;
            }
            return ContactSheet(line->directory, line->output).Write(out, err) ? EXIT_OK : EXIT_FAILED;
        }
        case CommandLine::Command::Generate: {
            // The values follow the field order of GenerateOptions. The folder is not checked
            // first, as Run creates it.
            const GenerateOptions options{line->directory, line->seed, line->pictures, line->threads};
            return ContentGenerator(options).Run(out, err) ? EXIT_OK : EXIT_FAILED;
        }
    }
    // Reached only if command holds a value outside the enumerators, since each case returns.
    return EXIT_FAILED;
}

}  // namespace twinspot::content
