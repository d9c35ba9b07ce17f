#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace sidethink {

// The files the game reads at start (settings, content) are small text files. More
// than this is no file of ours, and reading it whole would only stall the start.
inline constexpr std::size_t kSmallFileLimit = 1024 * 1024;

// What reading one small file gave: its text, or what stood in the way.
struct SmallFile {
    enum class Outcome { Read, Missing, Refused };

    Outcome outcome = Outcome::Missing;
    std::string text;    // when read
    std::string problem; // otherwise, one clause about the file ("the file is missing")
};

// Reads a regular file of at most `limit` bytes. Anything else in its place (a
// folder, a named pipe, a device) is refused without being read or waited on, and
// a failed read is reported as one, with the system's reason.
SmallFile readSmallFile(const std::filesystem::path& path, std::size_t limit = kSmallFileLimit);

}
