#include "desktop/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

namespace fs = std::filesystem;

// The start screen keeps its "Music" for the whole run, and Settings finds it by
// name. A start screen copied without it is refused by the check and at the
// start, naming each file, object and class that looks for it, rather than
// playing on with a music switch that switches nothing.
TEST(NameLookups, AStartScreenWithoutItsMusicIsAContentError)
{
    const test::TempFolder folder;
    const fs::path content = folder.path() / "content";
    fs::copy(fs::path(SIDETHINK_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::string menu = test::readFile(content / "scenes" / "menu.json");
    const std::string music = R"("name": "Music",)";
    const std::size_t at = menu.find(music);
    ASSERT_NE(at, std::string::npos) << "the start screen's music is no longer where this test takes it away";
    menu.replace(at, music.size(), R"("name": "Tune",)");
    folder.write("content/scenes/menu.json", menu);

    const std::string lookedUp = " looks up an object named \"Music\", kept from the first scene, and neither this file nor \"Menu\" has one";
    const std::string named[] = {
        "scenes/settings.json: Screen: settingsHandler: settingsHandler" + lookedUp,
        "scenes/settings.json: Screen: MusicSwitchLook: MusicSwitchLook" + lookedUp,
        ": settingsHandler: settingsHandler" + lookedUp,
    };
    const ProgramResult check = runGame({ "--check-content", "--content", content.string() }, {}, folder.path());
    EXPECT_EQ(check.exitStatus, 3) << check.errorOutput;
    for (const std::string& error : named)
        EXPECT_NE(check.errorOutput.find(error), std::string::npos) << error << "\n" << check.errorOutput;
    EXPECT_NE(check.errorOutput.find("scenes/menu.json: "), std::string::npos) << check.errorOutput;

    // The start screen's own file is read before its first frame.
    folder.write("run.play", "expect scene \"Menu\"\n");
    const ProgramResult start = runGame({ "--headless", "--script", (folder.path() / "run.play").string(), "--content", content.string() }, {}, folder.path());
    EXPECT_EQ(start.exitStatus, 3) << start.errorOutput;
    EXPECT_NE(start.errorOutput.find("scenes/menu.json: "), std::string::npos) << start.errorOutput;
}

}
