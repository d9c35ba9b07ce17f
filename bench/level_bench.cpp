#include "allocation_counter.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace sidethink;
using namespace sidethink::bench;

namespace {

// One of the game's own level scenes, loaded and past its first frames.
struct LevelScene {
    ComponentRegistry registry;
    ContentLibrary content;
    Log log { LogEcho::Off };
    std::unique_ptr<Engine> engine;

    explicit LevelScene(const std::string& scene)
    {
        registerPlatformComponents(registry);
        registerGameBehaviours(registry, defaultSettings());
        ContentErrors errors;
        content = ContentLibrary::load(std::filesystem::path(SIDETHINK_SOURCE_DIR) / "content", registry, errors);
        if (!errors.empty())
            throw std::runtime_error(errors.front().describe());
        engine = std::make_unique<Engine>(content, log, EngineDefinition { .seed = 1 });
        engine->scenes().load(scene);
        for (int i = 0; i < 3; ++i)
            engine->runFrame(1.0 / 60);
    }
};

// Frame time and heap allocations a frame in a level scene. The shake levels' own
// share is a filter step with no allocation; the apple level's frame looks the
// falling apples up and steps their bodies, and allocates only when an apple falls.
void levelFrame(benchmark::State& state, const std::string& scene)
{
    LevelScene level(scene);
    countFrameAllocations(state, [&] {
        level.engine->runFrame(1.0 / 60);
        // Stay in the scene: a level that passes would move on.
        if (level.engine->scenes().activeScene() != scene)
            state.SkipWithError("the level was left");
    });
}

// Target: under 10 µs, no allocation.
void shakeLevelFrame(benchmark::State& state) { levelFrame(state, "Level 28"); }
BENCHMARK(shakeLevelFrame);

// Target: under 20 µs; allocations only for the apples that fall.
void appleLevelFrame(benchmark::State& state) { levelFrame(state, "Level 12"); }
BENCHMARK(appleLevelFrame);

// Target: under 50 µs, no allocation. The screen in words, made at every frame's
// draw step once a host reads it (the browser's accessible layer, a keyboard):
// level 8's fifteen pictures and cells, each hit-tested for where a tap
// reaches it, with the top bar's buttons.
void accessViewOfLevel8(benchmark::State& state)
{
    LevelScene level("Level 8");
    Engine& engine = *level.engine;
    engine.access().view(); // read, as a host that shows it does
    countFrameAllocations(state, [&] { engine.access().update(engine.world(), engine.effects(), engine.input(), engine.scenes().activeScene()); });
    state.counters["controls"] = static_cast<double>(engine.access().view().controls.size());
}
BENCHMARK(accessViewOfLevel8);

}
