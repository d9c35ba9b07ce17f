#include "hosts/desktop/modes/desktop_host.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/window/desktop_links.h"
#include "hosts/desktop/window/event_translator.h"
#include "hosts/desktop/modes/failure_report.h"
#include "hosts/desktop/text/font_library.h"
#include "hosts/desktop/window/frame_fingerprint.h"
#include "hosts/desktop/window/frame_pacer.h"
#include "hosts/desktop/window/host_overlay.h"
#include "hosts/desktop/sound/music_player.h"
#include "hosts/desktop/system/quiet_standard_error.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/system/sdl_system.h"
#include "hosts/desktop/draw/sprite_check.h"
#include "hosts/desktop/window/unsaved_progress.h"
#include "hosts/desktop/window/window_icon.h"
#include "hosts/desktop/system/work_beside.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/input/shake_gesture.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <functional>
#include <optional>

namespace sidethink::desktop {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

double secondsNow() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

// How long the first frames take to make, from the top of the loop to their
// present (not the present itself, which waits for the display under vsync),
// and which after the first was slowest: a frame over a display's 16.7 ms is a
// hitch the player sees. Said in the debug log once, for benchmarks and
// developers; the first frame's time is the start's. A run of a set number of
// frames also says how many of them were drawn: a frame that would show what
// the window already shows is left as it was.
class FirstFrameTimes {
public:
    static constexpr std::uint64_t kFrames = 120;

    void begin() { m_start = SDL_GetPerformanceCounter(); }
    void made() { m_made = SDL_GetPerformanceCounter(); }
    void ended(std::uint64_t frame, FrameShown shown, Log& log)
    {
        if (shown == FrameShown::Presented)
            ++m_drawn;
        if (frame == m_last)
            log.write("frames: " + std::to_string(m_drawn) + " of the " + std::to_string(frame) + " frames run were drawn");
        if (frame > kFrames)
            return;
        const double took = static_cast<double>(m_made - m_start) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (frame == 1) {
            log.write("the first frame is up");
            return;
        }
        if (took > m_slowest) {
            m_slowest = took;
            m_slowestFrame = frame;
        }
        if (frame == kFrames || frame == m_last)
            log.write("frames: the slowest of frames 2 to " + std::to_string(frame) + " took " + std::to_string(m_slowest * 1000) + " ms (frame " + std::to_string(m_slowestFrame) + ")");
    }
    // The run ends after this frame (--frames), so it says its figures then.
    void setLast(std::uint64_t frame) { m_last = frame; }

private:
    std::uint64_t m_start = 0;
    std::uint64_t m_made = 0;
    double m_slowest = 0;
    std::uint64_t m_slowestFrame = 0;
    std::uint64_t m_last = 0;
    std::uint64_t m_drawn = 0;
};

// What the window must draw again whatever its draw list says: it was uncovered,
// or its renderer lost its textures or its device.
bool asksForRedraw(const SDL_Event& event)
{
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
        return true;
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return true;
    default:
        return false;
    }
}

// The first accelerometer SDL knows of (phones, tablets, some laptops), opened for
// as long as this lives; its readings arrive as events.
class Accelerometer {
public:
    Accelerometer()
    {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
            return;
        m_subsystem = true;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (m_sensor = SDL_SensorOpen(i)))
                return;
    }
    ~Accelerometer()
    {
        if (m_sensor)
            SDL_SensorClose(m_sensor);
        if (m_subsystem)
            SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    bool present() const { return m_sensor != nullptr; }

private:
    SDL_Sensor* m_sensor = nullptr;
    bool m_subsystem = false;
};

// With no display SDL falls back to drivers that draw into memory, and the game
// would play on where no one can see it. Those are for when they are asked for
// by name (benchmarks, tests).
void refuseInvisibleWindows()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked))
        throw DesktopError(DesktopError::Kind::NoDisplay, "SDL found only its " + std::string(driver) + " video driver");
}

RendererPtr makeRenderer(SDL_Window* window, bool& vsync)
{
    RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        throw DesktopError(DesktopError::Kind::Failed, "cannot draw in the window: " + sdlError());
    SDL_RendererInfo info {};
    SDL_GetRendererInfo(renderer.get(), &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return renderer;
}

// The player has quit, or the frames asked for have run. The window goes at once.
// The game is closed, which stops the ad network's thread and closes the store;
// everything it keeps is on disk by then, as the store writes each change when it
// is made and the debug log each line. Then the process ends without taking the
// sound device and SDL down piece by piece: closing the sound device alone lets it
// drain for two buffers (about 0.1 s), and far longer on some sound servers, all
// after the player has seen the game go. The system takes the rest back.
[[noreturn]] void endTheRun(SDL_Window* window, std::unique_ptr<Engine> game)
{
    SDL_HideWindow(window);
    game->log().write("the window game ends");
    game->log().settleFile();
    game.reset();
    std::fflush(nullptr);
    std::_Exit(exitCode(ExitStatus::Ok));
}

// What the worker gets ready while the window opens.
struct Prepared {
    ContentLibrary content;
    std::unique_ptr<FontLibrary> fonts;
    Result<SurfacePtr> icon;
};

// What the check of all the content finds while the first scene plays.
struct RestChecked {
    CheckedContent checked;
    std::vector<SpriteUse> sprites;
};

// Content found invalid once the window shows: the window goes, every error is
// said and the game ends as a start on invalid content does. The store has
// written every change as it came, so nothing is lost by not closing the game.
[[noreturn]] void endOnInvalidContent(SDL_Window* window, Log& log, const std::function<void()>& sayErrors)
{
    SDL_HideWindow(window);
    log.settleFile();
    sayErrors();
    std::fflush(nullptr);
    std::_Exit(exitCode(ExitStatus::InvalidContent));
}

ExitStatus playUntilClosed(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
{
    const std::unique_ptr<SdlSystem> sdl = [] {
        const QuietStandardError quiet;
        return std::make_unique<SdlSystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }();
    refuseInvisibleWindows();
    // The content is read, what the first scene needs is checked, the fonts open
    // and the first scene's sprites are checked while the video system gets the
    // window ready. The window stays hidden until they pass, so a start that fails
    // shows nothing.
    WorkBeside<std::optional<Prepared>> preparing([&loader, &options]() -> std::optional<Prepared> {
        CheckedContent first = loader.loadFirstScene();
        if (!first.errors.empty()) {
            loader.report(first.errors);
            return std::nullopt;
        }
        auto fonts = std::make_unique<FontLibrary>(FontFiles::debian());
        const std::vector<SpriteUse> sprites = spritesInContent(first.content, SpriteScenes::FirstOnly);
        // Thrown to the start's one catch, as the fonts' failures are.
        if (Result<void, DesktopError> drawable = checkSprites(sprites, *fonts); !drawable)
            throw std::move(drawable).error();
        return Prepared { std::move(first.content), std::move(fonts), loadWindowIcon(options.icon) };
    });
    WindowPtr window(SDL_CreateWindow("sidethink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window)
        throw DesktopError(DesktopError::Kind::NoDisplay, sdlError());
    bool vsync = false;
    RendererPtr renderer = makeRenderer(window.get(), vsync);
    Accelerometer accelerometer;
    std::optional<Prepared> prepared = preparing.get();
    if (!prepared)
        return ExitStatus::InvalidContent;
    ContentLibrary& content = prepared->content;
    FontLibrary& fonts = *prepared->fonts;
    setWindowIcon(window.get(), prepared->icon, log);
    // All the content is read and checked again while the first scene plays, on
    // a library of its own and with no font. It starts once the first frame is up,
    // so it takes neither time nor memory from the start.
    auto checkEverything = [&loader] {
        CheckedContent checked = loader.checkEverything();
        std::vector<SpriteUse> sprites = checked.errors.empty() ? spritesInContent(checked.content) : std::vector<SpriteUse>();
        return RestChecked { std::move(checked), std::move(sprites) };
    };
    std::future<RestChecked> checking;
    // Everything, checked, or the window ends naming every fault.
    auto takeChecked = [&]() -> ContentLibrary {
        RestChecked rest = checking.valid() ? checking.get() : checkEverything();
        if (!rest.checked.errors.empty())
            endOnInvalidContent(window.get(), log, [&] { loader.report(rest.checked.errors, ContentLoader::Found::WhilePlaying); });
        if (const Result<void, DesktopError> drawable = checkSprites(rest.sprites, fonts); !drawable)
            endOnInvalidContent(window.get(), log, [&] { reportFailure(drawable.error()); });
        return std::move(rest.checked.content);
    };
    // The game leaves the first scene only once that check has passed, waiting
    // for it when the player is quicker.
    content.readLaterScenesWith([&](const ContentLibrary&, std::string_view) { return takeChecked(); });
    SDL_ShowWindow(window.get());
    // Once shown: set on the hidden window, the limit never reached the window
    // manager, which let the window shrink below it.
    SDL_SetWindowMinimumSize(window.get(), kWindowWidth / 3, kWindowHeight / 3);

    SceneDrawer drawer(renderer.get(), fonts, log);
    // Crisp emoji from the first frame on: those kept on disk from an earlier run
    // are read as they are first drawn, and the rest are drawn on a thread of
    // their own (librsvg loads there, only for a picture the disk does not hold)
    // while the font's pictures stand in.
    drawer.drawCrispEmoji(options.emojiArt);
    HostOverlay overlay;
    overlay.setFrameRateShown(options.showFrameRate);
    // What the player was shown goes in the debug log too, for a report.
    auto showNotice = [&](std::string_view notice, double seconds, NoticePlace place) {
        log.write("notice: " + std::string(notice));
        overlay.showNotice(std::string(notice), secondsNow(), seconds, place);
    };
    UnsavedProgress unsaved(options.progressKeptNothing);
    ProgramLauncher launcher;
    DesktopLinks links(log, {
        [&](const std::vector<std::string>& arguments) { return launcher.start(arguments); },
        [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; },
        [&](std::string_view notice) { showNotice(notice, HostOverlay::kNoticeSeconds, NoticePlace::Foot); },
    });
    FramePacer pacer(vsync);

    auto game = std::make_unique<Engine>(content, log,
        EngineDefinition { .prefs = std::move(prefs), .seed = options.seed, .links = &links, .simulatedAds = options.testAds, .adPace = AdPace::RealTime });
    Engine& engine = *game;
    if (!accelerometer.present())
        engine.input().setShakeStandIn(std::string(kShakeWithoutAccelerometer));
    EventTranslator translator(engine.input());
    SDL_Rect output { 0, 0, kWindowWidth, kWindowHeight };
    // A frame is drawn and presented only when it would show something new: its
    // draw list or the window's size changed, an effect or the overlay is moving
    // (and once more after they stop, to take them away), or the window asked.
    FrameFingerprint fingerprint;
    bool movingLastFrame = false;
    FrameShown shown = FrameShown::LeftAsItWas;
    engine.setRenderer([&](const FrameOutput& frame) {
        const bool moving = frame.moving || overlay.showsAnything(secondsNow());
        const std::span<const DrawCommand> commands = frame.commands;
        const bool changed = fingerprint.changed(commands, translator.letterbox(), output.w, output.h);
        const bool draw = changed || moving || movingLastFrame;
        movingLastFrame = moving;
        if (!draw)
            return;
        shown = FrameShown::Presented;
        drawer.clear(translator.letterbox(), output, commands);
        drawer.draw(commands, translator.letterbox());
        overlay.draw(drawer, translator.letterbox(), secondsNow(), pacer.framesPerSecond());
    });
    engine.start();

    std::optional<MusicPlayer> music;
    std::uint64_t frame = 0;
    FirstFrameTimes frameTimes;
    if (options.frames)
        frameTimes.setLast(*options.frames);
    for (;;) {
        frameTimes.begin();
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer.get(), &output.w, &output.h);
        translator.setGeometry({ static_cast<float>(windowWidth), static_cast<float>(windowHeight) }, { static_cast<float>(output.w), static_cast<float>(output.h) });

        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (asksForRedraw(event))
                fingerprint.forget();
            if (event.type == SDL_RENDER_TARGETS_RESET)
                drawer.targetsReset();
            if (event.type == SDL_RENDER_DEVICE_RESET)
                drawer.deviceReset();
            switch (translator.handle(event, static_cast<double>(event.common.timestamp) / 1000.0)) {
            case HostRequest::Quit:
                quit = true;
                break;
            case HostRequest::ToggleFrameRate:
                overlay.setFrameRateShown(!overlay.showsFrameRate());
                break;
            case HostRequest::None:
                break;
            }
        }
        if (quit)
            endTheRun(window.get(), std::move(game));

        if (checking.valid() && checking.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            content.adoptScenes(takeChecked());
        translator.beforeFrame();
        // A crisp emoji that came since changes what a frame shows, though its draw list is the same.
        if (drawer.takeCrispEmoji())
            fingerprint.forget();
        shown = FrameShown::LeftAsItWas;
        engine.runFrame(pacer.beginFrame());
        if (const std::optional<std::string> notice = unsaved.check(engine.prefs(), log))
            showNotice(*notice, UnsavedProgress::kNoticeSeconds, NoticePlace::Head);
        if (music)
            music->follow(engine);
        frameTimes.made();
        if (shown == FrameShown::Presented) {
            SDL_RenderPresent(renderer.get());
            drawer.endFrame();
        }
        frameTimes.ended(++frame, shown, log);
        if (options.frames && frame >= *options.frames)
            endTheRun(window.get(), std::move(game));
        // Sound starts once the first picture is up, so the window shows without
        // waiting for it; the debug log takes its file's name then too.
        if (!music) {
            music.emplace(log);
            log.settleFile();
        }
        if (!content.complete() && !checking.valid())
            checking = std::async(std::launch::async, checkEverything);
        launcher.collectFinished();
        pacer.endFrame(shown);
    }
}

}

ExitStatus playInWindow(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
{
    try {
        return playUntilClosed(loader, std::move(prefs), log, options);
    } catch (const DesktopError& error) {
        if (error.kind() != DesktopError::Kind::NoDisplay)
            return reportFailure(error);
        std::cerr << "sidethink: no display to open a window on (" << error.what()
                  << "); play a script with --headless --script FILE, or save a picture with --screenshot SCENE OUT.png\n";
        return ExitStatus::NoDisplay;
    }
}

}
