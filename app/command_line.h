#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {

// What the player or a test asked of the program.
struct CommandLine {
    enum class Mode { Desktop, Headless, CheckContent };

    Mode mode = Mode::Desktop;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::uint64_t> seed;
};

struct ParsedCommandLine {
    CommandLine options;
    std::string error; // empty when the words made sense
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}
