#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {

// What the player or a test asked of the program.
struct CommandLine {
    enum class Mode { Desktop, Headless, CheckContent, Screenshot, ContactSheet, Help, Version };

    Mode mode = Mode::Desktop;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::uint64_t> seed;
    // The window's frame rate display, and how many frames to run before quitting
    // (for pictures: before taking them).
    bool showFps = false;
    // Every debug-log line on the terminal too, not only what the player needs.
    bool verbose = false;
    // Less motion: --reduced-motion, or SIDETHINK_REDUCED_MOTION set to anything but 0.
    bool reducedMotion = false;
    // Larger text: --text-size PERCENT, from 100 to 200.
    float textScale = 1;
    std::optional<std::uint64_t> frames;
    // --screenshot SCENE FILE and --contact-sheet FILE.
    std::string screenshotScene;
    std::optional<std::filesystem::path> picture;
};

struct ParsedCommandLine {
    CommandLine options;
    std::string error; // empty when the words made sense
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;
// "sidethink" and the version, as --version prints it.
extern const char* const kVersionLine;

}
