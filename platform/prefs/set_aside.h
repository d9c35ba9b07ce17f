#pragma once

#include <filesystem>
#include <variant>

namespace sidethink {

struct MovedAside {
    std::filesystem::path to;
};
struct MoveFailed {
    int error;
};

// Moves a bad file (or whatever stands in its place: a link, a pipe, a folder) to
// `file`.corrupt-TIMESTAMP, under a name no other file has, keeping its bytes for
// a bug report. Links are moved as links, never followed.
std::variant<MovedAside, MoveFailed> moveAside(const std::filesystem::path& file);

}
