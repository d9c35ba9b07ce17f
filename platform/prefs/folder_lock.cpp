#include "platform/prefs/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace sidethink {

namespace {

FolderLock notHeld(FolderLock::Outcome outcome, std::string problem)
{
    return { outcome, FileDescriptor(), std::move(problem) };
}

}

FolderLock lockFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / kLockFileName;
    const auto failed = [&](const char* why) {
        return notHeld(FolderLock::Outcome::Failed, "cannot lock " + path.string() + ": " + why);
    };

    // Never through a link, and never waiting on a pipe planted under the lock's name;
    // closed on exec, so a browser the game opens a link in cannot keep the folder
    // locked after the game has gone.
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (!file.valid())
        return failed(std::strerror(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failed("it is not a file");
    for (;;) {
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            return { FolderLock::Outcome::Held, std::move(file), {} };
        if (errno == EWOULDBLOCK)
            return notHeld(FolderLock::Outcome::InUse, "the game is already running on the data folder " + folder.string());
        if (errno != EINTR)
            return failed(std::strerror(errno));
    }
}

}
