#pragma once

#include "platform/prefs/file_descriptor.h"
#include "platform/prefs/file_failure.h"

#include <filesystem>

namespace sidethink {

// The file in a data folder that a running game holds locked, so that a second game
// on the same folder is turned away instead of overwriting the first one's progress.
inline constexpr const char* kLockFileName = "preferences.lock";
// How a failure's message says that something other than a file (a link, a pipe,
// a folder) stands under the lock's name; its `lockIsNot` says which.
inline constexpr const char* kLockNotAFile = "it is not a file";

// What trying to lock a data folder gave.
struct FolderLock {
    enum class Outcome {
        Held,  // this process holds the folder until `file` is closed
        InUse, // another running game holds it
        Failed // the lock could not be taken or refused: `problem` says why
    };

    Outcome outcome = Outcome::Failed;
    FileDescriptor file;
    FileFailure problem;
};

// Locks `folder` without waiting. The lock goes with the process, so a game that is
// killed leaves nothing behind that would keep the next one out. A folder the game
// cannot write in is not locked (Failed): the game could keep nothing there.
FolderLock lockFolder(const std::filesystem::path& folder);

}
