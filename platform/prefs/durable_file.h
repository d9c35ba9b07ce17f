#pragma once

#include "platform/core/result.h"
#include "platform/prefs/file_descriptor.h"
#include "platform/prefs/file_failure.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

// A temporary file of `file`, created afresh for writing beside it, under its name
// followed by ".tmp-" and random digits: never through a link, never a file that
// was already there (a name taken by anything is passed over). On failure `fd` is
// not valid and `error` holds the errno.
struct TemporaryFile {
    FileDescriptor fd;
    std::filesystem::path path;
    int error = 0;
};
TemporaryFile createTemporary(const std::filesystem::path& file);

// Writes all of `bytes`, going on after interruptions. Returns 0, or the errno.
int writeAll(int fd, std::string_view bytes);

// Replaces `file` with `bytes` so that a crash at any point leaves either the old
// file or the new one, never a mix. The new text is written to a temporary file of
// a name no other has, created afresh (never through a link, never one that was
// already there), and renamed over `file`. A failure says what failed, with the errno.
Result<void, FileFailure> replaceDurably(const std::filesystem::path& file, const std::string& bytes);

// Removes the temporary files that saves of `file` leave behind when the game is
// killed in the middle of one. Only for the holder of the folder's lock: another
// game's save in progress would lose its file too. Returns what could not be removed.
std::vector<std::string> removeStaleTemporaries(const std::filesystem::path& file);
// Removes whatever lies in `folder` under a name `isTemporary` takes for a
// temporary file's (a link itself, never what it points to). Returns what could
// not be removed.
std::vector<std::string> removeTemporariesIn(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& isTemporary);

// Makes a rename or a new name in `folder` survive a power cut. Returns 0, or the errno.
int syncFolder(const std::filesystem::path& folder);

}
