#include "platform/log/log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace sidethink;

namespace {

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TerminalCase {
    TerminalLines setting;
    const char* shown; // what reaches standard error
};

class LogTerminal : public ::testing::TestWithParam<TerminalCase> { };

// A debug line, a line for the player, and a debug line written while the store
// opens, which is about the player's own files.
TEST_P(LogTerminal, ShowsWhatItsSettingLetsThrough)
{
    Log log(LogEcho::Off);
    log.setTerminalLines(GetParam().setting);
    testing::internal::CaptureStderr();
    log.write("HandleAdLoaded event received");
    log.tellPlayer("no sound: no audio device; the game runs silent");
    {
        const Log::ForThePlayer opening(log);
        log.write("preferences: moved the file aside");
    }
    log.write("HandleAdClosed event received");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().shown);
    // The record keeps every line whatever the terminal shows.
    EXPECT_EQ(log.lineCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Table, LogTerminal,
    ::testing::Values(TerminalCase { TerminalLines::None, "" },
        TerminalCase { TerminalLines::ForThePlayer, "no sound: no audio device; the game runs silent\npreferences: moved the file aside\n" },
        TerminalCase { TerminalLines::All,
            "HandleAdLoaded event received\nno sound: no audio device; the game runs silent\npreferences: moved the file aside\nHandleAdClosed event received\n" }));

TEST(LogFile, GetsEveryLineAndStartsAfreshEachRun)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "state" / "sidethink" / "debug.log";
    {
        Log log(LogEcho::Off);
        const Result<void> opened = log.writeToFile(file);
        ASSERT_TRUE(opened) << opened.error().message;
        log.write("first run");
        log.tellPlayer("for the player");
    }
    EXPECT_EQ(contentsOf(file), "first run\nfor the player\n");
    Log log(LogEcho::Off);
    const Result<void> opened = log.writeToFile(file);
    ASSERT_TRUE(opened) << opened.error().message;
    log.write("second run");
    // Until it is settled, the last run's log stays where a player finds it.
    EXPECT_EQ(contentsOf(file), "first run\nfor the player\n");
    log.settleFile();
    log.write("after settling");
    EXPECT_EQ(contentsOf(file), "second run\nafter settling\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".next"));
}

TEST(LogFile, NeverWritesThroughALinkInItsPlace)
{
    test::TempFolder folder;
    folder.write("elsewhere.txt", "not the game's");
    std::filesystem::create_directories(folder.path() / "state");
    std::filesystem::create_symlink(folder.path() / "elsewhere.txt", folder.path() / "state" / "debug.log");
    // At either name: the new file's is refused, and the file's own is replaced.
    std::filesystem::create_symlink(folder.path() / "elsewhere.txt", folder.path() / "state" / "debug.log.next");
    {
        Log log(LogEcho::Off);
        const Result<void> opened = log.writeToFile(folder.path() / "state" / "debug.log");
        ASSERT_FALSE(opened);
        EXPECT_NE(opened.error().message.find("debug.log"), std::string::npos) << opened.error().message;
        log.write("a line");
    }
    std::filesystem::remove(folder.path() / "state" / "debug.log.next");
    {
        Log log(LogEcho::Off);
        const Result<void> opened = log.writeToFile(folder.path() / "state" / "debug.log");
        ASSERT_TRUE(opened) << opened.error().message;
        log.write("a line");
    }
    EXPECT_EQ(contentsOf(folder.path() / "elsewhere.txt"), "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "state" / "debug.log"));
    EXPECT_EQ(contentsOf(folder.path() / "state" / "debug.log"), "a line\n");
}

// Something other than a file at the new log's name (left by a player, or planted)
// neither holds the start up nor takes the lines: the game plays on without a
// file, and the reason names it.
TEST(LogFile, NeverWaitsOnOrWritesIntoAPipeOrADeviceInItsPlace)
{
    struct Case {
        const char* what;
        bool (*plant)(const std::filesystem::path& next);
        bool readerThere; // a pipe someone reads would take every line
    };
    const Case cases[] = {
        { "a pipe no one reads", [](const std::filesystem::path& next) { return ::mkfifo(next.c_str(), 0644) == 0; }, false },
        { "a pipe someone reads", [](const std::filesystem::path& next) { return ::mkfifo(next.c_str(), 0644) == 0; }, true },
        { "a device", [](const std::filesystem::path& next) { return ::mknod(next.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; }, false },
        { "a folder", [](const std::filesystem::path& next) { return std::filesystem::create_directory(next); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const std::filesystem::path file = folder.path() / "debug.log";
        const std::filesystem::path next = folder.path() / "debug.log.next";
        if (!c.plant(next)) {
            std::cout << "[ SKIPPED  ] cannot make " << c.what << " here: " << std::strerror(errno) << "\n";
            continue;
        }
        const int reader = c.readerThere ? ::open(next.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        ASSERT_EQ(reader >= 0, c.readerThere);

        Log log(LogEcho::Off);
        const Result<void> opened = log.writeToFile(file);
        ASSERT_FALSE(opened);
        const std::string& problem = opened.error().message;
        log.write("a line");
        log.settleFile();

        EXPECT_NE(problem.find(next.string()), std::string::npos) << problem;
        EXPECT_EQ(log.lineCount(), 1u) << "the record goes on";
        EXPECT_FALSE(std::filesystem::exists(file));
        if (reader >= 0) {
            char taken[64];
            EXPECT_LE(::read(reader, taken, sizeof taken), 0) << "a line went into the pipe";
            ::close(reader);
        }
    }
}

TEST(LogFile, LivesInTheStateFolder)
{
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string kept = saved ? saved : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(defaultDebugLogFile(), std::filesystem::path("/somewhere/state/sidethink/debug.log"));
    // A relative path is not a state folder: the one under the home folder serves.
    setenv("XDG_STATE_HOME", "relative", 1);
    const std::filesystem::path fallback = defaultDebugLogFile();
    EXPECT_TRUE(fallback.is_absolute()) << fallback;
    EXPECT_TRUE(fallback.string().ends_with("/.local/state/sidethink/debug.log")) << fallback;
    if (saved)
        setenv("XDG_STATE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

}
