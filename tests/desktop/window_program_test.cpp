#include "desktop_fixture.h"
#include "program_run.h"
#include "support/temp_folder.h"

#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/system/sdl_handles.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <limits>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

// SDL's offscreen driver, with its software renderer. Opening a window there leaks
// a few kilobytes inside SDL's own start-up (a bare SDL program does the same), so
// sanitizer builds leave the leak check of window runs to the in-process tests.
const std::vector<std::string> kOffscreen { "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" };

// The game's program started as a player or a script would, against small content.
class WindowProgramTest : public DesktopTest {
protected:
    WindowProgramTest()
        : scene("[" + canvas("Canvas", 0, picture("Red", 540, 960, 400, 400, R"("color": "#ff0000", "sprite": "shape:rounded")")) + "]")
    {
    }

    ProgramResult run(std::vector<std::string> arguments, const std::vector<std::string>& environment = kOffscreen)
    {
        arguments.insert(arguments.end(), { "--content", scene.folder().string() });
        return runGame(arguments, environment, scratch.path());
    }

    // Where runs keep their debug log: the state folder runGame gives them.
    std::filesystem::path debugLogFile() const { return scratch.path() / "XDG_STATE_HOME" / "sidethink" / "debug.log"; }

    // The offscreen environment with a settings file of the player's holding `json`.
    std::vector<std::string> withSettings(const std::string& json)
    {
        const std::filesystem::path config = scratch.path() / "config";
        std::filesystem::create_directories(config / "sidethink");
        std::ofstream(config / "sidethink" / "settings.json") << json;
        std::vector<std::string> environment = kOffscreen;
        environment.push_back("XDG_CONFIG_HOME=" + config.string());
        return environment;
    }

    SceneContent scene;
    test::TempFolder scratch;
};

TEST_F(WindowProgramTest, PlaysInAWindowForSomeFramesAndQuits)
{
    const ProgramResult result = run({ "--frames", "5", "--fps", "--data-dir", (scratch.path() / "data").string() });
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
}

// A still screen is drawn once and then left as it is, costing the display and
// the GL driver nothing; the frame rate, while it shows, has every frame drawn.
TEST_F(WindowProgramTest, AStillScreenIsDrawnOnceUnlessTheFrameRateShows)
{
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } runs[] = {
        { { "--frames", "30" }, "frames: 1 of the 30 frames run were drawn\n" },
        { { "--frames", "30", "--fps" }, "frames: 30 of the 30 frames run were drawn\n" },
    };
    for (const auto& [arguments, said] : runs) {
        std::vector<std::string> withData = arguments;
        withData.insert(withData.end(), { "--data-dir", (scratch.path() / "data").string() });
        const ProgramResult result = run(withData);
        ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
        std::ifstream in(debugLogFile());
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(written.find(said), std::string::npos) << written;
    }
}

TEST_F(WindowProgramTest, WithNoDisplaySaysWhatToDoInsteadOnOneLine)
{
    // No display variables at all (SDL would fall back to drawing into memory,
    // unseen), and a display system asked for by name that is not there.
    for (const std::vector<std::string>& environment : { std::vector<std::string> {}, std::vector<std::string> { "SDL_VIDEODRIVER=x11" } }) {
        SCOPED_TRACE(environment.empty() ? "no display variables" : environment[0]);
        const ProgramResult result = run({ "--data-dir", (scratch.path() / "data").string() }, environment);
        EXPECT_EQ(result.exitStatus, 4);
        EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("--headless"), std::string::npos) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("--screenshot"), std::string::npos) << result.errorOutput;
    }
}

TEST_F(WindowProgramTest, WithNoAudioDevicePlaysSilentAfterOneLine)
{
    // No audio driver is named, so SDL tries the real ones, which find no device here.
    // The sound is tried beside the first frames, so the game plays on until it has
    // said its word, and is then closed as a player would.
    const std::filesystem::path errors = scratch.path() / "errors.txt";
    const pid_t game = startGame({ "--frames", "100000", "--data-dir", (scratch.path() / "data").string(), "--content", scene.folder().string() },
        { "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=alsa", "ASAN_OPTIONS=detect_leaks=0" }, errors);
    ASSERT_GT(game, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (test::readFile(errors).find("silent") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A few more frames, for any second line.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    const std::string said = test::readFile(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("silent"), std::string::npos) << said;
}

TEST_F(WindowProgramTest, DebugLinesGoToTheDebugFileAndToTheTerminalOnlyWhenVerbose)
{
    // The game's own content: its start screen loads the banner, and the test
    // network answers at once with this settings file.
    const std::vector<std::string> environment = withSettings(R"({"testAds": {"loadLatencySeconds": 0}})");
    const std::filesystem::path debugLog = debugLogFile();
    for (const bool verbose : { false, true }) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        std::vector<std::string> arguments { "--frames", "30", "--data-dir", (scratch.path() / "data").string() };
        if (verbose)
            arguments.push_back("--verbose");
        const ProgramResult result = runGame(arguments, environment, scratch.path());
        ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
        std::ifstream in(debugLog);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(written.find("HandleAdLoaded event received\n"), std::string::npos) << written;
        EXPECT_EQ(result.errorOutput.find("HandleAdLoaded event received") != std::string::npos, verbose) << result.errorOutput;
    }
}

// A start leaves the last run's debug log where it is until its own first frame is
// up; from then on, while the game plays, the file of that name is this run's, so
// a game that is killed or crashes later leaves its lines where a player looks.
TEST_F(WindowProgramTest, TheDebugLogTakesItsNameOnceTheFirstFrameIsUp)
{
    const std::filesystem::path debugLog = debugLogFile();
    std::filesystem::create_directories(debugLog.parent_path());
    std::ofstream(debugLog) << "a line of the last run\n";
    const std::filesystem::path errors = scratch.path() / "errors.txt";
    const pid_t game = startGame({ "--frames", "100000", "--data-dir", (scratch.path() / "data").string(), "--content", scene.folder().string() }, kOffscreen, errors);
    ASSERT_GT(game, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string playing = test::readFile(debugLog);
    while (playing.find("the first frame is up\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        playing = test::readFile(debugLog);
    }
    const bool nextLeft = std::filesystem::exists(debugLog.string() + ".next");
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    EXPECT_NE(playing.find("the first frame is up\n"), std::string::npos) << playing << test::readFile(errors);
    EXPECT_EQ(playing.find("the last run"), std::string::npos) << playing;
    EXPECT_FALSE(nextLeft);
}

// A pipe at the new log's name, read by someone, would take every line, and one
// no one reads would hold the start up before its window: the game plays on
// without a log file after one line on the terminal, and the pipe gets nothing.
TEST_F(WindowProgramTest, APipeInTheDebugLogsPlaceIsNotWrittenAndTheGamePlaysOn)
{
    const std::filesystem::path next = debugLogFile().string() + ".next";
    std::filesystem::create_directories(next.parent_path());
    ASSERT_EQ(::mkfifo(next.c_str(), 0644), 0);
    const int reader = ::open(next.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    const ProgramResult result = run({ "--frames", "3", "--data-dir", (scratch.path() / "data").string() });

    char taken[64];
    const ssize_t read = ::read(reader, taken, sizeof taken);
    ::close(reader);
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("no debug log: cannot write " + next.string()), std::string::npos) << result.errorOutput;
    EXPECT_LE(read, 0) << "lines went into the pipe";
    EXPECT_FALSE(std::filesystem::exists(debugLogFile()));
}

// The game ends with the music playing, the sound device taking weeks over each
// buffer (SDL's disk driver, slowed down as far as it goes) and the ad network
// waiting its longest, ten minutes, for its answers, as after some play. A game
// that closed the sound device would never end (the suite's per-test time limit
// fails the hang); one that waited for the network's answers would see them arrive
// and log them before it went.
TEST_F(WindowProgramTest, EndsWithoutWaitingOnTheSoundDeviceOrAdWork)
{
    constexpr int kWeeksOfMilliseconds = std::numeric_limits<int>::max();
    std::vector<std::string> environment = withSettings(R"({"testAds": {"loadLatencySeconds": 600, "rewardAfterSeconds": 600}})");
    std::erase(environment, "SDL_AUDIODRIVER=dummy");
    environment.insert(environment.end(), { "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (scratch.path() / "sound.raw").string(),
        "SDL_DISKAUDIODELAY=" + std::to_string(kWeeksOfMilliseconds) });
    const ProgramResult result = runGame({ "--frames", "20", "--data-dir", (scratch.path() / "data").string() }, environment, scratch.path());
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "sound.raw")) << "the music never opened the sound device";
    const std::string log = test::readFile(debugLogFile());
    EXPECT_TRUE(log.ends_with("the window game ends\n")) << log;
    EXPECT_EQ(log.find(" has loaded"), std::string::npos) << log;
}

TEST_F(WindowProgramTest, SavesAScreenshotWithNoDisplay)
{
    const std::filesystem::path file = scratch.path() / "menu.png";
    const ProgramResult result = run({ "--screenshot", "Menu", file.string(), "--frames", "2" }, {});
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    desktop::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    desktop::SurfacePtr readable(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    auto pixel = [&](int x, int y) {
        Uint32 value = static_cast<const Uint32*>(readable->pixels)[y * (readable->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(value, readable->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(pixel(540, 960).r, 255);
    EXPECT_EQ(pixel(540, 960).g, 0);
    EXPECT_EQ(pixel(345, 765).g, desktop::SceneDrawer::kScreenColour.g) << "the rounded corner is cut";
    EXPECT_EQ(pixel(100, 100).g, desktop::SceneDrawer::kScreenColour.g);
}

TEST_F(WindowProgramTest, AScreenshotOfAnUnknownSceneNamesTheScenes)
{
    const ProgramResult result = run({ "--screenshot", "Level 99", (scratch.path() / "x.png").string() }, {});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_NE(result.errorOutput.find("\"Level 99\""), std::string::npos) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("\"Menu\""), std::string::npos) << result.errorOutput;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "x.png"));
}

TEST_F(WindowProgramTest, SavesAContactSheetOfEveryScene)
{
    const std::filesystem::path file = scratch.path() / "sheet.png";
    const ProgramResult result = run({ "--contact-sheet", file.string(), "--frames", "1" }, {});
    ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
    desktop::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_GT(picture->w, 270);
    EXPECT_GT(picture->h, 480);
}

// A script that solves two levels of the game gives a sheet of two held pictures,
// side by side; one whose expectation fails saves none.
TEST_F(WindowProgramTest, SavesTheSolvedLevelsAScriptHoldsInSight)
{
    scratch.write("solves.play",
        "set pref enteredBefore 1\nset pref LastLevel 1\ntap Canvas/Play\nframes 1\ntap Ant\nwait hold\n"
        "set pref LastLevel 11\ntap Canvas/Continue\nframes 1\nexpect scene \"Level 11\"\ntap Nine\nwait hold\n");
    const std::filesystem::path file = scratch.path() / "solved.png";
    const ProgramResult result = runGame({ "--contact-sheet", file.string(), "--script", (scratch.path() / "solves.play").string() }, {}, scratch.path());
    ASSERT_EQ(result.exitStatus, 0) << result.output << result.errorOutput;
    EXPECT_NE(result.output.find("saved 2 solved levels held in sight"), std::string::npos) << result.output;
    desktop::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_GT(picture->w, 2 * 270);
    EXPECT_LT(picture->w, 3 * 270);

    scratch.write("fails.play", "expect scene \"Level 1\"\n");
    const std::filesystem::path none = scratch.path() / "none.png";
    const ProgramResult failed = runGame({ "--contact-sheet", none.string(), "--script", (scratch.path() / "fails.play").string() }, {}, scratch.path());
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(none));
}

// A name no host knows ("shape:star") is the content check's to refuse; whether the
// emoji font holds a picture is the desktop's.
TEST_F(WindowProgramTest, ASpriteNothingCanDrawStopsTheStartNamingIt)
{
    const SceneContent broken("[" + canvas("Canvas", 0, picture("Letter", 540, 500, 100, 100, R"("sprite": "emoji:A")")) + "]");
    const ProgramResult result = runGame({ "--screenshot", "Menu", (scratch.path() / "x.png").string(), "--content", broken.folder().string() }, {}, scratch.path());
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_NE(result.errorOutput.find("Canvas/Letter"), std::string::npos) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("\"emoji:A\""), std::string::npos) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("U+0041"), std::string::npos) << result.errorOutput;
}

// The window checks only the first scene before it shows and the rest while it
// plays: a fault in another scene still ends the game with status 3, naming it.
TEST_F(WindowProgramTest, AFaultInASceneBeyondTheFirstEndsTheWindowNamingIt)
{
    struct Case {
        const char* what;
        std::string imageFields;
        const char* named;
    };
    const Case cases[] = {
        { "a colour no one can read", R"("color": "#zz0000")", "#zz0000" },
        { "an emoji the font cannot draw", R"("sprite": "emoji:A")", "U+0041" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        const SceneContent content("[" + canvas("Canvas", 0, picture("Red", 540, 960, 400, 400, R"("color": "#ff0000")")) + "]");
        std::ofstream(content.folder() / "scenes" / "later.json")
            << R"({"scene": "Later", "objects": [)" << canvas("Canvas", 0, picture("Letter", 540, 500, 100, 100, one.imageFields)) << "]}";
        const ProgramResult result = runGame({ "--frames", "600", "--data-dir", (scratch.path() / "data").string(), "--content", content.folder().string() }, kOffscreen, scratch.path());
        EXPECT_EQ(result.exitStatus, 3) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find("Canvas/Letter"), std::string::npos) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find(one.named), std::string::npos) << result.errorOutput;
    }
}

TEST_F(WindowProgramTest, AMissingFontIsNamedWithItsPackage)
{
    desktop::FontFiles files = desktop::FontFiles::debian();
    files.bold = scratch.path() / "missing" / "DejaVuSans-Bold.ttf";
    try {
        desktop::FontLibrary fonts(files);
        FAIL() << "a missing font must stop the start";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(files.bold.string()), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

}
