#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {

// Replaces `file` with `bytes` so that a crash at any point leaves either the old
// file or the new one, never a mix. The new text is written to a temporary file of
// a name no other has, created afresh (never through a link, never one that was
// already there), and renamed over `file`. Returns a description of what failed.
std::optional<std::string> replaceDurably(const std::filesystem::path& file, const std::string& bytes);

// Removes the temporary files that saves of `file` leave behind when the game is
// killed in the middle of one. Only for the holder of the folder's lock: another
// game's save in progress would lose its file too. Returns what could not be removed.
std::vector<std::string> removeStaleTemporaries(const std::filesystem::path& file);

// Makes a rename or a new name in `folder` survive a power cut. Returns 0, or the errno.
int syncFolder(const std::filesystem::path& folder);

}
