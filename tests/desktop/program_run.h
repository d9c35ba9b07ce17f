#pragma once

#include <filesystem>
#include <sys/types.h>
#include <string>
#include <vector>

namespace sidethink::desktoptest {

struct ProgramResult {
    int exitStatus = -1;
    std::string output;
    std::string errorOutput;
};

// Runs the game's program to its end. The display variables of this process are
// left out of its environment, and the player's folders (data, settings, state, cache)
// are folders in `scratch`, so no run touches the player's own; `environment` adds
// "NAME=value" entries, replacing any of the same name. A `launcher` runs the
// program in its stead, with the program and its arguments after its own words
// (a program found on the PATH, which ends by running the game).
ProgramResult runGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& scratch,
    const std::vector<std::string>& launcher = {});

// Starts the game's program as runGame does, with its standard error going to
// `errors`, and returns at once: the process id, or -1 when it could not start.
pid_t startGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const std::filesystem::path& errors,
    const std::vector<std::string>& launcher = {});

}
