#include "platform/prefs/set_aside.h"

#include "platform/prefs/durable_file.h"

#include <cerrno>
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace sidethink {

namespace {

namespace fs = std::filesystem;

// UTC, so a set-aside file's name doesn't jump about with daylight saving.
std::string timestampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Moves `from` to `to` unless `to` exists. Returns 0, or the errno (EEXIST when taken).
int moveWithoutReplacing(const fs::path& from, const fs::path& to)
{
    // A hard link fails rather than replace an existing name, which rename cannot
    // promise; and link() names a link itself, not what it points to.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    const int error = errno;
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // Some phone storage has no hard links, and a folder has none anywhere; the
    // folder's lock keeps every other game out, so looking first is enough there.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}

Result<MovedAside, MoveFailed> moveAside(const fs::path& file)
{
    const std::string stem = file.string() + ".corrupt-" + timestampNow();
    for (int attempt = 1;; ++attempt) {
        fs::path candidate = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const int error = moveWithoutReplacing(file, candidate);
        if (error == 0) {
            syncFolder(file.parent_path());
            return MovedAside { std::move(candidate) };
        }
        if (error != EEXIST)
            return MoveFailed { error };
    }
}

}
