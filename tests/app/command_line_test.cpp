#include "desktop/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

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

}
