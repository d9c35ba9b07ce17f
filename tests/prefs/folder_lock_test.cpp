#include "platform/prefs/folder_lock.h"

#include "support/temp_folder.h"
#include "support/unwritable.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fstream>

#include <sys/stat.h>

namespace sidethink {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public testing::Test {
protected:
    fs::path lockFile() const { return folder.path() / kLockFileName; }

    test::TempFolder folder;
};

// Whatever stands under the lock's name in place of a file is left as it is, and
// the reason says what it is, so the player can be told.
TEST_F(FolderLockTest, SomethingOtherThanAFileUnderItsNameIsLeftAloneAndNamed)
{
    folder.write("elsewhere.txt", "not the game's");
    struct Case {
        const char* what;
        void (*plant)(const fs::path& lock, const fs::path& folder);
    };
    const Case cases[] = {
        { "a link", [](const fs::path& lock, const fs::path& at) { fs::create_symlink(at / "elsewhere.txt", lock); } },
        { "a link", [](const fs::path& lock, const fs::path& at) { fs::create_symlink(at / "nowhere", lock); } },
        { "a pipe", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); } },
        { "a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(lockFile(), folder.path());
        const fs::file_type before = fs::symlink_status(lockFile()).type();

        const FolderLock lock = lockFolder(folder.path());

        EXPECT_EQ(lock.outcome, FolderLock::Outcome::Failed);
        EXPECT_FALSE(lock.file.valid());
        EXPECT_NE(lock.problem.message.find(lockFile().string()), std::string::npos) << lock.problem.message;
        EXPECT_NE(lock.problem.message.find(std::string(kLockNotAFile) + " but " + c.what), std::string::npos) << lock.problem.message;
        EXPECT_EQ(lock.problem.lockIsNot, c.what);
        EXPECT_EQ(fs::symlink_status(lockFile()).type(), before);
        EXPECT_EQ(test::readFile(folder.path() / "elsewhere.txt"), "not the game's");
        EXPECT_FALSE(fs::exists(folder.path() / "nowhere"));
        fs::remove(lockFile());
    }
}

// Nothing is written to the lock file, so one the game may not write still
// keeps a second game out, and the first one saves as ever.
TEST_F(FolderLockTest, ALockFileThatCannotBeWrittenStillLocks)
{
    std::ofstream(lockFile()).close();
    const test::Unwritable unwritable(lockFile());
    if (!unwritable.made())
        GTEST_SKIP() << unwritable.problem();

    const FolderLock first = lockFolder(folder.path());
    const FolderLock second = lockFolder(folder.path());

    EXPECT_EQ(first.outcome, FolderLock::Outcome::Held) << first.problem.message;
    EXPECT_EQ(second.outcome, FolderLock::Outcome::InUse) << second.problem.message;
}

// A folder that takes no new file keeps nothing, whatever the lock: said as the
// store opens, not at the first save, after the player has played on it.
TEST_F(FolderLockTest, AFolderTheGameCannotWriteInIsNotHeld)
{
    for (const bool lockFileThere : { false, true }) {
        SCOPED_TRACE(lockFileThere ? "locked there before" : "never locked there");
        const fs::path data = folder.path() / (lockFileThere ? "before" : "never");
        fs::create_directory(data);
        if (lockFileThere)
            std::ofstream(data / kLockFileName).close();
        const test::Unwritable unwritable(data);
        if (!unwritable.made())
            GTEST_SKIP() << unwritable.problem();

        const FolderLock lock = lockFolder(data);

        EXPECT_EQ(lock.outcome, FolderLock::Outcome::Failed);
        EXPECT_FALSE(lock.file.valid());
        EXPECT_NE(lock.problem.message.find(data.string()), std::string::npos) << lock.problem.message;
        // The cause goes with the message, for the player's words.
        EXPECT_TRUE(lock.problem.systemError == EACCES || lock.problem.systemError == EPERM) << lock.problem.systemError;
    }
}

}
}
