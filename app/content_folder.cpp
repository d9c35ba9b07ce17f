#include "app/content_folder.h"

#include <system_error>

namespace sidethink {

std::filesystem::path defaultContentFolder(const ContentPlaces& places)
{
    if (!places.executable.empty()) {
        const std::filesystem::path installed = (places.executable.parent_path() / places.besideInstalled).lexically_normal();
        std::error_code failed;
        // A folder that is there but broken is still the one to use: its errors are
        // reported, rather than a development tree's content played in its place.
        if (std::filesystem::is_directory(installed, failed))
            return installed;
    }
    return places.sourceTree;
}

std::optional<std::filesystem::path> runningExecutable()
{
    // Linux names the file the process runs, whatever argv[0] says and wherever
    // the program was started from; links on the way are already resolved.
    std::error_code failed;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || executable.empty())
        return std::nullopt;
    return executable;
}

}
