#include "app/command_line.h"

#include <charconv>

namespace sidethink {

const char* const kVersionLine = "sidethink " SIDETHINK_VERSION;

const char* const kUsage = R"(usage:
  sidethink [--fps] [--frames N] [--data-dir DIR] [--content DIR]
      play the game in a window; --fps shows the frame rate, --frames N quits after N frames
  sidethink --screenshot SCENE OUT.png [--frames N] [--data-dir DIR] [--content DIR]
      save a picture of a scene after N frames (60 by default); needs no display
  sidethink --contact-sheet OUT.png [--frames N] [--content DIR]
      save every scene, small and named, in one picture
  sidethink --contact-sheet OUT.png --script FILE [--content DIR] [--seed N]
      play a test script headless and save each solved level it holds in sight
  sidethink --headless --script FILE [--data-dir DIR] [--content DIR] [--seed N]
      play a test script with no window, 60 frames a second
  sidethink --check-content [--content DIR]
      check every content file and report all errors
  sidethink --help | --version

Every mode takes --verbose: the debug log on the terminal too, and
--reduced-motion: still marks for the bursts, shakes and confetti, and a short
fade (as SIDETHINK_REDUCED_MOTION=1 does; Settings switches it for the run), and
--text-size PERCENT: labels up to 200 % larger, each in the free room around it.
The window game keeps the debug log of its latest run in $XDG_STATE_HOME/sidethink/debug.log
(by default ~/.local/state/sidethink/), and the emoji pictures it has drawn in
$XDG_CACHE_HOME/sidethink/emoji/ (by default ~/.cache/sidethink/emoji/).
)";

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    CommandLine& options = parsed.options;
    bool headless = false, check = false, screenshot = false, sheet = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size()) {
                parsed.error = word + " needs " + what;
                return nullptr;
            }
            return &arguments[++i];
        };
        if (word == "--help" || word == "-h" || word == "--version") {
            // Asked for on its own or among other words, it is all that is done.
            options.mode = word == "--version" ? CommandLine::Mode::Version : CommandLine::Mode::Help;
            return parsed;
        }
        if (word == "--verbose") {
            options.verbose = true;
        } else if (word == "--reduced-motion") {
            options.reducedMotion = true;
        } else if (word == "--text-size") {
            if (auto* text = value("a percentage")) {
                unsigned percent = 0;
                auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), percent);
                if (error != std::errc() || end != text->data() + text->size() || percent < 100 || percent > 200)
                    parsed.error = "--text-size needs a percentage from 100 to 200, not \"" + *text + "\"";
                else
                    options.textScale = static_cast<float>(percent) / 100;
            }
        } else if (word == "--headless") {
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
        } else if (word == "--fps") {
            options.showFps = true;
        } else if (word == "--frames") {
            if (auto* text = value("a number")) {
                std::uint64_t frames = 0;
                auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), frames);
                if (error != std::errc() || end != text->data() + text->size() || frames == 0)
                    parsed.error = "--frames needs a whole number above 0, not \"" + *text + "\"";
                else
                    options.frames = frames;
            }
        } else if (word == "--screenshot") {
            screenshot = true;
            if (auto* scene = value("a scene name and a picture file"))
                options.screenshotScene = *scene;
            if (parsed.error.empty())
                if (auto* path = value("a picture file after the scene name"))
                    options.picture = *path;
        } else if (word == "--contact-sheet") {
            sheet = true;
            if (auto* path = value("a picture file"))
                options.picture = *path;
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
    if (int(headless) + int(check) + int(screenshot) + int(sheet) > 1)
        parsed.error = "--headless, --check-content, --screenshot and --contact-sheet cannot be used together";
    else if ((headless || check) && options.frames)
        parsed.error = "--frames is for the window and pictures";
    else if (options.showFps && (headless || check || screenshot || sheet))
        parsed.error = "--fps is for the window";
    else if (headless && !options.script)
        parsed.error = "--headless needs --script FILE";
    else if (!headless && !sheet && options.script)
        parsed.error = "--script is for --headless runs and contact sheets";
    else if (sheet && options.script && options.frames)
        parsed.error = "a contact sheet of a script takes its pictures when the script holds solved levels, not after --frames";
    else if (!headless && !(sheet && options.script) && options.seed)
        parsed.error = "--seed is for --headless runs";
    options.mode = check    ? CommandLine::Mode::CheckContent
        : headless          ? CommandLine::Mode::Headless
        : screenshot        ? CommandLine::Mode::Screenshot
        : sheet             ? CommandLine::Mode::ContactSheet
                            : CommandLine::Mode::Desktop;
    return parsed;
}

}
