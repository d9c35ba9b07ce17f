#include "hosts/desktop/modes/game_window.h"

#include "hosts/desktop/modes/failure_report.h"
#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/system/quiet_standard_error.h"
#include "hosts/desktop/window/window_icon.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/input/shake_gesture.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>

namespace sidethink::desktop {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

double secondsNow() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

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

}

std::optional<GameWindow::Prepared> GameWindow::prepare(const ContentLoader& loader, const WindowOptions& options)
{
    CheckedContent first = loader.loadFirstScene();
    if (!first.errors.empty()) {
        loader.report(first.errors);
        return std::nullopt;
    }
    auto fontBytes = std::make_shared<const FontBytes>(FontFiles::debian());
    const std::vector<SpriteUse> sprites = spritesInContent(first.content, SpriteScenes::FirstOnly);
    // This thread's own emoji face, closed as the check ends.
    // Thrown to the start's one catch, as the fonts' failures are.
    if (Result<void, DesktopError> drawable = checkSprites(sprites, EmojiFace(fontBytes).get()); !drawable)
        throw std::move(drawable).error();
    return Prepared { std::move(first.content), std::move(fontBytes), loadWindowIcon(options.icon) };
}

GameWindow::RestChecked GameWindow::checkEverything(const ContentLoader& loader)
{
    // The sprites are collected from the check's own build of each scene.
    SpritesOfALoad sprites;
    CheckedContent checked = loader.checkEverything(std::vector<ContentCheck> { sprites.check() });
    std::vector<SpriteUse> uses = checked.errors.empty() ? sprites.take() : std::vector<SpriteUse>();
    return RestChecked { std::move(checked), std::move(uses) };
}

std::unique_ptr<GameWindow> GameWindow::open(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
{
    Opened opened;
    {
        const QuietStandardError quiet;
        opened.sdl = std::make_unique<SdlSystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    refuseInvisibleWindows();
    // The content is read, what the first scene needs is checked and the fonts'
    // files are opened while the video system gets the window ready. The window
    // stays hidden until they pass, so a start that fails shows nothing.
    OneShotWork<std::optional<Prepared>> preparing([&loader, &options] { return prepare(loader, options); });
    opened.window.reset(SDL_CreateWindow("sidethink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!opened.window)
        throw DesktopError(DesktopError::Kind::NoDisplay, sdlError());
    opened.renderer = makeRenderer(opened.window.get(), opened.vsync);
    opened.accelerometer = std::make_unique<Accelerometer>();
    opened.prepared = preparing.take();
    if (!opened.prepared)
        return nullptr;
    setWindowIcon(opened.window.get(), opened.prepared->icon, log);
    SDL_ShowWindow(opened.window.get());
    // Once shown: set on the hidden window, the limit never reached the window
    // manager, which let the window shrink below it.
    SDL_SetWindowMinimumSize(opened.window.get(), kWindowWidth / 3, kWindowHeight / 3);
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(opened), loader, std::move(prefs), log, options));
}

GameWindow::GameWindow(Opened opened, const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
    : m_loader(loader)
    , m_log(log)
    , m_options(options)
    , m_sdl(std::move(opened.sdl))
    , m_window(std::move(opened.window))
    , m_renderer(std::move(opened.renderer))
    , m_accelerometer(std::move(opened.accelerometer))
    , m_content(std::move(opened.prepared->content))
    , m_fonts(std::move(opened.prepared->fontBytes))
    , m_drawer(m_renderer.get(), m_fonts, log)
    , m_unsaved(options.progressKeptNothing)
    , m_links(log, {
          [this](const std::vector<std::string>& arguments) { return m_launcher.start(arguments); },
          [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; },
          [this](std::string_view notice) { showNotice(notice, HostOverlay::kNoticeSeconds, NoticePlace::Foot); },
      })
    , m_pacer(opened.vsync)
    , m_output { 0, 0, kWindowWidth, kWindowHeight }
{
    // The game leaves the first scene only once the check of the rest has passed,
    // waiting for it when the player is quicker.
    m_content.readLaterScenesWith([this](const ContentLibrary&, std::string_view) { return takeChecked(); });

    // Crisp emoji from the first frame on: those kept on disk from an earlier run
    // are read as they are first drawn, and the rest are drawn on a thread of
    // their own (librsvg loads there, only for a picture the disk does not hold)
    // while the font's pictures stand in.
    m_drawer.drawCrispEmoji(options.emojiArt);
    m_overlay.setFrameRateShown(options.showFrameRate);

    m_game = std::make_unique<Engine>(m_content, log,
        EngineDefinition { .prefs = std::move(prefs), .seed = options.seed, .links = &m_links, .simulatedAds = options.testAds, .adPace = AdPace::RealTime, .motion = options.motion, .textScale = options.textScale });
    if (!m_accelerometer->present())
        m_game->input().setShakeStandIn(std::string(kShakeWithoutAccelerometer));
    m_translator.emplace(m_game->input(), &m_game->access());
    m_game->setRenderer([this](const FrameOutput& frame) { drawFrame(frame); });
    m_game->start();
    if (options.frames)
        m_frameTimes.setLast(*options.frames);
}

GameWindow::~GameWindow() = default;

void GameWindow::showNotice(std::string_view notice, double seconds, NoticePlace place)
{
    m_log.write("notice: " + std::string(notice));
    m_overlay.showNotice(std::string(notice), secondsNow(), seconds, place);
}

ContentLibrary GameWindow::takeChecked()
{
    RestChecked rest = m_checking.valid() ? m_checking.take() : checkEverything(m_loader);
    if (!rest.checked.errors.empty())
        endOnInvalidContent(m_window.get(), m_log, [&] { m_loader.report(rest.checked.errors, ContentLoader::Found::WhilePlaying); });
    if (const Result<void, DesktopError> drawable = checkSprites(rest.sprites, m_fonts.emoji()); !drawable)
        endOnInvalidContent(m_window.get(), m_log, [&] { reportFailure(drawable.error()); });
    return std::move(rest.checked.content);
}

void GameWindow::drawFrame(const FrameOutput& frame)
{
    const bool moving = frame.moving || m_overlay.showsAnything(secondsNow());
    const std::span<const DrawCommand> commands = frame.commands;
    const bool changed = m_fingerprint.changed(commands, m_translator->letterbox(), m_output.w, m_output.h);
    const bool draw = changed || moving || m_movingLastFrame;
    m_movingLastFrame = moving;
    if (!draw) {
        // Nothing to draw: time to ready the kept frame, unseen.
        m_drawer.warmKept(m_translator->letterbox(), m_output, commands);
        return;
    }
    m_shown = FrameShown::Presented;
    // Only what changed since the last frame is drawn again, the overlay over it.
    m_drawer.drawKept(m_translator->letterbox(), m_output, commands);
    m_overlay.draw(m_drawer, m_translator->letterbox(), secondsNow(), m_pacer.framesPerSecond());
    m_drawer.showKept();
}

void GameWindow::followWindowSize()
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_window.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(m_renderer.get(), &m_output.w, &m_output.h);
    m_translator->setGeometry({ static_cast<float>(windowWidth), static_cast<float>(windowHeight) }, { static_cast<float>(m_output.w), static_cast<float>(m_output.h) });
}

bool GameWindow::handleEvents()
{
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (asksForRedraw(event))
            m_fingerprint.forget();
        if (event.type == SDL_RENDER_TARGETS_RESET)
            m_drawer.targetsReset();
        if (event.type == SDL_RENDER_DEVICE_RESET)
            m_drawer.deviceReset();
        switch (m_translator->handle(event, static_cast<double>(event.common.timestamp) / 1000.0)) {
        case HostRequest::Quit:
            quit = true;
            break;
        case HostRequest::ToggleFrameRate:
            m_overlay.setFrameRateShown(!m_overlay.showsFrameRate());
            break;
        case HostRequest::None:
            break;
        }
    }
    return quit;
}

bool GameWindow::frame()
{
    m_frameTimes.begin();
    followWindowSize();
    if (handleEvents())
        return false;

    if (m_checking.ready())
        m_content.adoptScenes(takeChecked());
    m_translator->beforeFrame();
    // A crisp emoji that came since changes what a frame shows, though its draw list is the same.
    if (m_drawer.takeCrispEmoji())
        m_fingerprint.forget();
    m_shown = FrameShown::LeftAsItWas;
    m_game->runFrame(m_pacer.beginFrame());
    // Which screen is up, in the debug log: for developers, and for the window's own
    // tests, which wait on it rather than on the clock.
    if (const std::string& scene = m_game->scenes().activeScene(); scene != m_sceneUp) {
        m_sceneUp = scene;
        m_log.write("scene: \"" + scene + "\" is up");
    }
    if (const std::optional<std::string> notice = m_unsaved.check(m_game->prefs(), m_log))
        showNotice(*notice, UnsavedProgress::kNoticeSeconds, NoticePlace::Head);
    if (m_music)
        m_music->follow(*m_game);
    m_frameTimes.made();
    if (m_shown == FrameShown::Presented) {
        SDL_RenderPresent(m_renderer.get());
        m_drawer.endFrame();
    }
    m_frameTimes.ended(++m_frame, m_shown, m_log);
    if (m_options.frames && m_frame >= *m_options.frames)
        return false;
    // Sound starts once the first picture is up, so the window shows without
    // waiting for it; the debug log takes its file's name then too.
    if (!m_music) {
        m_music.emplace(m_log);
        m_log.settleFile();
    }
    // All the content is read and checked again while the first scene plays. It
    // starts once the first frame is up, so it takes neither time nor memory from
    // the start.
    if (!m_content.complete() && !m_checking.valid())
        m_checking = OneShotWork<RestChecked>([&loader = m_loader] { return checkEverything(loader); });
    m_launcher.collectFinished();
    m_pacer.endFrame(m_shown);
    return true;
}

void GameWindow::end() { endTheRun(m_window.get(), std::move(m_game)); }

}
