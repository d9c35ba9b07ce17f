#include "desktop/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace sidethink::desktoptest;

namespace {

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds)
{
    sidethink::test::TempFolder scratch;
    for (const char* asked : { "--help", "-h" }) {
        SCOPED_TRACE(asked);
        // Also after other words, which it leaves unused.
        for (const std::vector<std::string>& arguments : { std::vector<std::string> { asked }, std::vector<std::string> { "--fps", asked } }) {
            const ProgramResult result = runGame(arguments, {}, scratch.path());
            EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
            EXPECT_TRUE(result.output.starts_with("usage:\n")) << result.output;
            EXPECT_NE(result.output.find("--headless --script FILE"), std::string::npos) << result.output;
            EXPECT_EQ(result.errorOutput, "");
        }
    }
}

TEST(CommandLine, VersionPrintsTheVersion)
{
    sidethink::test::TempFolder scratch;
    const ProgramResult result = runGame({ "--version" }, {}, scratch.path());
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_EQ(result.output, std::string("sidethink ") + SIDETHINK_VERSION + "\n");
}

TEST(CommandLine, AnUnknownOptionIsAUsageError)
{
    sidethink::test::TempFolder scratch;
    const ProgramResult result = runGame({ "--helpme" }, {}, scratch.path());
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.errorOutput.starts_with("sidethink: unknown option \"--helpme\"\nusage:\n")) << result.errorOutput;
    EXPECT_EQ(result.output, "");
}


// A text size outside 100 to 200 per cent is a usage error that says what it takes.
TEST(CommandLine, ATextSizeIsAPercentageFrom100To200)
{
    sidethink::test::TempFolder scratch;
    for (const char* size : { "99", "201", "150%", "big" }) {
        const ProgramResult result = runGame({ "--check-content", "--text-size", size }, {}, scratch.path());
        EXPECT_EQ(result.exitStatus, 2) << size;
        EXPECT_TRUE(result.errorOutput.starts_with("sidethink: --text-size needs a percentage from 100 to 200, not \"" + std::string(size) + "\"\n")) << result.errorOutput;
    }
}

// Less motion is asked for by the flag or by the environment; without either a
// right answer bursts as ever.
TEST(CommandLine, LessMotionComesFromTheFlagOrTheEnvironment)
{
    sidethink::test::TempFolder scratch;
    const auto script = [&](int ticks) {
        const std::filesystem::path file = scratch.path() / ("ticks-" + std::to_string(ticks) + ".play");
        std::ofstream(file) << "set pref enteredBefore 1\ntap Canvas/Play\nframes 1\ntap Ant\nframes 1\nexpect mark \"tick\" " << ticks << "\n";
        return file.string();
    };
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::string> environment;
        int ticks;
    };
    const Case cases[] = {
        { { "--reduced-motion" }, {}, 1 },
        { {}, { "SIDETHINK_REDUCED_MOTION=1" }, 1 },
        { {}, { "SIDETHINK_REDUCED_MOTION=0" }, 0 },
        { {}, {}, 0 },
        { { "--text-size", "200" }, {}, 0 },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments { "--headless", "--script", script(c.ticks), "--seed", "1" };
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const ProgramResult result = runGame(arguments, c.environment, scratch.path());
        EXPECT_EQ(result.exitStatus, 0) << result.output << result.errorOutput;
    }
}

}
