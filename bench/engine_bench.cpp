#include "allocation_counter.h"
#include "ui_scene_fixture.h"

#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/input/hit_test.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/ui/canvas_order.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace sidethink;
using namespace sidethink::bench;

namespace {

constexpr int kObjects = 200;

struct BusyScene {
    BusyUiContent files { kObjects };
    ComponentRegistry registry;
    ContentLibrary content;
    Log log { LogEcho::Off };
    std::unique_ptr<Engine> engine;

    BusyScene()
    {
        registerPlatformComponents(registry);
        ContentErrors errors;
        content = ContentLibrary::load(files.folder(), registry, errors);
        if (!errors.empty())
            throw std::runtime_error(errors.front().describe());
        engine = std::make_unique<Engine>(content, log);
        engine->start();
        engine->runFrame(1.0 / 60);
        engine->runFrame(1.0 / 60);
    }
};

// Target: under 5 µs.
void idleFrame(benchmark::State& state)
{
    BusyScene scene;
    for (auto _ : state)
        scene.engine->runFrame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(scene.engine->world().objectCount());
}
BENCHMARK(idleFrame);

// Target: none.
void idleFrameAllocations(benchmark::State& state)
{
    BusyScene scene;
    countFrameAllocations(state, [&] { scene.engine->runFrame(1.0 / 60); });
}
BENCHMARK(idleFrameAllocations);

// Target: under 1 ms. What start-up does for each scene file: read it, parse it and
// check it by building it into a scratch world.
void readAndCheckSceneFile(benchmark::State& state)
{
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    const BusyUiContent files(kObjects);
    for (auto _ : state) {
        ContentErrors errors;
        benchmark::DoNotOptimize(ContentLibrary::load(files.folder(), registry, errors));
    }
}
BENCHMARK(readAndCheckSceneFile)->Unit(benchmark::kMicrosecond);

// What a scene change costs during play: the old scene removed, the new one built
// from its checked content and brought to life, and its first frame.
void sceneChange(benchmark::State& state)
{
    BusyScene scene;
    for (auto _ : state) {
        scene.engine->scenes().load("Busy");
        scene.engine->runFrame(1.0 / 60);
    }
}
BENCHMARK(sceneChange)->Unit(benchmark::kMicrosecond);

// Target: under 1 µs. A tap on the first panel's first item, which lies deepest
// under everything drawn after it.
void hitTestTap(benchmark::State& state)
{
    BusyScene scene;
    const Vec2 point { 540 - 300, 960 + 800 };
    CanvasOrder order; // kept between taps, as the pointer router keeps it
    for (auto _ : state)
        benchmark::DoNotOptimize(hitTest(scene.engine->world(), point, order));
}
BENCHMARK(hitTestTap);

}
