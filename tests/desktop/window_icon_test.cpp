#include "desktop_fixture.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

// The window takes its icon from the content it plays. A content folder without
// one is no reason to refuse the game: it plays with the system's default icon,
// and the debug log says which file was missing.
TEST(WindowIcon, ComesFromTheContentOrTheLogSaysWhichFileIsMissing)
{
    const SceneContent withoutIcon("[" + canvas("Canvas", 0, picture("Red", 540, 960, 400, 400, R"("sprite": "shape:rounded")")) + "]");
    const std::filesystem::path missing = withoutIcon.folder() / "icon" / "sidethink-128.bmp";
    struct Case {
        const char* name;
        std::vector<std::string> content;
        std::string logged;
    };
    const Case cases[] {
        { "the game's own content", {}, "" },
        { "content without an icon", { "--content", withoutIcon.folder().string() }, "no window icon: " + missing.string() + ": " },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        test::TempFolder scratch;
        std::vector<std::string> arguments { "--frames", "2", "--data-dir", (scratch.path() / "data").string() };
        arguments.insert(arguments.end(), each.content.begin(), each.content.end());
        const ProgramResult result = runGame(arguments, { "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" }, scratch.path());
        ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
        std::ifstream in(scratch.path() / "XDG_STATE_HOME" / "sidethink" / "debug.log");
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t found = written.find("no window icon");
        if (each.logged.empty())
            EXPECT_EQ(found, std::string::npos) << written;
        else
            EXPECT_NE(written.find(each.logged), std::string::npos) << written;
    }
}

}
