#include "platform/prefs/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sidethink {

namespace {

FolderLock notHeld(FolderLock::Outcome outcome, FileFailure problem)
{
    return { outcome, FileDescriptor(), std::move(problem) };
}

// What stands under the lock's name when it is not a file, in the player's words.
const char* whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a device";
}



}

FolderLock lockFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / kLockFileName;
    const auto failed = [&](int error) {
        return notHeld(FolderLock::Outcome::Failed, { "cannot lock " + path.string() + ": " + std::strerror(error), error, {} });
    };
    const auto notAFile = [&](mode_t mode) {
        const std::string what = whatItIs(mode);
        return notHeld(FolderLock::Outcome::Failed, { "cannot lock " + path.string() + ": " + kLockNotAFile + " but " + what, 0, what });
    };

    // Never through a link, and never waiting on a pipe planted under the lock's name;
    // closed on exec, so a browser the game opens a link in cannot keep the folder
    // locked after the game has gone. Opened for reading only: nothing is ever
    // written to it, and a lock needs no more, so a lock file the player cannot
    // write (left by another account, or made read-only) still serves.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (!file.valid()) {
        const int error = errno;
        struct stat there {};
        if ((error == ELOOP || error == EISDIR) && ::lstat(path.c_str(), &there) == 0)
            return notAFile(there.st_mode);
        return failed(error);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return notAFile(info.st_mode);
    for (;;) {
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno == EWOULDBLOCK)
            return notHeld(FolderLock::Outcome::InUse, { "the game is already running on the data folder " + folder.string(), 0, {} });
        if (errno != EINTR)
            return failed(errno);
    }
    // A folder the game cannot make files in keeps nothing: every save writes a new
    // file and renames it into place. Said now, as the store opens, rather than at
    // the first save, when the player has already played on it.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        return notHeld(FolderLock::Outcome::Failed, { "cannot save in " + folder.string() + ": " + std::strerror(error), error, {} });
    }
    return { FolderLock::Outcome::Held, std::move(file), {} };
}

}
