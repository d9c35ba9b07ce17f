#include "allocation_counter.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_room.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <span>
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

    explicit LevelScene(const std::string& scene, float textScale = 1)
    {
        registerPlatformComponents(registry);
        registerGameBehaviours(registry, defaultSettings());
        ContentErrors errors;
        content = ContentLibrary::load(std::filesystem::path(SIDETHINK_SOURCE_DIR) / "content", registry, errors);
        if (!errors.empty())
            throw std::runtime_error(errors.front().describe());
        engine = std::make_unique<Engine>(content, log, EngineDefinition { .seed = 1, .textScale = textScale });
        engine->scenes().load(scene);
        for (int i = 0; i < 3; ++i)
            engine->runFrame(1.0 / 60);
    }
};

// Frame time and heap allocations a frame in a level scene. The shake levels' own
// share is a filter step with no allocation; the apple level's frame looks the
// falling apples up and steps their bodies, and allocates only when an apple falls.
void levelFrame(benchmark::State& state, const std::string& scene, float textScale = 1)
{
    LevelScene level(scene, textScale);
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

// Target: as shakeLevelFrame, no allocation. At 200 % text a frame only checks that
// the labels and their texts are still those the room was laid out for.
void shakeLevelFrameAtLargestText(benchmark::State& state) { levelFrame(state, "Level 28", kLargestTextScale); }
BENCHMARK(shakeLevelFrameAtLargestText);

// Target: under 1 ms, once in a while: the room of level 8's labels laid out again,
// as a scene that comes in, a label's new text or a new object asks.
void textRoomOfLevel8(benchmark::State& state)
{
    LevelScene level("Level 8");
    TextRoom room;
    for (auto _ : state)
        room.layOut(level.engine->world().roots(), kLargestTextScale, {});
}
BENCHMARK(textRoomOfLevel8)->Unit(benchmark::kMicrosecond);

// Target: under 20 µs; allocations only for the apples that fall.
void appleLevelFrame(benchmark::State& state) { levelFrame(state, "Level 12"); }
BENCHMARK(appleLevelFrame);

// Target: under 20 µs, no allocation. The screen in words, made at a frame's draw
// step once a host reads it (the browser's accessible layer, a keyboard) and the
// screen shows something new: level 8's fifteen pictures and cells, each
// hit-tested for where a tap reaches it, with the top bar's buttons. Here what
// is shown is told to differ every frame (the screen, then nothing), so each
// frame finds it all.
void accessViewOfLevel8(benchmark::State& state)
{
    LevelScene level("Level 8");
    Engine& engine = *level.engine;
    engine.access().view(); // read, as a host that shows it does
    const std::span<const DrawCommand> screen = engine.frameOutput().commands;
    bool shown = false;
    countFrameAllocations(state, [&] {
        shown = !shown;
        engine.access().update(engine.world(), engine.effects(), engine.input(), engine.scenes().activeScene(), shown ? screen : std::span<const DrawCommand>());
    });
    state.counters["controls"] = static_cast<double>(engine.access().view().controls.size());
}
BENCHMARK(accessViewOfLevel8);

// Target: under 10 µs, no allocation. A whole frame of level 8 with a host that
// reads the screen in words every frame, as the browser's accessible layer does:
// on a screen that stands still, what the screen shows is as it was.
void level8FrameReadEachFrame(benchmark::State& state)
{
    LevelScene level("Level 8");
    Engine& engine = *level.engine;
    countFrameAllocations(state, [&] {
        engine.runFrame(1.0 / 60);
        const AccessView* view = engine.frameOutput().access;
        benchmark::DoNotOptimize(view);
    });
    state.counters["controls"] = static_cast<double>(engine.access().view().controls.size());
}
BENCHMARK(level8FrameReadEachFrame);

}
