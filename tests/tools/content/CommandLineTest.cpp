/*
 * Runs the tool in process through RunContentTool, with argument lists and string streams for its
 * two outputs. A refused command line returns 2 and puts the reason and the usage on the error
 * stream, leaving standard output empty. Help and version return 0 and use standard output. One
 * test calls CommandLine::Parse directly to see the values it reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"
#include "ContentTool.h"

namespace twinspot::content {
namespace {

using ::testing::HasSubstr;

struct BadArguments {
    std::vector<std::string> args;
    // Serves twice: as the text looked for in the error output and as the printed form of the
    // case. It may be just a part of the message.
    const char* reason;
};
// Test names show the case, not its bytes.
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.reason; }

class CommandLineRejects : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineRejects, WithUsageAndExitCodeTwo) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunContentTool(GetParam().args, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr(GetParam().reason));
    EXPECT_THAT(err.str(), HasSubstr("Usage:"));
    EXPECT_EQ(out.str(), "");
}

// Cases sit on the edges: 7 is one below the smallest catalogue, 12abc starts with digits and must
// not be read as 12, and -1 must not wrap round to a huge unsigned seed. An option belongs to its
// command, so lint sees --seed as a stray argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    ::testing::Values(BadArguments{{}, "no command given"}, BadArguments{{"paint"}, "unknown command \"paint\""},
                      BadArguments{{"generate"}, "generate needs --out DIR"},
                      BadArguments{{"generate", "--out"}, "--out needs a value"},
                      BadArguments{{"generate", "--out", "x", "--pictures", "7"}, "--pictures needs a whole number from 8"},
                      BadArguments{{"generate", "--out", "x", "--pictures", "12abc"}, "--pictures needs"},
                      BadArguments{{"generate", "--out", "x", "--seed", "-1"}, "--seed needs a whole number"},
                      BadArguments{{"generate", "--out", "x", "--threads", "many"}, "--threads needs"},
                      BadArguments{{"generate", "--out", "x", "extra"}, "unexpected argument \"extra\""},
                      BadArguments{{"lint"}, "lint needs a folder"},
                      BadArguments{{"lint", "a", "b"}, "unexpected argument \"b\""},
                      BadArguments{{"lint", "a", "--seed", "3"}, "unexpected argument \"--seed\""},
                      BadArguments{{"--version", "now"}, "--version takes no arguments"}));

TEST(CommandLine, HelpAndVersionSucceedOnStandardOutput) {
    // The second list lacks --out, which generate otherwise insists on, so help has to win over
    // the check for required options.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"generate", "--help"}, {"lint", "-h"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunContentTool(args, out, err), 0);
        EXPECT_THAT(out.str(), HasSubstr("Usage:"));
        EXPECT_EQ(err.str(), "");
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunContentTool({"--version"}, out, err), 0);
    EXPECT_THAT(out.str(), HasSubstr("twinspot-content "));
}

TEST(CommandLine, ReadsEveryGenerateOption) {
    std::string error;
    // The seed is 2^64 - 1, the largest 64-bit value, which a detour through a signed integer or a
    // double would spoil.
    const auto line = CommandLine::Parse(
        {"generate", "--seed", "18446744073709551615", "--pictures", "40", "--threads", "3", "--out", "dir"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->command, CommandLine::Command::Generate);
    EXPECT_EQ(line->seed, 18446744073709551615ULL);
    EXPECT_EQ(line->pictures, 40);
    EXPECT_EQ(line->threads, 3U);
    EXPECT_EQ(line->directory, "dir");
}

} // namespace
} // namespace twinspot::content
