#pragma once

#include <filesystem>
#include <optional>

namespace sidethink {

// Where the game reads its content from when --content names no folder.
struct ContentPlaces {
    // The program's own file, as the system started it.
    std::filesystem::path executable;
    // Where an install puts the content, relative to the program's folder
    // ("../share/sidethink/content"): an installed tree moved elsewhere keeps it.
    std::filesystem::path besideInstalled;
    // The source tree the program was built from, for a build that was never installed.
    std::filesystem::path sourceTree;
};

// The installed content beside the program when it is there, else the source tree's.
std::filesystem::path defaultContentFolder(const ContentPlaces& places);

// The running program's own file; nothing when the system will not say.
std::optional<std::filesystem::path> runningExecutable();

}
