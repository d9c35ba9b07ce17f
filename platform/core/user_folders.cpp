#include "platform/core/user_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace sidethink {

std::filesystem::path userFolder(const char* variable, const std::filesystem::path& underHome)
{
    if (const char* set = std::getenv(variable); set && std::filesystem::path(set).is_absolute())
        return set;
    std::filesystem::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable && *homeVariable)
        home = homeVariable;
    else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
        home = account->pw_dir;
    return home / underHome;
}

}
