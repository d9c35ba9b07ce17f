#include "app/command_line.h"

#include <charconv>

namespace sidethink {

const char* const kUsage = R"(usage:
  sidethink [--data-dir DIR] [--content DIR]
      play the game in a window
  sidethink --headless --script FILE [--data-dir DIR] [--content DIR] [--seed N]
      play a test script with no window, 60 frames a second
  sidethink --check-content [--content DIR]
      check every content file and report all errors
)";

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    bool headless = false, check = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                parsed.error = word + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        if (word == "--headless") {
            headless = true;
        } else if (word == "--check-content") {
            check = true;
        } else if (word == "--script") {
            if (auto* path = value("a script file"))
                options.script = *path;
        } else if (word == "--data-dir") {
            if (auto* path = value("a folder"))
                options.dataDir = *path;
        } else if (word == "--content") {
            if (auto* path = value("a folder"))
                options.contentDir = *path;
        } else if (word == "--seed") {
            if (auto* text = value("a number")) {
                std::uint64_t seed = 0;
                auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
                if (error != std::errc() || end != text->data() + text->size())
                    parsed.error = "--seed needs a whole number, not \"" + *text + "\"";
                else
                    options.seed = seed;
            }
        } else {
            parsed.error = "unknown option \"" + word + "\"";
        }
        if (!parsed.error.empty())
            return parsed;
    }
    if (headless && check)
        parsed.error = "--headless and --check-content cannot be used together";
    else if (headless && !options.script)
        parsed.error = "--headless needs --script FILE";
    else if (!headless && options.script)
        parsed.error = "--script is for --headless runs";
    else if (!headless && options.seed)
        parsed.error = "--seed is for --headless runs";
    options.mode = check ? CommandLine::Mode::CheckContent : headless ? CommandLine::Mode::Headless : CommandLine::Mode::Desktop;
    return parsed;
}

}
