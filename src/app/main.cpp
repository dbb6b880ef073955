/*
 * Turns the command line into options and hands them to RunApp, whose result becomes the exit
 * code; arguments that do not parse end with 2 and the usage on stderr.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    twinspot::AppOptions options;
    std::string error;
    if (!twinspot::ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "twinspot: %s\n%s", error.c_str(), twinspot::AppUsage().c_str());
        return 2;
    }
    // Tested before version, so help wins when both are set.
    if (options.help) {
        std::fputs(twinspot::AppUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", twinspot::AppVersion().c_str());
        return 0;
    }
    return twinspot::RunApp(options);
}
