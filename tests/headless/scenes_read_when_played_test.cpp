#include "desktop/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

namespace fs = std::filesystem;

// The game's own content with the ant of level 1 given a colour no one can read.
fs::path contentWithABrokenLevel1(const test::TempFolder& folder)
{
    const fs::path content = folder.path() / "content";
    fs::copy(fs::path(SIDETHINK_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path level = content / "scenes" / "level-01.json";
    std::string text = test::readFile(level);
    const std::string ant = R"({"type": "Image", "sprite": "emoji:🐜"})";
    const std::size_t at = text.find(ant);
    EXPECT_NE(at, std::string::npos) << "level 1's ant is no longer where this test breaks it";
    text.replace(at, ant.size(), R"({"type": "Image", "sprite": "emoji:🐜", "color": "#zz0000"})");
    folder.write("content/scenes/level-01.json", text);
    return content;
}

std::vector<std::string> play(const test::TempFolder& folder, const fs::path& content, const std::string& script)
{
    folder.write("run.play", script);
    return { "--headless", "--script", (folder.path() / "run.play").string(), "--content", content.string(), "--seed", "1" };
}

// A script reads each scene as it is first played, so a fault in a scene it never
// opens does not stop it, while --check-content finds it. Played, a faulty scene
// ends the run with the invalid-content status, naming file, object and field,
// and nothing of it is played.
TEST(ScenesReadWhenPlayed, AFaultyLaterSceneEndsTheScriptThatOpensIt)
{
    const test::TempFolder folder;
    const fs::path content = contentWithABrokenLevel1(folder);
    const std::string named = "scenes/level-01.json: Canvas/Picture/Ant: Image.color";

    const ProgramResult check = runGame({ "--check-content", "--content", content.string() }, {}, folder.path());
    EXPECT_EQ(check.exitStatus, 3) << check.errorOutput;
    EXPECT_NE(check.errorOutput.find(named), std::string::npos) << check.errorOutput;

    const ProgramResult stays = runGame(play(folder, content, "expect scene \"Menu\"\nwait 1\nexpect scene \"Menu\"\n"), {}, folder.path());
    EXPECT_EQ(stays.exitStatus, 0) << stays.errorOutput;

    const ProgramResult opens = runGame(play(folder, content, "print screen\ntap Canvas/Play\nframes 1\nprint screen\n"), {}, folder.path());
    EXPECT_EQ(opens.exitStatus, 3) << opens.errorOutput;
    EXPECT_NE(opens.errorOutput.find(named), std::string::npos) << opens.errorOutput;
    // What the run printed before stays, and the level never shows.
    EXPECT_NE(opens.output.find("Menu"), std::string::npos) << opens.output;
    EXPECT_EQ(opens.output.find("Level 1"), std::string::npos) << opens.output;
    EXPECT_EQ(opens.output.find("passed"), std::string::npos) << opens.output;
}

}
