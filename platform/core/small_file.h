#pragma once

#include "platform/core/result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace sidethink {

// The files the game reads (settings, content, scripts) are small text files. More
// than this is no file of ours, and reading it whole would only stall the start.
inline constexpr std::size_t kSmallFileLimit = 1024 * 1024;

// Reads a regular file of at most `limit` bytes. Anything else in its place (a
// folder, a named pipe, a device) is refused without being read or waited on, and
// a failed read is reported as one, with the system's reason. The error's path is
// `path`; its message is one clause about the file ("the file is missing"), and its
// kind tells a missing file (Error::Kind::Missing) from one refused.
Result<std::string> readSmallFile(const std::filesystem::path& path, std::size_t limit = kSmallFileLimit);

}
