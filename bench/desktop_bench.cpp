#include "spawned_program.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "hosts/desktop/font_library.h"
#include "hosts/desktop/scene_drawer.h"
#include "hosts/desktop/sdl_system.h"
#include "hosts/desktop/software_picture.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

using namespace sidethink;
using namespace sidethink::bench;

namespace {

// The game and the yardstick run the same way: SDL's offscreen video driver, so
// no display is needed and none is measured.
const std::vector<std::string> kOffscreen { "SDL_VIDEODRIVER=offscreen" };

std::string scratchDataFolder()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sidethink-bench-data";
    std::filesystem::create_directories(folder);
    return folder.string();
}

void expectSuccess(const ProgramRun& run, const char* what)
{
    if (run.exitStatus != 0)
        throw std::runtime_error(std::string(what) + " exited with status " + std::to_string(run.exitStatus));
}

// Target: the game within 1.3x of the yardstick. From starting the program to its
// first presented frame (and its exit), side by side with a program that only
// opens a window and presents once. Without a GPU the renderer compiles its texture
// shaders at the first textured draw, which the bare yardstick never makes, so a
// second yardstick also draws one small picture ("textured").
void coldStartToFirstFrame(benchmark::State& state)
{
    const std::string data = scratchDataFolder();
    double game = 0, minimal = 0, textured = 0;
    for (auto _ : state) {
        const ProgramRun played = runProgram({ SIDETHINK_BINARY, "--frames", "1", "--data-dir", data }, kOffscreen);
        const ProgramRun yardstick = runProgram({ SDL_MINIMAL_BINARY }, kOffscreen);
        const ProgramRun withPicture = runProgram({ SDL_MINIMAL_BINARY, "--texture" }, kOffscreen);
        expectSuccess(played, "sidethink --frames 1");
        expectSuccess(yardstick, "sdl_minimal");
        expectSuccess(withPicture, "sdl_minimal --texture");
        game += played.seconds;
        minimal += yardstick.seconds;
        textured += withPicture.seconds;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / runs * 1000;
    state.counters["sdl_minimal_ms"] = minimal / runs * 1000;
    state.counters["textured_ms"] = textured / runs * 1000;
    state.counters["ratio"] = minimal > 0 ? game / minimal : 0;
    state.counters["ratio_textured"] = textured > 0 ? game / textured : 0;
}
BENCHMARK(coldStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Target: none. The game's largest resident set over a second of play.
void peakMemory(benchmark::State& state)
{
    const std::string data = scratchDataFolder();
    long game = 0, minimal = 0;
    for (auto _ : state) {
        const ProgramRun played = runProgram({ SIDETHINK_BINARY, "--frames", "60", "--data-dir", data }, kOffscreen);
        const ProgramRun yardstick = runProgram({ SDL_MINIMAL_BINARY }, kOffscreen);
        expectSuccess(played, "sidethink --frames 60");
        game = std::max(game, played.peakMemoryKiB);
        minimal = std::max(minimal, yardstick.peakMemoryKiB);
    }
    state.counters["game_MiB"] = static_cast<double>(game) / 1024;
    state.counters["sdl_minimal_MiB"] = static_cast<double>(minimal) / 1024;
}
BENCHMARK(peakMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The scene with the most pictures and labels: the most work a frame's drawing does.
std::string busiestScene(const ContentLibrary& content)
{
    std::string busiest;
    std::size_t most = 0;
    World scratch(nullptr);
    content.buildTemplates(scratch);
    for (const std::string& scene : content.sceneNames()) {
        std::size_t drawn = 0;
        for (GameObject* root : content.buildScene(scene, scratch)) {
            auto count = [&](auto& self, const GameObject& object) -> void {
                drawn += (object.ui().image ? 1 : 0) + (object.ui().text ? 1 : 0);
                for (const GameObject* child : object.children())
                    self(self, *child);
            };
            count(count, *root);
        }
        scratch.removeSceneObjects();
        if (drawn > most) {
            most = drawn;
            busiest = scene;
        }
    }
    return busiest;
}

// Target: under 4 ms in software, so even a machine without a GPU keeps 60 frames
// a second. One frame's drawing of the busiest scene, full size, into memory.
void drawBusiestScene(benchmark::State& state)
{
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerGameBehaviours(registry, defaultSettings());
    ContentErrors errors;
    const ContentLibrary content = ContentLibrary::load(std::filesystem::path(SIDETHINK_SOURCE_DIR) / "content", registry, errors);
    if (!errors.empty())
        throw std::runtime_error(errors.front().describe());
    const std::string scene = busiestScene(content);

    desktop::SdlSystem::useOffscreenVideo();
    desktop::SdlSystem sdl(SDL_INIT_VIDEO);
    desktop::FontLibrary fonts(desktop::FontFiles::debian());
    Log log(LogEcho::Off);
    desktop::SoftwarePicture picture(1080, 1920);
    desktop::SceneDrawer drawer(picture.renderer(), fonts, log);
    const Letterbox box = fitLetterbox({ 1080, 1920 });
    Engine engine(content, log);
    engine.start();
    engine.runFrame(1.0 / 60);
    engine.scenes().load(scene);
    engine.runFrame(1.0 / 60);
    for (auto _ : state) {
        drawer.clear(box, { 0, 0, 1080, 1920 });
        drawer.draw(engine.world(), box);
        SDL_RenderFlush(picture.renderer());
        drawer.endFrame();
    }
    state.SetLabel(scene);
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(drawBusiestScene)->Unit(benchmark::kMillisecond);

}
