#include "app/command_line.h"
#include "app/content_folder.h"
#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "hosts/desktop/modes/desktop_host.h"
#include "hosts/headless/recorded_links.h"
#include "hosts/headless/script_runner.h"
#include "platform/content/content_library.h"
#include "platform/content/content_loader.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/core/exit_status.h"
#include "platform/core/result.h"
#include "platform/core/small_file.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>

using namespace sidethink;

namespace {

// What a data folder the store cannot keep its values in means for a mode.
enum class UnusableFolder {
    // The player's own folder: the game is played all the same, with nothing kept.
    PlayInMemory,
    // A folder named on the command line: a run on it would test or show nothing.
    Refuse
};

// The store opened in `folder` (played in memory, it says why nothing is kept, for
// the player), or the exit status when the game cannot go on with it, said on the
// terminal.
Result<OpenedStore, ExitStatus> openStore(const std::filesystem::path& folder, Log& log, UnusableFolder unusable)
{
    OpenedStore opened = [&] {
        // What the store says as it opens (a file of the player's set aside) is for the player.
        const Log::ForThePlayer forThePlayer(log);
        return PreferenceStore::open(folder, log);
    }();
    switch (opened.outcome) {
    case OpenedStore::Outcome::Saved:
        break;
    case OpenedStore::Outcome::FolderInUse:
        // Two games on one folder would each overwrite the other's progress.
        std::cerr << "sidethink: " << opened.problem.message << "; close it first, or give another --data-dir\n";
        return ExitStatus::DataFolderInUse;
    case OpenedStore::Outcome::MemoryOnly:
        if (unusable == UnusableFolder::Refuse) {
            std::cerr << "sidethink: the data folder " << folder.string() << " cannot be used: " << opened.problem.message << "\n";
            return ExitStatus::BadUsage;
        }
        break;
    }
    return opened;
}

// Scripts and pictures must never change the player's own progress: without
// --data-dir they play on a store kept in memory.
Result<PreferenceStore, ExitStatus> storeForRun(const CommandLine& options, Log& log)
{
    if (!options.dataDir)
        return PreferenceStore();
    Result<OpenedStore, ExitStatus> opened = openStore(*options.dataDir, log, UnusableFolder::Refuse);
    if (!opened)
        return opened.error();
    return std::move(opened->store);
}

// A script's end, as the process's.
ExitStatus exitStatusOf(headless::ScriptStatus status)
{
    switch (status) {
    case headless::ScriptStatus::Passed:
        return ExitStatus::Ok;
    case headless::ScriptStatus::ExpectationFailed:
        return ExitStatus::Failed;
    case headless::ScriptStatus::BadScript:
        break;
    }
    return ExitStatus::BadUsage;
}

std::filesystem::path contentFolder(const CommandLine& options)
{
    if (options.contentDir)
        return *options.contentDir;
    return defaultContentFolder({ runningExecutable().value_or(std::filesystem::path()), SIDETHINK_CONTENT_FROM_BINARY, SIDETHINK_SOURCE_CONTENT_DIR });
}

// The emoji drawings the build extracted, found as the content is: installed
// beside the program, else in the build tree.
desktop::EmojiArt emojiArt()
{
    return desktop::EmojiArt(defaultContentFolder({ runningExecutable().value_or(std::filesystem::path()), SIDETHINK_EMOJI_FROM_BINARY, SIDETHINK_BUILD_EMOJI_DIR }));
}

// Less motion, as the player asked on the command line or in the environment.
Motion motionAsked(const CommandLine& options)
{
    const char* asked = std::getenv("SIDETHINK_REDUCED_MOTION");
    const bool byEnvironment = asked && *asked && std::string_view(asked) != "0";
    return options.reducedMotion || byEnvironment ? Motion::Reduced : Motion::Full;
}

// `drawn`, when given, sees every frame the run draws.
ExitStatus runHeadless(const CommandLine& options, const ContentLibrary& content, const Settings& settings, Log& log,
    const std::function<void(const Engine&, const FrameOutput&)>& drawn = {})
{
    // A script is a small text file like any other the game reads: a pipe, a device
    // or a huge file in its place is refused, not waited on or read whole.
    const Result<std::string> source = readSmallFile(*options.script);
    if (!source) {
        std::cerr << "sidethink: cannot read the script " << source.error().describe() << "\n";
        return ExitStatus::BadUsage;
    }

    Result<PreferenceStore, ExitStatus> prefs = storeForRun(options, log);
    if (!prefs)
        return prefs.error();
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device {}();
    headless::RecordedLinks links(log);
    // The network moves with game time, so a seed gives the same adverts every run;
    // the default settings, not the player's file, so every machine sees the same ones.
    Engine engine(content, log, { .prefs = std::move(*prefs), .seed = seed, .links = &links, .simulatedAds = settings.testAds, .adPace = AdPace::GameTime, .motion = motionAsked(options), .textScale = options.textScale });
    engine.start();
    const auto& interstitials = settings.adUnits.interstitials;
    headless::ScriptRunner runner(engine, options.script->filename().string(), std::cout, { interstitials.begin(), interstitials.end() });
    if (drawn)
        runner.alsoOnEachFrame([&](const FrameOutput& frame) { drawn(engine, frame); });
    const headless::ScriptOutcome outcome = runner.run(*source);
    if (outcome.status != headless::ScriptStatus::Passed) {
        std::cerr << outcome.message << "\n";
        return exitStatusOf(outcome.status);
    }
    std::cout << "passed: " << options.script->filename().string() << " (" << runner.framesRun() << " frames)\n";
    return ExitStatus::Ok;
}

// The mode the command line asked for, played to its end.
ExitStatus run(const CommandLine& options)
{
    if (options.mode == CommandLine::Mode::Help) {
        std::cout << kUsage;
        return ExitStatus::Ok;
    }
    if (options.mode == CommandLine::Mode::Version) {
        std::cout << kVersionLine << "\n";
        return ExitStatus::Ok;
    }

    // The terminal is the player's: debug lines reach it only when asked for.
    Log log;
    log.setTerminalLines(options.verbose ? TerminalLines::All : TerminalLines::ForThePlayer);
    // Only the window reads the player's settings file; every other run plays on the
    // defaults, so it comes out the same on every machine.
    const Settings settings = [&] {
        if (options.mode != CommandLine::Mode::Desktop)
            return defaultSettings();
        // The settings file is the player's own, so what its reading says is for them.
        const Log::ForThePlayer forThePlayer(log);
        return loadSettings(defaultSettingsFile(), log);
    }();
    // The classes content can name are made when the content is first read: the
    // window game reads it on its start-up worker while the window opens.
    ContentLoader loader(contentFolder(options));
    registerGame(loader, settings);

    if (options.mode == CommandLine::Mode::Desktop) {
        // The window game keeps its debug log in a file, where a player can find it
        // to send with a report.
        if (const Result<void> opened = log.writeToFile(defaultDebugLogFile()); !opened)
            log.tellPlayer("no debug log: " + opened.error().message + "; the game plays on without one");
        // The window loads the content itself, while its video system starts.
        Result<OpenedStore, ExitStatus> opened = openStore(options.dataDir ? *options.dataDir : defaultDataFolder(), log, UnusableFolder::PlayInMemory);
        if (!opened)
            return opened.error();
        std::optional<FileFailure> keptNothing;
        if (opened->outcome == OpenedStore::Outcome::MemoryOnly)
            keptNothing = opened->problem;
        desktop::WindowOptions window { options.showFps, options.frames, std::random_device {}(), settings.testAds, loader.folder() / "icon" / "sidethink-128.bmp", emojiArt(), std::move(keptNothing), motionAsked(options), options.textScale };
        return desktop::playInWindow(loader, std::move(opened->store), log, window);
    }
    // A check, and the contact sheet, which shows every scene, read and check
    // everything first. A script reads what its first frame needs, then each scene
    // as it is first asked for; a screenshot the scene it is of as well.
    const bool everything = options.mode == CommandLine::Mode::CheckContent || options.mode == CommandLine::Mode::ContactSheet;
    CheckedContent loaded = everything ? loader.checkEverything() : loader.loadFirstScene(options.screenshotScene);
    if (options.mode == CommandLine::Mode::Screenshot && loaded.errors.empty() && !loaded.content.hasScene(options.screenshotScene))
        // A picture of no scene names every scene there is.
        loaded = loader.checkEverything();
    if (!loaded.errors.empty()) {
        loader.report(loaded.errors);
        return ExitStatus::InvalidContent;
    }
    ContentLibrary& content = loaded.content;
    loader.readEachSceneWhenAsked(content, [&loader](const ContentErrors& errors) {
        // What the run printed stays; nothing is played on content found faulty.
        std::cout.flush();
        loader.report(errors, ContentLoader::Found::WhilePlaying);
        std::fflush(nullptr);
        std::_Exit(exitCode(ExitStatus::InvalidContent));
    });

    switch (options.mode) {
    case CommandLine::Mode::CheckContent:
        std::cout << "content in " << loader.folder() << " is valid: " << content.sceneNames().size() << " scenes\n";
        return ExitStatus::Ok;
    case CommandLine::Mode::Headless:
        return runHeadless(options, content, settings, log);
    case CommandLine::Mode::Desktop:
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version:
        break;
    case CommandLine::Mode::Screenshot: {
        Result<PreferenceStore, ExitStatus> prefs = storeForRun(options, log);
        if (!prefs)
            return prefs.error();
        const int frames = static_cast<int>(options.frames.value_or(desktop::kPictureFrames));
        return desktop::saveScreenshot(content, options.screenshotScene, *options.picture, std::move(*prefs), log, frames, emojiArt(), options.textScale);
    }
    case CommandLine::Mode::ContactSheet:
        if (options.script) {
            desktop::HeldMoments moments;
            if (const ExitStatus status = runHeadless(options, content, settings, log, [&](const Engine& engine, const FrameOutput& frame) { moments.frameDrawn(engine, frame); }); status != ExitStatus::Ok)
                return status;
            return desktop::saveHeldSheet(moments.taken(), *options.picture, log, emojiArt());
        }
        return desktop::saveContactSheet(content, *options.picture, log, static_cast<int>(options.frames.value_or(desktop::kPictureFrames)), emojiArt(), options.textScale);
    }
    return ExitStatus::Ok;
}

}

int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "sidethink: " << parsed.error << "\n" << kUsage;
        return exitCode(ExitStatus::BadUsage);
    }
    return exitCode(run(parsed.options));
}
