#pragma once

#include <string>

namespace sidethink {

// Why a file could not be written, or a data folder locked or used: the text for the
// terminal, with the paths and the system's words, and its cause, from which a host
// chooses words of its own for the player.
struct FileFailure {
    std::string message;
    // The errno the system answered; 0 when the cause is not the system's.
    int systemError = 0;
    // What stands under the lock file's name instead of a file ("a link", "a pipe",
    // "a folder"), when that is the cause.
    std::string lockIsNot;
};

}
