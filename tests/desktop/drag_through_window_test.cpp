#include "hosts/desktop/window/event_translator.h"
#include "platform/ui/rect_transform.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::test;

namespace {

struct Window {
    const char* name;
    Vec2 points; // the window's size, as SDL reports the mouse
    Vec2 pixels; // its picture's size
};

const Window kWindows[] = {
    { "a half-size window", { 540, 960 }, { 540, 960 } },
    { "a high-density window", { 540, 960 }, { 1080, 1920 } },
    { "a square window with bars at the sides", { 1000, 1000 }, { 1000, 1000 } },
    { "a landscape high-density window", { 1280, 720 }, { 2560, 1440 } },
};

enum class Pointer { Mouse, Finger };

// Level 9 on the desktop host's input path: SDL events go through the event translator
// into the real scene, and the picture is placed in the window the way it is drawn.
struct DesktopLevel9 {
    explicit DesktopLevel9(const Window& window)
        : shape(window)
        , translator(game.engine().input())
    {
        game.play("set pref enteredBefore 1\nset pref LastLevel 9\ntap Canvas/Play\nframes 1\nexpect scene \"Level 9\"");
        translator.setGeometry(window.points, window.pixels);
    }

    // Where an object's centre is drawn, in window points.
    Vec2 drawnCentre(const char* name)
    {
        const Vec2 pixel = translator.letterbox().toOutput(game.engine().world().findByName(name)->ui().rect->screenRect().centre());
        return { pixel.x * shape.points.x / shape.pixels.x, pixel.y * shape.points.y / shape.pixels.y };
    }

    void send(Pointer pointer, Uint32 mouseType, Uint32 fingerType, Vec2 at)
    {
        SDL_Event event {};
        if (pointer == Pointer::Mouse) {
            event.type = mouseType;
            if (mouseType == SDL_MOUSEMOTION) {
                event.motion.x = static_cast<int>(std::lround(at.x));
                event.motion.y = static_cast<int>(std::lround(at.y));
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = static_cast<int>(std::lround(at.x));
                event.button.y = static_cast<int>(std::lround(at.y));
            }
        } else {
            event.type = fingerType;
            event.tfinger.fingerId = 5;
            event.tfinger.x = at.x / shape.points.x;
            event.tfinger.y = at.y / shape.points.y;
        }
        translator.handle(event, 1.0);
        game.engine().runFrame(1.0 / 60);
    }

    Window shape;
    GamePlay game;
    EventTranslator translator;
};

TEST(DesktopDrag, TheObjectStaysUnderThePointerAndItsDropReachesTheTarget)
{
    for (const Window& window : kWindows)
        for (Pointer pointer : { Pointer::Mouse, Pointer::Finger }) {
            SCOPED_TRACE(std::string(window.name) + (pointer == Pointer::Mouse ? ", mouse" : ", finger"));
            DesktopLevel9 level(window);
            // Grab the sun a little off its centre, as a hand would.
            const Vec2 grab = level.drawnCentre("Sun") + Vec2 { 7, -5 };
            const Vec2 offset = grab - level.drawnCentre("Sun");
            level.send(pointer, SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, grab);
            // Across the picture in uneven steps, the first past the few pixels a press
            // moves before it counts as a drag, then somewhere that is not a target.
            const Vec2 path[] = { grab + Vec2 { -41, -17 }, grab + Vec2 { -44, -15 }, grab + Vec2 { -120, -90 }, grab + Vec2 { -101, -173 } };
            for (Vec2 at : path) {
                level.send(pointer, SDL_MOUSEMOTION, SDL_FINGERMOTION, at);
                const Vec2 under = level.drawnCentre("Sun") + offset;
                EXPECT_NEAR(under.x, at.x, 1.0);
                EXPECT_NEAR(under.y, at.y, 1.0);
            }
            level.send(pointer, SDL_MOUSEBUTTONUP, SDL_FINGERUP, path[3]);
            level.game.play("expect pref LastLevel 9");

            // The second drag goes on from there and ends over the mountain.
            const Vec2 again = level.drawnCentre("Sun");
            const Vec2 mountain = level.drawnCentre("Mountain") + Vec2 { 4, 3 };
            level.send(pointer, SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, again);
            level.send(pointer, SDL_MOUSEMOTION, SDL_FINGERMOTION, (again + mountain) * 0.5f);
            level.send(pointer, SDL_MOUSEMOTION, SDL_FINGERMOTION, mountain);
            level.send(pointer, SDL_MOUSEBUTTONUP, SDL_FINGERUP, mountain);
            level.game.play("expect pref LastLevel 10");
        }
}

}
