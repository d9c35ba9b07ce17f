#pragma once

namespace sidethink {

// How the program ends, in every mode and on every host. Scripts, tests and the
// docs rely on the numbers, so they never change.
enum class ExitStatus : int {
    Ok = 0,
    // A script's expectation was not met, or the window or a picture could not go on.
    Failed = 1,
    // The command line or a script's line makes no sense, or a --data-dir cannot be used.
    BadUsage = 2,
    // The content is invalid: a fault with its file, object and field, a sprite
    // nothing can draw, a scene a picture names that is not there.
    InvalidContent = 3,
    // No display to open the window on.
    NoDisplay = 4,
    // A file the game needs (a font) is not there.
    MissingFile = 5,
    // Another game is playing on the data folder.
    DataFolderInUse = 6,
};

// The number the process exits with.
constexpr int exitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

}
