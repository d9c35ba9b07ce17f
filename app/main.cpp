#include "app/command_line.h"
#include "app/game_behaviours.h"
#include "hosts/headless/script_runner.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/prefs/preference_store.h"

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

using namespace sidethink;

namespace {

// Exit statuses beyond a script's own 0, 1 and 2.
constexpr int kBadUsage = 2;
constexpr int kInvalidContent = 3;
constexpr int kNoDesktop = 4;

std::filesystem::path contentFolder(const CommandLine& options)
{
    return options.contentDir ? *options.contentDir : std::filesystem::path(SIDETHINK_CONTENT_DIR);
}

int runHeadless(const CommandLine& options, const ContentLibrary& content, Log& log)
{
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) {
        std::cerr << "sidethink: cannot read the script " << *options.script << "\n";
        return kBadUsage;
    }
    std::ostringstream source;
    source << file.rdbuf();

    PreferenceStore prefs = PreferenceStore::open(options.dataDir ? *options.dataDir : defaultDataFolder(), log);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device {}();
    Engine engine(content, std::move(prefs), log, seed);
    engine.start();
    headless::ScriptRunner runner(engine, options.script->filename().string(), std::cout);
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

    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerGameBehaviours(registry);

    ContentErrors errors;
    const std::filesystem::path folder = contentFolder(options);
    ContentLibrary content = ContentLibrary::load(folder, registry, errors);
    if (!errors.empty()) {
        for (const ContentError& error : errors)
            std::cerr << error.describe() << "\n";
        std::cerr << "sidethink: the content in " << folder << " has " << errors.size() << " error(s); not starting\n";
        return kInvalidContent;
    }

    Log log;
    switch (options.mode) {
    case CommandLine::Mode::CheckContent:
        std::cout << "content in " << folder << " is valid: " << content.sceneNames().size() << " scenes\n";
        return 0;
    case CommandLine::Mode::Headless:
        return runHeadless(options, content, log);
    case CommandLine::Mode::Desktop:
        std::cerr << "sidethink: this build has no desktop window yet; play a script with --headless --script FILE\n";
        return kNoDesktop;
    }
    return 0;
}
