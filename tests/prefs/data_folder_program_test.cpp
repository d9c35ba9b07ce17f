#include "desktop/program_run.h"

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace sidethink {
namespace {

namespace fs = std::filesystem;
using desktoptest::ProgramResult;

const std::vector<std::string> kOffscreen { "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" };

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The game's program started on a data folder, as a player, a script or a picture would.
class DataFolderProgramTest : public testing::Test {
protected:
    DataFolderProgramTest()
    {
        scratch.write("check.play", "expect scene \"Menu\"\nexpect pref points 75\n");
    }

    struct Mode {
        const char* name;
        std::vector<std::string> arguments;
    };

    // Every way of starting the game that takes a --data-dir.
    std::vector<Mode> modes(const fs::path& data) const
    {
        const std::string folder = data.string();
        return {
            { "headless", { "--headless", "--script", (scratch.path() / "check.play").string(), "--seed", "1", "--data-dir", folder } },
            { "window", { "--frames", "1", "--data-dir", folder } },
            { "picture", { "--screenshot", "Menu", (scratch.path() / "menu.png").string(), "--frames", "1", "--data-dir", folder } },
        };
    }

    ProgramResult run(const std::vector<std::string>& arguments) const
    {
        return desktoptest::runGame(arguments, kOffscreen, scratch.path());
    }

    test::TempFolder scratch;
};

TEST_F(DataFolderProgramTest, SecondGameOnAFolderSaysTheGameIsRunningAndStops)
{
    const fs::path data = scratch.path() / "data";
    Log log(LogEcho::Off);
    // The game already running on the folder.
    OpenedStore running = PreferenceStore::open(data, log);
    ASSERT_EQ(running.outcome, OpenedStore::Outcome::Saved) << running.problem.message;
    running.store.set("points", 40);
    const std::string saved = test::readFile(data / "preferences.json");

    for (const Mode& mode : modes(data)) {
        SCOPED_TRACE(mode.name);
        const ProgramResult result = run(mode.arguments);
        EXPECT_EQ(result.exitStatus, 6) << result.errorOutput;
        EXPECT_EQ(lineCount(result.errorOutput), 1u) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("already running on the data folder " + data.string()), std::string::npos) << result.errorOutput;
        EXPECT_EQ(test::readFile(data / "preferences.json"), saved);
    }
}

TEST_F(DataFolderProgramTest, NamedDataFolderThatCannotBeUsedStopsAScriptOrAPicture)
{
    scratch.write("a-file", "");
    const fs::path unusable = scratch.path() / "a-file" / "data";

    for (const Mode& mode : modes(unusable)) {
        if (mode.name == std::string("window"))
            continue; // the player's game is played all the same, keeping nothing
        SCOPED_TRACE(mode.name);
        const ProgramResult result = run(mode.arguments);
        EXPECT_EQ(result.exitStatus, 2) << result.errorOutput;
        EXPECT_EQ(lineCount(result.errorOutput), 1u) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("the data folder " + unusable.string() + " cannot be used"), std::string::npos) << result.errorOutput;
    }
}

TEST_F(DataFolderProgramTest, StoreWithANumberBeyondAnyDoubleIsSetAsideAndTheGameStartsFresh)
{
    const std::string bytes = R"({"format":1,"values":{"points":1e400}})";
    scratch.write("data/preferences.json", bytes);

    const ProgramResult result = run(modes(scratch.path() / "data")[0].arguments);

    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("1e400"), std::string::npos) << result.errorOutput;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(scratch.path() / "data"))
        if (entry.path().filename().string().starts_with("preferences.json.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), bytes);
}

}
}
