#include "app/command_line.h"
#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/headless/recorded_links.h"
#include "hosts/headless/script_runner.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/prefs/preference_store.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

using namespace sidethink;

namespace {

// Exit statuses beyond a script's own 0, 1 and 2.
constexpr int kBadUsage = 2;
constexpr int kInvalidContent = 3;

std::filesystem::path contentFolder(const CommandLine& options)
{
    return options.contentDir ? *options.contentDir : std::filesystem::path(SIDETHINK_CONTENT_DIR);
}

int runHeadless(const CommandLine& options, const ContentLibrary& content, const Settings& settings, Log& log)
{
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) {
        std::cerr << "sidethink: cannot read the script " << *options.script << "\n";
        return kBadUsage;
    }
    std::ostringstream source;
    source << file.rdbuf();

    // A script must never change the player's own progress: without --data-dir it
    // plays on a store kept in memory.
    PreferenceStore prefs = options.dataDir ? PreferenceStore::open(*options.dataDir, log) : PreferenceStore();
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device {}();
    headless::RecordedLinks links(log);
    // The network moves with game time, so a seed gives the same adverts every run;
    // the default settings, not the player's file, so every machine sees the same ones.
    Engine engine(content, log, { .prefs = std::move(prefs), .seed = seed, .links = &links, .simulatedAds = settings.testAds, .adPace = AdPace::GameTime });
    engine.start();
    const auto& interstitials = settings.adUnits.interstitials;
    headless::ScriptRunner runner(engine, options.script->filename().string(), std::cout, { interstitials.begin(), interstitials.end() });
    const headless::ScriptOutcome outcome = runner.run(source.str());
    if (outcome.status != headless::ScriptStatus::Passed) {
        std::cerr << outcome.message << "\n";
        return static_cast<int>(outcome.status);
    }
    std::cout << "passed: " << options.script->filename().string() << " (" << runner.framesRun() << " frames)\n";
    return 0;
}

}

int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "sidethink: " << parsed.error << "\n" << kUsage;
        return kBadUsage;
    }
    const CommandLine& options = parsed.options;

    Log log;
    // Only the window reads the player's settings file; every other run plays on the
    // defaults, so it comes out the same on every machine.
    const Settings settings = options.mode == CommandLine::Mode::Desktop ? loadSettings(defaultSettingsFile(), log) : defaultSettings();
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerGameBehaviours(registry, settings);

    const std::filesystem::path folder = contentFolder(options);
    auto loadContent = [&]() -> std::optional<ContentLibrary> {
        ContentErrors errors;
        ContentLibrary loaded = ContentLibrary::load(folder, registry, errors);
        if (errors.empty())
            return loaded;
        for (const ContentError& error : errors)
            std::cerr << error.describe() << "\n";
        std::cerr << "sidethink: the content in " << folder << " has " << errors.size() << " error(s); not starting\n";
        return std::nullopt;
    };

    if (options.mode == CommandLine::Mode::Desktop) {
        // The window loads the content itself, while its video system starts.
        const desktop::WindowOptions window { options.showFps, options.frames, std::random_device {}(), settings.testAds };
        return desktop::playInWindow(loadContent, PreferenceStore::open(options.dataDir ? *options.dataDir : defaultDataFolder(), log), log, window);
    }
    const std::optional<ContentLibrary> loaded = loadContent();
    if (!loaded)
        return kInvalidContent;
    const ContentLibrary& content = *loaded;

    switch (options.mode) {
    case CommandLine::Mode::CheckContent:
        std::cout << "content in " << folder << " is valid: " << content.sceneNames().size() << " scenes\n";
        return 0;
    case CommandLine::Mode::Headless:
        return runHeadless(options, content, settings, log);
    case CommandLine::Mode::Desktop:
        break;
    case CommandLine::Mode::Screenshot: {
        // A picture leaves the player's progress alone unless a folder is named.
        PreferenceStore prefs = options.dataDir ? PreferenceStore::open(*options.dataDir, log) : PreferenceStore();
        const int frames = static_cast<int>(options.frames.value_or(desktop::kPictureFrames));
        return desktop::saveScreenshot(content, options.screenshotScene, *options.picture, std::move(prefs), log, frames);
    }
    case CommandLine::Mode::ContactSheet:
        return desktop::saveContactSheet(content, *options.picture, log, static_cast<int>(options.frames.value_or(desktop::kPictureFrames)));
    }
    return 0;
}
