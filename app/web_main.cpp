#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "hosts/web/web_access.h"
#include "hosts/web/web_drawer.h"
#include "hosts/web/web_links.h"
#include "hosts/web/web_music.h"
#include "hosts/web/web_store.h"
#include "platform/content/content_library.h"
#include "platform/content/content_loader.h"
#include "platform/core/exit_status.h"
#include "platform/input/shake_gesture.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/ui/layout_frame.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using namespace sidethink;

namespace {

// Where the page's files put the content (the build packs it there).
constexpr const char* kContentFolder = "/content";
// A frame after a long pause (a tab brought back) moves the game on by this at most.
constexpr double kLongestStep = 0.1;

// Everything the page's game holds, made once by main and kept for the page's life:
// the page calls in for each frame and each input event.
struct WebGame {
    explicit WebGame(ContentLibrary loaded)
        : content(std::move(loaded))
    {
    }

    ContentLibrary content;
    Log log;
    web::WebStore store;
    web::WebLinks links { log };
    web::WebDrawer drawer;
    web::WebMusic music;
    web::WebAccess access;
    Letterbox box = fitLetterbox({ 1, 1 });
    int canvasWidth = 1;
    int canvasHeight = 1;
    // A computer's browser has no accelerometer: S and a flick of the mouse shake.
    ShakeStandIn shake;
    std::unique_ptr<Engine> engine;
    std::optional<double> lastFrame;
};

// The page's one game; never destroyed, as the page ends without running C++'s exit.
std::unique_ptr<WebGame> g_game;

// Content found invalid once the page plays: every fault is said on the console and
// the game ends with the invalid-content status, as a start on it would. Nothing of
// it is played: the page's calls find no game from then on (it is left, not
// destroyed, as this runs inside one of its frames).
[[noreturn]] void endOnInvalidContent(const ContentLoader& loader, const ContentErrors& errors)
{
    loader.report(errors, ContentLoader::Found::WhilePlaying);
    static_cast<void>(g_game.release());
    emscripten_force_exit(exitCode(ExitStatus::InvalidContent));
    std::abort();
}

// The simulated ad network: the default settings', unless the page's tests ask for
// their own with `--test-ads` and a "testAds" object of the settings file's form
// (hosts/web/page.js passes its testAds query parameter so). A value that cannot
// be used is said on the console, and the defaults are kept.
SimulatedAdConfig testAdsAsked(std::span<char*> arguments, const Settings& settings, Log& log)
{
    constexpr std::string_view kSwitch = "--test-ads";
    const auto asked = std::find(arguments.begin(), arguments.end(), kSwitch);
    if (asked == arguments.end() || std::next(asked) == arguments.end())
        return settings.testAds;
    Result<SimulatedAdConfig> read = readTestAdSettings(*std::next(asked), "the page's testAds");
    if (read)
        return *read;
    const Log::ForThePlayer forThePlayer(log);
    log.write(read.error().describe() + "; the test ad network keeps its default settings");
    return settings.testAds;
}

SimulatedAdNetwork* simulatedNetwork()
{
    return dynamic_cast<SimulatedAdNetwork*>(&g_game->engine->adNetwork());
}

}

extern "C" {

// One frame at `now` seconds (the page's clock) on a canvas of that many pixels.
EMSCRIPTEN_KEEPALIVE void web_frame(double now, int width, int height)
{
    if (!g_game)
        return;
    WebGame& game = *g_game;
    game.box = fitLetterbox({ static_cast<float>(width), static_cast<float>(height) });
    game.canvasWidth = width;
    game.canvasHeight = height;
    const double step = game.lastFrame ? std::clamp(now - *game.lastFrame, 0.0, kLongestStep) : 0.0;
    game.lastFrame = now;
    game.engine->input().setAcceleration(game.shake.nextReading());
    game.engine->runFrame(step);
    game.store.saveChanges(game.engine->prefs(), game.log);
    game.music.follow(game.engine->frameOutput());
    if (const AccessView* view = game.engine->frameOutput().access)
        game.access.follow(*view, game.box);
}

// A contact with the screen: 0 down, 1 moved, 2 up, 3 lost; at canvas pixels.
EMSCRIPTEN_KEEPALIVE void web_contact(int kind, int id, float x, float y)
{
    if (!g_game)
        return;
    Input& input = g_game->engine->input();
    const Vec2 position = g_game->box.toLogical({ x, y });
    switch (kind) {
    case 0:
        input.contactDown(id, position);
        break;
    case 1:
        input.contactMove(id, position);
        break;
    case 2:
        input.contactUp(id, position);
        break;
    default:
        input.contactCancel(id);
        break;
    }
}

// The accelerometer, in units of standard gravity on the game's axes. Its first
// reading shows the device itself can be shaken, so the hints stop saying how
// else to shake.
EMSCRIPTEN_KEEPALIVE void web_motion(float x, float y, float z)
{
    if (!g_game)
        return;
    if (!g_game->shake.hasSensor())
        g_game->engine->input().setShakeStandIn({});
    g_game->shake.sensed({ x, y, z });
}

// The keyboard's S: a shake, as on the desktop.
EMSCRIPTEN_KEEPALIVE void web_shake_key()
{
    if (g_game)
        g_game->shake.startShake();
}

// The mouse moved, held or not, at `seconds` on the page's clock and at canvas
// pixels; a quick flick from side to side shakes.
EMSCRIPTEN_KEEPALIVE void web_mouse_moved(double seconds, float x, float y)
{
    if (g_game)
        g_game->shake.mouseMoved(seconds, g_game->box.toLogical({ x, y }));
}

// The page could not make sound: the settings say there is no sound device.
EMSCRIPTEN_KEEPALIVE void web_no_sound_device()
{
    if (g_game)
        g_game->engine->soundEffects().reportNoSoundDevice();
}

// The browser asks for less motion (prefers-reduced-motion), at the start and
// whenever the player changes it; Settings may change it again for the run.
EMSCRIPTEN_KEEPALIVE void web_reduced_motion(int reduced)
{
    if (g_game)
        g_game->engine->effects().setMotion(reduced ? Motion::Reduced : Motion::Full);
}

// The browser's text size: its root font size over the usual 16 px, from 1 to 2,
// at the start and whenever the page sees it change.
EMSCRIPTEN_KEEPALIVE void web_text_size(float scale)
{
    if (g_game)
        g_game->engine->setTextScale(std::clamp(scale, 1.0f, 2.0f));
}

// The first tap has let the page make sound.
EMSCRIPTEN_KEEPALIVE void web_sound_allowed(int sampleRate)
{
    if (g_game)
        g_game->music.start(sampleRate);
}

// The page's advert timer: the simulated network's answers now due go to the
// frame loop's queue, to be handled at the next frame.
EMSCRIPTEN_KEEPALIVE void web_advert_timer()
{
    if (!g_game)
        return;
    if (SimulatedAdNetwork* network = simulatedNetwork())
        network->runDueAnswers();
}

// The accessible layer's buttons (hosts/web/page_access.js): the object of that
// id tapped, picked up, or what is carried dropped on it or put back, and a shake,
// each through the same contact or accelerometer reading a player's would be.
EMSCRIPTEN_KEEPALIVE void web_access_activate(std::uint32_t index, std::uint32_t generation)
{
    if (g_game)
        g_game->engine->access().activate({ index, generation });
}

EMSCRIPTEN_KEEPALIVE void web_access_pick_up(std::uint32_t index, std::uint32_t generation)
{
    if (g_game)
        g_game->engine->access().pickUp({ index, generation });
}

EMSCRIPTEN_KEEPALIVE void web_access_drop_on(std::uint32_t index, std::uint32_t generation)
{
    if (g_game)
        g_game->engine->access().dropOn({ index, generation });
}

EMSCRIPTEN_KEEPALIVE void web_access_put_back()
{
    if (g_game)
        g_game->engine->access().putBack();
}

EMSCRIPTEN_KEEPALIVE void web_access_shake()
{
    if (g_game)
        g_game->engine->access().shake();
}

// The keyboard's Escape: what is carried is put back, else the box on top (a hint,
// an offer, an advert) is closed by its way out, as in the window; a screen with
// no box takes no Escape in a browser, where the page is not the game's to quit.
EMSCRIPTEN_KEEPALIVE void web_access_escape()
{
    if (g_game)
        static_cast<void>(g_game->engine->access().key(AccessKey::Escape));
}

// For the page's tests: the scene on screen.
EMSCRIPTEN_KEEPALIVE const char* web_scene_name()
{
    return g_game ? g_game->engine->scenes().activeScene().c_str() : "";
}

// For the page's tests: where an active object of that name is on the canvas, as
// x, y, width, height in canvas pixels; null when there is none.
EMSCRIPTEN_KEEPALIVE const float* web_object_rect(const char* name)
{
    static float rect[4];
    if (!g_game)
        return nullptr;
    const GameObject* object = g_game->engine->world().findByName(name);
    if (!object || !object->activeInHierarchy())
        return nullptr;
    const LayoutFrame frame = frameOf(*object);
    if (!frame.hasRect)
        return nullptr;
    const Vec2 topLeft = g_game->box.toOutput({ frame.rect.min.x, frame.rect.max.y });
    const Vec2 size = frame.rect.size() * g_game->box.scale;
    rect[0] = topLeft.x;
    rect[1] = topLeft.y;
    rect[2] = size.x;
    rect[3] = size.y;
    return rect;
}

}

int main(int argc, char** argv)
{
    // The content's objects are made from the loader's classes for the page's life.
    // Only what the first frame needs is read and checked before it; the rest the
    // first time the game leaves its first scene.
    static ContentLoader loader(kContentFolder);
    const Settings& settings = defaultSettings();
    registerGame(loader, settings);
    CheckedContent content = loader.loadFirstScene();
    if (!content.errors.empty()) {
        loader.report(content.errors);
        return exitCode(ExitStatus::InvalidContent);
    }
    g_game = std::make_unique<WebGame>(std::move(content.content));
    loader.readRestWhenAsked(g_game->content, [](const ContentErrors& errors) { endOnInvalidContent(loader, errors); });
    WebGame& game = *g_game;
    game.log.setTerminalLines(TerminalLines::ForThePlayer);
    PreferenceStore prefs = [&] {
        const Log::ForThePlayer forThePlayer(game.log);
        return game.store.open(game.log);
    }();
    const auto seed = static_cast<std::uint64_t>(emscripten_get_now());
    game.engine = std::make_unique<Engine>(game.content, game.log,
        EngineDefinition { .prefs = std::move(prefs), .seed = seed, .links = &game.links, .simulatedAds = testAdsAsked({ argv, static_cast<std::size_t>(argc) }, settings, game.log), .adPace = AdPace::HostTimer });
    // Until an accelerometer reports, the page may be on a computer.
    game.engine->input().setShakeStandIn(std::string(kShakeWithoutAccelerometer));
    game.engine->setRenderer([](const FrameOutput& frame) { g_game->drawer.draw(frame.commands, g_game->box, g_game->canvasWidth, g_game->canvasHeight); });
    game.engine->start();
    return exitCode(ExitStatus::Ok);
}
