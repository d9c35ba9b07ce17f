#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace sidethink::fuzz {

// What each fuzz target does with one input: the reader as the game runs it. The
// regular tests replay every kept input through the same functions, so a fault
// the fuzzer once found stays found without libFuzzer.
void readContent(std::string_view input);  // a scene or template file, built into a scratch world
void openStore(std::string_view input);    // a preference file, opened as at start
void readSettings(std::string_view input); // a settings file, read as at start
void splitScript(std::string_view input);  // a headless script, split into its lines
// Any text read as JSON; what reads is written, compact and indented, and must read
// back as the same value and write as the same text again.
void readAndWriteJson(std::string_view input);

struct Target {
    std::string_view name; // the folder of its inputs under tests/fuzz/corpus and tests/fuzz/crashes
    void (*run)(std::string_view input);
};

inline constexpr std::array<Target, 5> kTargets { {
    { "content", readContent },
    { "store", openStore },
    { "settings", readSettings },
    { "script", splitScript },
    { "json", readAndWriteJson },
} };

}
