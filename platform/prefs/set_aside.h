#pragma once

#include "platform/core/result.h"

#include <filesystem>

namespace sidethink {

struct MovedAside {
    std::filesystem::path to;
};
// The errno of a move that failed.
struct MoveFailed {
    int error;
};

// Moves a bad file (or whatever stands in its place: a link, a pipe, a folder) to
// `file`.corrupt-TIMESTAMP, under a name no other file has, keeping its bytes for
// a bug report. Links are moved as links, never followed.
Result<MovedAside, MoveFailed> moveAside(const std::filesystem::path& file);

}
