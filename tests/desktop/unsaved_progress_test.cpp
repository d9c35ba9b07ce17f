/*
 * Checks how a player learns that progress cannot be saved, at two levels. The first tests call
 * UnsavedProgress::check and reasonForThePlayer directly, feeding them a FileFailure or a store
 * whose folder disappears. The fixture tests start the real program on a data folder arranged to
 * fail, then read its exit status, its terminal output and its debug log. In these the folder has
 * to be prepared before play(), and expectToldOnce judges the result. A case that needs a file
 * system or permissions the machine cannot provide skips its test.
 */
#include "program_run.h"

#include "hosts/desktop/window/unsaved_progress.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress.h"

#include "prefs/store_on_disk.h"
#include "support/temp_folder.h"
#include "support/unwritable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

namespace fs = std::filesystem;

// Copies the log out by index so that standard algorithms can run over it. The bound on
// lineCount() keeps each index valid, which the unchecked dereference of line(i) relies on.
std::vector<std::string> lines(const Log& log)
{
    std::vector<std::string> all;
    for (std::size_t i = 0; i < log.lineCount(); ++i)
        all.push_back(*log.line(i));
    return all;
}

TEST(UnsavedProgress, AStoreThatKeepsNothingIsToldOnceThenEachRewardEarned)
{
    Log log(LogEcho::Off);
    PreferenceStore prefs;
    // The error number is 0 because no system call failed: the third field, naming what was found
    // in the lock's place, supplies the player's words.
    UnsavedProgress unsaved(FileFailure { "cannot lock /data/preferences.lock: it is not a file but a pipe", 0, "a pipe" });

    const std::optional<std::string> first = unsaved.check(prefs, log);
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("Progress cannot be saved: preferences.lock in its data folder is a pipe, not a file."), std::string::npos) << *first;
    ASSERT_EQ(log.lineCount(), 1u);
    EXPECT_NE(log.line(0)->find("progress cannot be saved: cannot lock /data/preferences.lock"), std::string::npos) << *log.line(0);

    // Play goes on: changes, and rewards already taken at the start, say nothing more.
    prefs.set(progress::kPoints, 75);
    // The points went up but no reward was marked, so there is nothing to warn of.
    EXPECT_FALSE(unsaved.check(prefs, log));
    prefs.set(progress::kPoints, 100);
    // The flag is set between two checks, and that is what makes the second one speak. Repeating
    // the check with nothing changed returns nothing.
    prefs.set(progress::kInstagramReward, 1);
    const std::optional<std::string> reward = unsaved.check(prefs, log);
    ASSERT_TRUE(reward);
    EXPECT_NE(reward->find("25 points last only until the game closes"), std::string::npos) << *reward;
    EXPECT_FALSE(unsaved.check(prefs, log));
    // No points are set in this step, so the notice follows from the reward flag alone.
    prefs.set(progress::kShareReward, 1);
    EXPECT_TRUE(unsaved.check(prefs, log));
    // Three notices have been returned by now, but the log still holds only the line from the
    // first check.
    EXPECT_EQ(log.lineCount(), 1u) << "the terminal is told once";
}

TEST(UnsavedProgress, SavesThatWorkSayNothingAndTheFirstThatFailsIsTold)
{
    test::TempFolder folder;
    Log log(LogEcho::Off);
    OpenedStore opened = PreferenceStore::open(folder.path() / "data", log);
    ASSERT_EQ(opened.outcome, OpenedStore::Outcome::Saved) << opened.problem.message;
    // A reference, not a copy: the changes below must reach the store that was opened on the
    // folder.
    PreferenceStore& prefs = opened.store;
    UnsavedProgress unsaved(std::nullopt);
    EXPECT_FALSE(unsaved.check(prefs, log));
    prefs.set(progress::kFacebookReward, 1);
    EXPECT_FALSE(unsaved.check(prefs, log)) << "a reward that is kept is not warned of";

    // The folder goes while the game plays; the next save fails.
    fs::remove_all(folder.path() / "data");
    prefs.set(progress::kPoints, 5);
    const std::optional<std::string> told = unsaved.check(prefs, log);
    ASSERT_TRUE(told);
    EXPECT_NE(told->find("Progress cannot be saved"), std::string::npos) << *told;
    EXPECT_NE(told->find("No such file or directory"), std::string::npos) << *told;
    // The store was opened with this same log, so the lines are counted by their prefix instead of
    // expecting the log to hold just one.
    const std::vector<std::string> said = lines(log);
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const std::string& line) { return line.starts_with("progress cannot be saved"); }), 1);
    // A further change after the failure was told brings no second notice.
    prefs.set(progress::kPoints, 6);
    EXPECT_FALSE(unsaved.check(prefs, log));
}

TEST(UnsavedProgress, SaysWhyInThePlayersWords)
{
    // The words come from the cause, whatever the message around it says: a
    // message naming another error (a corrupt file's own) does not mislead them.
    const struct {
        FileFailure problem;
        const char* words;
    } cases[] = {
        { { "cannot lock /d/preferences.lock: it is not a file but a link", 0, "a link" }, "preferences.lock in its data folder is a link, not a file" },
        { { "/d/preferences.json is corrupt: x; leaving it untouched (cannot lock /d/preferences.lock: it is not a file but a folder)", 0, "a folder" },
            "preferences.lock in its data folder is a folder, not a file" },
        { { "cannot create /d/preferences.json.tmp-00: No space left on device", ENOSPC, {} }, "the disk is full" },
        { { "cannot flush /d/preferences.json.tmp-00: Disk quota exceeded", EDQUOT, {} }, "the disk quota is used up" },
        { { "cannot save in /d: Read-only file system", EROFS, {} }, "its data folder is read-only" },
        { { "/d/preferences.json cannot be used: Permission denied; leaving it untouched (cannot save in /d: Read-only file system)", EROFS, {} },
            "its data folder is read-only" },
        { { "cannot save in /d: Permission denied", EACCES, {} }, "the game may not write in its data folder" },
        { { "cannot save in /d: Operation not permitted", EPERM, {} }, "the game may not write in its data folder" },
        { { "cannot create folder /d/a-file/data: Not a directory", ENOTDIR, {} }, "its data folder cannot be used (Not a directory)" },
    };
    // The match is exact, so the words must hold no path or message text. ENOTDIR shows the
    // general form, with the system's own error text in brackets; EACCES and EPERM share one
    // wording.
    for (const auto& c : cases)
        EXPECT_EQ(reasonForThePlayer(c.problem), c.words) << c.problem.message;
}

// The window game on a data folder it cannot keep progress in, as a player starts it.
class UnsavedProgressProgramTest : public testing::Test {
protected:
    const std::vector<std::string> kOffscreen { "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0" };

    fs::path data() const { return scratch.path() / "data"; }
    // Lies outside data(), so the game can still write it when that folder refuses writes, and the
    // test can read it after a run whose data folder was a private mount.
    fs::path debugLog() const { return scratch.path() / "XDG_STATE_HOME" / "sidethink" / "debug.log"; }

    // A player's folder from an earlier run: their progress and the lock file.
    void earlierRun() const
    {
        // The 90 points differ from the 75 a first launch saves, so a file overwritten with
        // defaults would not compare equal.
        scratch.write("data/preferences.json", R"({"format":1,"values":{"LastLevel":4,"enteredBefore":1,"points":90}})");
        scratch.write("data/preferences.lock", "");
    }

    // Three frames end the run without anyone closing the window. A launcher, when given, is a
    // command that in turn starts the game.
    ProgramResult play(const std::vector<std::string>& launcher = {}) const
    {
        return runGame({ "--frames", "3", "--data-dir", data().string() }, kOffscreen, scratch.path(), launcher);
    }

    // One line on the terminal and one notice on the screen, each with the reason.
    void expectToldOnce(const ProgramResult& result, const std::string& onTheTerminal, const std::string& onTheScreen) const
    {
        EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
        // Counting line ends makes any other message on the terminal fail the test too, not just a
        // repeated one.
        EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
        EXPECT_TRUE(result.errorOutput.starts_with("progress cannot be saved: ")) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find(onTheTerminal), std::string::npos) << result.errorOutput;
        const std::string logged = test::readFile(debugLog());
        const std::string notice = "notice: Progress cannot be saved: " + onTheScreen + ".";
        EXPECT_NE(logged.find(notice), std::string::npos) << logged;
        // The first and last places found are the same only if the notice occurs once. Both would
        // also agree on a missing notice, which the check before this one catches.
        EXPECT_EQ(logged.find(notice), logged.rfind(notice)) << logged;
    }

    // Each test gets a new fixture and so a new folder, but the cases looped over inside one test
    // share it.
    test::TempFolder scratch;
};

TEST_F(UnsavedProgressProgramTest, SomethingOtherThanAFileAsTheLockIsToldAndThePlayersFileKept)
{
    const struct {
        const char* what;
        // Run with the path free: creating a link or a pipe fails where something already exists.
        void (*plant)(const fs::path& lock);
    } cases[] = {
        { "a link", [](const fs::path& lock) { fs::create_symlink("/nowhere", lock); } },
        { "a pipe", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0644); } },
        { "a folder", [](const fs::path& lock) { fs::create_directory(lock); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        earlierRun();
        // earlierRun() leaves an ordinary lock file. If it stayed, mkfifo would fail unnoticed and
        // the game would find a usable lock.
        fs::remove(data() / "preferences.lock");
        c.plant(data() / "preferences.lock");
        // Read before the game starts, so the comparison afterwards shows any change to the
        // player's file.
        const std::string saved = test::readFile(data() / "preferences.json");

        expectToldOnce(play(), (data() / "preferences.lock").string(), std::string("preferences.lock in its data folder is ") + c.what + ", not a file");
        EXPECT_EQ(test::readFile(data() / "preferences.json"), saved);
        fs::remove_all(data());
    }
}

TEST_F(UnsavedProgressProgramTest, AFolderTheGameCannotWriteInIsTold)
{
    for (const bool earlier : { true, false }) {
        SCOPED_TRACE(earlier ? "with an earlier run's files" : "empty");
        fs::remove_all(data());
        if (earlier)
            earlierRun();
        else
            fs::create_directories(data());
        // Comes after the folder is filled, since earlierRun() has to write in it.
        const test::Unwritable unwritable(data());
        if (!unwritable.made())
            GTEST_SKIP() << unwritable.problem();

        expectToldOnce(play(), data().string(), "the game may not write in its data folder");
    }
}

// Nothing is written to the lock file, so one the player cannot write (made by
// another account, or read-only) keeps the game from saving no more.
TEST_F(UnsavedProgressProgramTest, ALockFileThatCannotBeWrittenStillLetsTheGameSave)
{
    fs::create_directories(data());
    // Opening and closing the stream leaves an empty file, whose permissions can then be taken
    // away.
    std::ofstream(data() / "preferences.lock").close();
    const test::Unwritable unwritable(data() / "preferences.lock");
    if (!unwritable.made())
        GTEST_SKIP() << unwritable.problem();

    const ProgramResult result = play();

    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    EXPECT_EQ(result.errorOutput, "");
    // No preferences file existed before the run, so finding the 75 points proves that the game
    // created and saved one.
    EXPECT_EQ(test::valuesOnDisk(data() / "preferences.json").at("points"), 75);
}

// The data folder on a small memory file system of the game's own: filled before
// the game starts, so its first launch cannot write the first-launch defaults; or
// holding an earlier run's files and mounted read-only.
TEST_F(UnsavedProgressProgramTest, AFullDiskOrAReadOnlyFileSystemIsTold)
{
    const struct {
        const char* name;
        const char* prepare; // run in the data folder once it is mounted
        const char* terminal;
        const char* screen;
    } cases[] = {
        { "full", R"(cat /dev/zero > filler 2>/dev/null)", "No space left on device", "the disk is full" },
        { "read-only", R"(printf '{"format":1,"values":{"LastLevel":1,"enteredBefore":1,"points":90}}' > preferences.json && : > preferences.lock && mount -o remount,bind,ro "$1")",
            "Read-only file system", "its data folder is read-only" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(data());
        // A private mount namespace keeps the small file system visible to the game alone; the
        // real data folder stays empty underneath.
        std::vector<std::string> launcher { "unshare", "--mount", "--propagation", "private" };
        // Mounting needs root, which an ordinary user has only inside a user namespace that maps
        // them to it.
        if (::geteuid() != 0)
            launcher.push_back("--map-root-user");
        // In the script "$1" is the data folder, and shift drops it so that "$@" is the game's own
        // command. The cd follows the mount, or the files would land in the folder underneath. The
        // semicolon after the prepare step lets the game start even though cat ends in an error
        // once the 64k are full. exec passes on the game's own exit status.
        launcher.insert(launcher.end(),
            { "sh", "-c", std::string(R"(mount -t tmpfs -o size=64k tmpfs "$1" || exit 99; cd "$1" && { )") + c.prepare + R"(; }; cd /; shift; exec "$@")", "sh", data().string() });

        const ProgramResult result = play(launcher);
        // Status 99 is the script's sign that the mount failed, and the "unshare:" prefix shows
        // that no namespace could be made. Either way the game never started, so there is nothing
        // to judge.
        if (result.exitStatus == 99 || result.errorOutput.starts_with("unshare:"))
            GTEST_SKIP() << "no file system of its own here: " << result.errorOutput;

        expectToldOnce(result, c.terminal, c.screen);
    }
}


}
