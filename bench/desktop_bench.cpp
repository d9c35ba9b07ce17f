#include "allocation_counter.h"
#include "spawned_program.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "hosts/desktop/text/font_library.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/draw/sprite_check.h"
#include "hosts/desktop/system/sdl_system.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/content_loader.h"
#include "platform/content/platform_components.h"
#include "platform/feel/screen_draw_list.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <time.h>

#include <unistd.h>

using namespace sidethink;
using namespace sidethink::bench;

namespace {

// The two ways a window is measured. Software: SDL's offscreen video driver with
// GL kept out, so the software renderer draws into memory and no display is
// needed. GL: the X server named by DISPLAY (Xvfb with llvmpipe on a machine
// without a GPU: `xvfb-run -s "-screen 0 1280x1024x24" build/release/sidethink_bench`).
enum class Display { Software, GL };

std::vector<std::string> environmentFor(Display display)
{
    if (display == Display::Software)
        return { "SDL_VIDEODRIVER=offscreen", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_VIDEO_EGL_DRIVER=none", "SDL_AUDIODRIVER=dummy" };
    return { "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy" };
}

// False, with the benchmark skipped, when the display asked for is not there.
bool displayReady(benchmark::State& state, Display display)
{
    if (display == Display::GL && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run the benchmarks under xvfb-run for the GL rows");
        return false;
    }
    return true;
}

const char* const kFirstFrameLine = "the first frame is up";

// A folder of this run's own: the game refuses a data folder another game holds,
// and other runs of the benchmarks may share the machine. It goes when the run ends.
class ScratchDataFolder {
public:
    ScratchDataFolder()
        : m_path(std::filesystem::temp_directory_path() / ("sidethink-bench-data-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string scratchDataFolder()
{
    static const ScratchDataFolder folder;
    return folder.path().string();
}

void expectSuccess(const ProgramRun& run, const char* what)
{
    if (run.exitStatus != 0)
        throw std::runtime_error(std::string(what) + " exited with status " + std::to_string(run.exitStatus) + ": " + run.output);
}

// The CPU this thread has used, in seconds.
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every frame drawn, or only those that would show something new (the game's way).
enum class Drawing { WhenChanged, EveryFrame };

// The game measured: the one built beside the benchmarks, or the program named by
// SIDETHINK_BENCH_GAME, so an earlier build can be measured in turns with a new one.
std::string gameBinary()
{
    const char* named = std::getenv("SIDETHINK_BENCH_GAME");
    return named && *named ? named : SIDETHINK_BINARY;
}

std::vector<std::string> gameArguments(std::uint64_t frames, const std::string& data, Drawing drawing)
{
    std::vector<std::string> arguments { gameBinary(), "--verbose", "--frames", std::to_string(frames), "--data-dir", data };
    // The frame rate, while it shows, has every frame drawn.
    if (drawing == Drawing::EveryFrame)
        arguments.push_back("--fps");
    return arguments;
}

ProgramRun runGame(Display display, std::uint64_t frames, const std::string& data, Drawing drawing = Drawing::WhenChanged)
{
    ProgramRun run = runProgram(gameArguments(frames, data, drawing), environmentFor(display), kFirstFrameLine);
    expectSuccess(run, "sidethink");
    return run;
}

ProgramRun runBare(Display display, std::uint64_t frames)
{
    ProgramRun run = runProgram({ SDL_MINIMAL_BINARY, "--frames", std::to_string(frames) }, environmentFor(display), kFirstFrameLine);
    expectSuccess(run, "sdl_minimal");
    return run;
}

// The measuring's own floor: /bin/true's peak memory and run, as the benchmarks
// see them. About 1 MiB when a program's figures are its own, not its starter's.
void trueProgram(benchmark::State& state)
{
    std::vector<double> memory, wall;
    for (auto _ : state) {
        const ProgramRun run = runProgram({ "/bin/true" }, {});
        expectSuccess(run, "/bin/true");
        memory.push_back(static_cast<double>(run.peakMemoryKiB) / 1024);
        wall.push_back(run.seconds * 1000);
    }
    state.counters["peak_MiB"] = median(memory);
    state.counters["run_ms"] = median(wall);
}
BENCHMARK(trueProgram)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Goal: the game's first present within 1.15x of the bare program's under GL and
// 1.8x in software; its peak memory then within 1.05x and 1.6x. From starting the
// program to the line each writes once its first frame is presented, side by side
// with a program that opens the same window and presents once, in turns, medians.
void firstPresent(benchmark::State& state, Display display)
{
    if (!displayReady(state, display))
        return;
    const std::string data = scratchDataFolder();
    std::vector<double> game, bare, ratios, gameMemory, bareMemory;
    for (auto _ : state) {
        const ProgramRun played = runGame(display, 1, data);
        const ProgramRun yardstick = runBare(display, 1);
        game.push_back(played.markerSeconds.value_or(played.seconds) * 1000);
        bare.push_back(yardstick.markerSeconds.value_or(yardstick.seconds) * 1000);
        ratios.push_back(game.back() / bare.back());
        gameMemory.push_back(static_cast<double>(played.peakMemoryKiB) / 1024);
        bareMemory.push_back(static_cast<double>(yardstick.peakMemoryKiB) / 1024);
    }
    state.counters["game_ms"] = median(game);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
    state.counters["game_MiB"] = median(gameMemory);
    state.counters["bare_MiB"] = median(bareMemory);
    state.counters["memory_ratio"] = median(bareMemory) > 0 ? median(gameMemory) / median(bareMemory) : 0;
}
BENCHMARK_CAPTURE(firstPresent, software, Display::Software)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_CAPTURE(firstPresent, gl, Display::GL)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The figure the game writes in its debug log at the end of a --frames run.
double slowestFrameMs(const std::string& output)
{
    const std::string said = "frames: the slowest of frames 2 to ";
    const std::size_t at = output.find(said);
    const std::size_t took = at == std::string::npos ? at : output.find(" took ", at);
    return took == std::string::npos ? -1 : std::stod(output.substr(took + 6));
}

// How many frames of a --frames run the game drew, from its debug log
// ("frames: 2 of the 240 frames run were drawn").
double framesDrawn(const std::string& output)
{
    const std::size_t end = output.find(" frames run were drawn");
    const std::size_t at = end == std::string::npos ? end : output.rfind("frames: ", end);
    return at == std::string::npos ? -1 : std::stod(output.substr(at + 8));
}

// Goals: no frame after the first over 16.7 ms; peak memory after 120 frames within
// 1.1x of the bare program's (GL); the CPU a frame costs over all threads within
// 1.5x of a bare frame's. A frame's CPU is the difference between a run of 240
// frames and one of 120, over 120, so the start's cost drops out. The game leaves
// a frame that would show what the window already shows as it was, so two figures:
// per frame of the game as it plays (most of the first scene's frames are not
// drawn; drawn_frames says how many of the 240 were), and per drawn frame, from
// runs with the frame rate showing, which has every frame drawn. The bare
// program draws and presents every frame. The X server's own CPU is not counted:
// it is not the game's child.
void first120Frames(benchmark::State& state, Display display)
{
    if (!displayReady(state, display))
        return;
    const std::string data = scratchDataFolder();
    std::vector<double> slowest, memory, bareMemory, frameCpu, drawnFrameCpu, bareFrameCpu, drawn;
    for (auto _ : state) {
        const ProgramRun short120 = runGame(display, 120, data);
        const ProgramRun long240 = runGame(display, 240, data);
        const ProgramRun drawn120 = runGame(display, 120, data, Drawing::EveryFrame);
        const ProgramRun drawn240 = runGame(display, 240, data, Drawing::EveryFrame);
        const ProgramRun bare120 = runBare(display, 120);
        const ProgramRun bare240 = runBare(display, 240);
        slowest.push_back(slowestFrameMs(short120.output));
        slowest.push_back(slowestFrameMs(drawn120.output));
        memory.push_back(static_cast<double>(std::max(short120.peakMemoryKiB, drawn120.peakMemoryKiB)) / 1024);
        bareMemory.push_back(static_cast<double>(bare120.peakMemoryKiB) / 1024);
        frameCpu.push_back((long240.cpuSeconds - short120.cpuSeconds) / 120 * 1000);
        drawnFrameCpu.push_back((drawn240.cpuSeconds - drawn120.cpuSeconds) / 120 * 1000);
        bareFrameCpu.push_back((bare240.cpuSeconds - bare120.cpuSeconds) / 120 * 1000);
        drawn.push_back(framesDrawn(long240.output));
    }
    state.counters["slowest_frame_ms"] = *std::max_element(slowest.begin(), slowest.end());
    state.counters["slowest_frame_median_ms"] = median(slowest);
    state.counters["peak_MiB_120"] = median(memory);
    state.counters["bare_peak_MiB"] = median(bareMemory);
    state.counters["memory_ratio"] = median(bareMemory) > 0 ? median(memory) / median(bareMemory) : 0;
    state.counters["cpu_per_frame_ms"] = median(frameCpu);
    state.counters["cpu_per_drawn_frame_ms"] = median(drawnFrameCpu);
    state.counters["bare_cpu_per_frame_ms"] = median(bareFrameCpu);
    state.counters["cpu_ratio"] = median(bareFrameCpu) > 0 ? median(frameCpu) / median(bareFrameCpu) : 0;
    state.counters["drawn_cpu_ratio"] = median(bareFrameCpu) > 0 ? median(drawnFrameCpu) / median(bareFrameCpu) : 0;
    state.counters["drawn_frames_of_240"] = median(drawn);
}
BENCHMARK_CAPTURE(first120Frames, software, Display::Software)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(first120Frames, gl, Display::GL)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Goal: within 2x of the bare program's CPU and peak memory. A first start: 120
// frames of the game with an emoji cache that holds nothing yet (its own each
// run), side by side with 120 bare frames, CPU over all threads and peak memory.
void firstStartEmptyEmojiCache(benchmark::State& state)
{
    const std::string data = scratchDataFolder();
    std::vector<double> cpu, bareCpu, memory, bareMemory, cpuRatios, memoryRatios;
    for (auto _ : state) {
        const std::filesystem::path cache = std::filesystem::path(scratchDataFolder()) / "empty-emoji-cache";
        std::filesystem::remove_all(cache);
        std::vector<std::string> environment = environmentFor(Display::Software);
        environment.push_back("XDG_CACHE_HOME=" + cache.string());
        const ProgramRun played = runProgram(gameArguments(120, data, Drawing::WhenChanged), environment, kFirstFrameLine);
        expectSuccess(played, "sidethink");
        const ProgramRun bare = runBare(Display::Software, 120);
        cpu.push_back(played.cpuSeconds * 1000);
        bareCpu.push_back(bare.cpuSeconds * 1000);
        memory.push_back(static_cast<double>(played.peakMemoryKiB) / 1024);
        bareMemory.push_back(static_cast<double>(bare.peakMemoryKiB) / 1024);
        cpuRatios.push_back(cpu.back() / bareCpu.back());
        memoryRatios.push_back(memory.back() / bareMemory.back());
    }
    state.counters["cpu_ms"] = median(cpu);
    state.counters["bare_cpu_ms"] = median(bareCpu);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["peak_MiB"] = median(memory);
    state.counters["bare_peak_MiB"] = median(bareMemory);
    state.counters["memory_ratio"] = median(memoryRatios);
}
BENCHMARK(firstStartEmptyEmojiCache)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The game's content with every scene file in it `copies` times, each copy a scene
// of its own name, so a check reads and builds that much more; the scene JSON's
// size in MB beside it.
std::pair<std::filesystem::path, double> contentTimes(int copies)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(SIDETHINK_SOURCE_DIR) / "content";
    const fs::path folder = fs::path(scratchDataFolder()) / ("content-x" + std::to_string(copies));
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    double bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "scenes")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += static_cast<double>(text.size()) * copies;
        const std::string said = "\"scene\": \"";
        const std::size_t name = text.find(said);
        for (int copy = 1; copy < copies && name != std::string::npos; ++copy) {
            std::string again = text;
            again.insert(name + said.size(), "Copy " + std::to_string(copy) + " of ");
            std::ofstream(folder / "scenes" / ("copy-" + std::to_string(copy) + "-" + entry.path().filename().string())) << again;
        }
    }
    return { folder, bytes / 1e6 };
}

// Goal: half of 43 ms and 5 MB per MB of scene JSON. `--check-content` on the
// game's content and on the same with every scene twice over, in turns: the
// growth is the difference over the MB added.
void checkContentGrowth(benchmark::State& state)
{
    const auto [once, onceMB] = contentTimes(1);
    const auto [twice, twiceMB] = contentTimes(2);
    std::vector<double> msPerMB, mibPerMB, onceMs;
    for (auto _ : state) {
        const ProgramRun small = runProgram({ gameBinary(), "--check-content", "--content", once.string() }, {});
        const ProgramRun large = runProgram({ gameBinary(), "--check-content", "--content", twice.string() }, {});
        expectSuccess(small, "sidethink --check-content");
        expectSuccess(large, "sidethink --check-content");
        onceMs.push_back(small.cpuSeconds * 1000);
        msPerMB.push_back((large.cpuSeconds - small.cpuSeconds) * 1000 / (twiceMB - onceMB));
        mibPerMB.push_back(static_cast<double>(large.peakMemoryKiB - small.peakMemoryKiB) / 1024 / (twiceMB - onceMB));
    }
    state.counters["scene_MB"] = onceMB;
    state.counters["cpu_ms"] = median(onceMs);
    state.counters["cpu_ms_per_MB"] = median(msPerMB);
    state.counters["peak_MiB_per_MB"] = median(mibPerMB);
}
BENCHMARK(checkContentGrowth)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// No goal of its own: what the window's check of everything beside the first
// scene costs its worker thread (every file read, built and checked, and every
// picture's sprite collected from the same builds, as `GameWindow::checkEverything`
// does), on the game's
// content, in this process. The thread's CPU, so the frame loop's share of the
// machine does not count.
void windowCheckOfEverything(benchmark::State& state)
{
    const Settings settings = defaultSettings();
    ContentLoader loader(std::filesystem::path(SIDETHINK_SOURCE_DIR) / "content");
    registerGame(loader, settings);
    std::vector<double> threadMs;
    for (auto _ : state) {
        const double before = threadCpuSeconds();
        desktop::SpritesOfALoad sprites;
        CheckedContent checked = loader.checkEverything(std::vector<ContentCheck> { sprites.check() });
        benchmark::DoNotOptimize(sprites.take());
        threadMs.push_back((threadCpuSeconds() - before) * 1000);
        if (!checked.errors.empty())
            state.SkipWithError(checked.errors.front().describe().c_str());
    }
    state.counters["thread_cpu_ms"] = median(threadMs);
}
BENCHMARK(windowCheckOfEverything)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Goal: a screenshot of the menu, from start to exit, within 3x of the bare
// program's whole run in software.
void screenshotToExit(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sidethink-bench-menu.png";
    std::vector<double> game, bare, ratios;
    for (auto _ : state) {
        const ProgramRun shot = runProgram({ gameBinary(), "--screenshot", "Menu", file.string() }, environmentFor(Display::Software));
        const ProgramRun yardstick = runProgram({ SDL_MINIMAL_BINARY }, environmentFor(Display::Software));
        expectSuccess(shot, "sidethink --screenshot");
        game.push_back(shot.seconds * 1000);
        bare.push_back(yardstick.seconds * 1000);
        ratios.push_back(game.back() / bare.back());
    }
    state.counters["game_ms"] = median(game);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(screenshotToExit)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Goal: the process gone within a few milliseconds of the game's last debug line,
// with the music playing and the ad network waiting ten minutes for its answers,
// as after some play: the player has seen the window go by then, and nothing the
// game keeps is still to be written.
void endWithAdWorkPending(benchmark::State& state)
{
    const std::filesystem::path config = std::filesystem::temp_directory_path() / "sidethink-bench-config";
    std::filesystem::create_directories(config / "sidethink");
    std::ofstream(config / "sidethink" / "settings.json") << R"({"testAds": {"loadLatencySeconds": 600, "rewardAfterSeconds": 600}})";
    std::vector<std::string> environment = environmentFor(Display::Software);
    environment.push_back("XDG_CONFIG_HOME=" + config.string());
    std::vector<double> afterLastLine;
    for (auto _ : state) {
        const ProgramRun run = runProgram(gameArguments(20, scratchDataFolder(), Drawing::WhenChanged), environment, "the window game ends");
        expectSuccess(run, "sidethink");
        if (!run.markerSeconds)
            throw std::runtime_error("sidethink never wrote its last line: " + run.output);
        afterLastLine.push_back((run.seconds - *run.markerSeconds) * 1000);
    }
    state.counters["after_last_line_ms"] = median(afterLastLine);
}
BENCHMARK(endWithAdWorkPending)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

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

// Whether a drawn frame also shows every kind of passing feedback at once.
enum class Feedback { None, All };

// A burst, a ripple, a rising text, confetti, a wobble, a caption easing in, a
// counter and the scene's own picture fading out over itself, held part way.
void showEveryEffect(Engine& engine, const std::string& scene)
{
    engine.scenes().load(scene);
    engine.runFrame(1.0 / 60);
    Effects& effects = engine.effects();
    const GameObject* picture = nullptr;
    const GameObject* label = nullptr;
    engine.world().forEachActive([&](GameObject& object) {
        if (!picture && object.ui().image)
            picture = &object;
        if (!label && object.ui().text)
            label = &object;
    });
    if (!picture || !label)
        throw std::runtime_error("\"" + scene + "\" has no picture or no label to show effects on");
    effects.rightAnswer({ 540, 900 });
    effects.ripple({ 300, 600 });
    effects.risingText("+10", { 800, 1600 });
    effects.confetti();
    effects.wobble(*picture);
    effects.easeIn(*label);
    effects.countTo(*label, 0, 100);
    effects.advance(0.1);
}

// Target: under 4 ms in software, so even a machine without a GPU keeps 60 frames
// a second. One frame's drawing of the busiest scene, full size, into memory, with
// or without every kind of feedback over it.
void drawBusiestScene(benchmark::State& state, Feedback feedback)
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
    if (feedback == Feedback::All) {
        showEveryEffect(engine, scene);
        // A frame of no time, whose output holds them.
        engine.runFrame(0);
    }
    // The frame's commands, drawn again and again: nothing changes the world meanwhile.
    const std::span<const DrawCommand> commands = engine.frameOutput().commands;
    // A first drawing opens the fonts and makes the textures the scene needs.
    drawer.clear(box, { 0, 0, 1080, 1920 });
    drawer.draw(commands, box);
    drawer.endFrame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        drawer.clear(box, { 0, 0, 1080, 1920 });
        drawer.draw(commands, box);
        SDL_RenderFlush(picture.renderer());
        drawer.endFrame();
        allocations += allocationCount() - before;
    }
    state.SetLabel(scene);
    // Goal: 0. What our code (and the C++ library it calls) allocates in a drawn frame.
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
    state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK_CAPTURE(drawBusiestScene, plain, Feedback::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawBusiestScene, everyEffect, Feedback::All)->Unit(benchmark::kMillisecond);

}
