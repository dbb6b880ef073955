/*
 * Hands the command-line arguments, minus the program name, to RunContentTool and exits with its
 * result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "ContentTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return twinspot::content::RunContentTool(args, std::cout, std::cerr);
}
