#include "desktop/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

namespace fs = std::filesystem;

struct BadFileCase {
    const char* fault;
    // Prepares the folder and answers the program's arguments.
    std::function<std::vector<std::string>(const test::TempFolder&)> prepare;
    int exitStatus;
    std::string message;
};

void writeMenu(const test::TempFolder& folder, const std::string& objects)
{
    folder.write("content/game.json", R"({"firstScene": "Menu"})");
    folder.write("content/scenes/menu.json", R"({"scene": "Menu", "objects": )" + objects + "}");
}

std::vector<std::string> checkContent(const test::TempFolder& folder)
{
    return { "--check-content", "--content", (folder.path() / "content").string() };
}

std::vector<std::string> script(const fs::path& file)
{
    return { "--headless", "--script", file.string() };
}

// Every file the program is given or finds is read only when it is a small regular
// file: nothing in its place can hang the start or fill the memory, and each ends
// in one clear message and an exit status.
TEST(BadFiles, EndInOneClearMessageAndAnExitStatus)
{
    const BadFileCase cases[] = {
        { "a script that is /dev/zero", [](const test::TempFolder&) { return script("/dev/zero"); }, 2,
            "cannot read the script /dev/zero: the path names a device, not a file" },
        { "a script that is a named pipe",
            [](const test::TempFolder& folder) {
                const fs::path pipe = folder.path() / "script.play";
                EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                return script(pipe);
            },
            2, "script.play: the path names a named pipe, not a file" },
        { "a script that is a folder", [](const test::TempFolder& folder) { return script(folder.path()); }, 2, "the path names a folder, not a file" },
        { "a scene file that is a named pipe",
            [](const test::TempFolder& folder) {
                writeMenu(folder, "[]");
                EXPECT_EQ(::mkfifo((folder.path() / "content/scenes/level.json").c_str(), 0600), 0);
                return checkContent(folder);
            },
            3, "scenes/level.json: the path names a named pipe, not a file" },
        { "a scene file that links to /dev/zero",
            [](const test::TempFolder& folder) {
                writeMenu(folder, "[]");
                fs::create_symlink("/dev/zero", folder.path() / "content/scenes/level.json");
                return checkContent(folder);
            },
            3, "scenes/level.json: the path names a device, not a file" },
        { "arrays 60,000 deep where an object belongs",
            [](const test::TempFolder& folder) {
                writeMenu(folder, "[" + std::string(60000, '[') + std::string(60000, ']') + "]");
                return checkContent(folder);
            },
            3, "scenes/menu.json: arrays and objects nest more than 256 deep at byte " },
        { "a sprite no host can draw, in a content check",
            [](const test::TempFolder& folder) {
                writeMenu(folder, R"([{"name": "Star", "components": [{"type": "Image", "sprite": "shape:star"}]}])");
                return checkContent(folder);
            },
            3, "scenes/menu.json: Star: Image.sprite: unknown sprite \"shape:star\"" },
        { "a sprite no host can draw, in a headless run",
            [](const test::TempFolder& folder) {
                writeMenu(folder, R"([{"name": "Star", "components": [{"type": "Image", "sprite": "shape:star"}]}])");
                folder.write("wait.play", "wait 1\n");
                return std::vector<std::string> { "--headless", "--script", (folder.path() / "wait.play").string(), "--content", (folder.path() / "content").string() };
            },
            3, "scenes/menu.json: Star: Image.sprite: unknown sprite \"shape:star\"" },
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.fault);
        const test::TempFolder folder;
        const ProgramResult result = runGame(c.prepare(folder), {}, folder.path());
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find(c.message), std::string::npos) << result.errorOutput;
    }
}

}
