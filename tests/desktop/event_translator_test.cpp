#include "desktop_fixture.h"

#include "hosts/desktop/window/event_translator.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

// A button at logical (270, 1440), in the upper-left quarter of the screen, so a
// mapping that forgets to turn y round, or to remove the bars, misses it.
const std::string kButtonScene = "[" + canvas("Canvas", 0,
    picture("Go", 270, 1440, 200, 200, "", R"({"type": "Button", "target": "Canvas/Go", "behaviour": "Clicker", "operation": "click"}, {"type": "Clicker"})")) + "]";

SDL_Event mouseButton(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

struct WindowShape {
    const char* name;
    Vec2 window; // points
    Vec2 output; // pixels
};

// The window point over a logical point, worked out here by hand from the fit rule:
// scale to fit, centre, y down; then pixels back to points.
Vec2 windowPointOver(const WindowShape& shape, Vec2 logical)
{
    const float scale = std::min(shape.output.x / 1080, shape.output.y / 1920);
    const float left = (shape.output.x - 1080 * scale) / 2;
    const float top = (shape.output.y - 1920 * scale) / 2;
    const Vec2 pixel { left + logical.x * scale, top + (1920 - logical.y) * scale };
    return { pixel.x * shape.window.x / shape.output.x, pixel.y * shape.window.y / shape.output.y };
}

// The button scene running in an engine, fed through a translator.
struct ButtonWorld {
    ButtonWorld()
        : scene(kButtonScene)
        , engine(scene.content(), log)
        , translator(engine.input())
    {
        engine.start();
        engine.runFrame(1.0 / 60);
    }

    bool clicked() const
    {
        for (std::size_t i = 0; i < log.lineCount(); ++i)
            if (const std::string* line = log.line(i); line && *line == "clicked")
                return true;
        return false;
    }

    void click(Vec2 at)
    {
        translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)), 1.0);
        engine.runFrame(1.0 / 60);
        translator.handle(mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)), 1.1);
        engine.runFrame(1.0 / 60);
    }

    SceneContent scene;
    Log log { LogEcho::Off };
    Engine engine;
    EventTranslator translator;
};

class EventTranslatorTest : public ::testing::Test, protected ButtonWorld { };

const WindowShape kShapes[] = {
    { "the default window", { 540, 960 }, { 540, 960 } },
    { "a high-density screen", { 540, 960 }, { 1080, 1920 } },
    { "a square window with bars at the sides", { 1000, 1000 }, { 1000, 1000 } },
    { "a landscape high-density window", { 1280, 720 }, { 2560, 1440 } },
    { "a tall narrow window with bars above and below", { 400, 1000 }, { 400, 1000 } },
};

TEST(EventTranslatorMapping, ClickRunsTheButtonDrawnUnderTheMouse)
{
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ButtonWorld run;
        run.translator.setGeometry(shape.window, shape.output);
        const Vec2 logical = run.translator.toLogical(windowPointOver(shape, { 270, 1440 }));
        EXPECT_NEAR(logical.x, 270, 2.5);
        EXPECT_NEAR(logical.y, 1440, 2.5);
        // The mirror image of the button, where a y that is not turned round would land.
        run.click(windowPointOver(shape, { 270, 480 }));
        EXPECT_FALSE(run.clicked());
        run.click(windowPointOver(shape, { 270, 1440 }));
        EXPECT_TRUE(run.clicked());
    }
}

TEST_F(EventTranslatorTest, TheHeldMouseDrivesTouchZero)
{
    translator.setGeometry({ 540, 960 }, { 540, 960 });
    translator.handle(mouseMotion(100, 100), 1.0);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touchCount(), 0u) << "a mouse with no button held touches nothing";

    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), 1.0);
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(engine.input().touchCount(), 1u);
    EXPECT_EQ(engine.input().touches()[0].id, 0);
    EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Began);
    EXPECT_NEAR(engine.input().touches()[0].position.x, 200, 0.01);
    EXPECT_NEAR(engine.input().touches()[0].position.y, 1720, 0.01);

    translator.handle(mouseMotion(150, 100), 1.1);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(engine.input().touches()[0].position.x, 300, 0.01);

    translator.handle(mouseButton(SDL_MOUSEBUTTONUP, 150, 100), 1.2);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Ended);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touchCount(), 0u);
}

// A held mouse that leaves the window, or wanders over the bars beside the game,
// stays at the screen's edge, as a finger stays on a phone's glass.
TEST_F(EventTranslatorTest, AHeldMouseStaysOnTheScreen)
{
    translator.setGeometry({ 1000, 1000 }, { 1000, 1000 }); // bars at the sides
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500), 1.0);
    engine.runFrame(1.0 / 60);
    translator.handle(mouseMotion(-300, 1400), 1.1);
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(engine.input().touchCount(), 1u);
    EXPECT_EQ(engine.input().touches()[0].position, (Vec2 { 0, 0 }));
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2 { 0, 0 }));
    translator.handle(mouseButton(SDL_MOUSEBUTTONUP, 1200, -50), 1.2);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touches()[0].position, (Vec2 { 1080, 1920 }));
    // A press is where it is: over a bar it touches nothing of the game.
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 500), 1.3);
    engine.runFrame(1.0 / 60);
    EXPECT_LT(engine.input().touches()[0].position.x, 0);
}

TEST_F(EventTranslatorTest, EachFingerGetsTheSmallestFreeTouchId)
{
    translator.setGeometry({ 540, 960 }, { 540, 960 });
    translator.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), 1.0);
    translator.handle(finger(SDL_FINGERDOWN, 78, 0.75f, 0.75f), 1.0);
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(engine.input().touchCount(), 2u);
    auto touch = [&](std::int32_t id) {
        const auto& touches = engine.input().touches();
        return std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == id; });
    };
    ASSERT_NE(touch(0), engine.input().touches().end());
    EXPECT_NEAR(touch(0)->position.x, 270, 0.01);
    EXPECT_NEAR(touch(0)->position.y, 1440, 0.01);
    ASSERT_NE(touch(1), engine.input().touches().end());
    EXPECT_NEAR(touch(1)->position.x, 810, 0.01);
    EXPECT_NEAR(touch(1)->position.y, 480, 0.01);

    // The first finger lifts; the next contact, even the mouse, takes its id.
    translator.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.25f), 1.1);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), 1.2);
    translator.handle(finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f), 1.2);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touchCount(), 3u);
    EXPECT_NEAR(touch(0)->position.x, 20, 0.01) << "the mouse took id 0";
    EXPECT_NEAR(touch(2)->position.x, 540, 0.01) << "the new finger took id 2";

    // Mouse events that SDL makes up from a finger are not a second contact.
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    translator.handle(fromTouch, 1.3);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touchCount(), 3u);

    translator.cancelAll();
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.input().touchCount(), 0u);
}

TEST_F(EventTranslatorTest, LosingFocusMidPressClicksNothing)
{
    translator.setGeometry({ 540, 960 }, { 540, 960 });
    const Vec2 onButton = windowPointOver(kShapes[0], { 270, 1440 });
    const int x = static_cast<int>(onButton.x), y = static_cast<int>(onButton.y);
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y), 1.0);
    engine.runFrame(1.0 / 60);
    SDL_Event focusLost {};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.handle(focusLost, 1.1);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(clicked()) << "the press was lost, not released on the button";
    ASSERT_EQ(engine.input().touchCount(), 1u);
    EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Cancelled);

    // The button comes up after the window has the focus back: the press is gone.
    translator.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y), 1.2);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(clicked());
    EXPECT_EQ(engine.input().touchCount(), 0u);
}

TEST_F(EventTranslatorTest, TheSKeyShakesThenTheReadingRests)
{
    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_s;
    translator.handle(key, 1.0);
    translator.beforeFrame();
    const Vec3 shaken = engine.input().acceleration();
    EXPECT_GT(std::abs(shaken.x), 2.0f);
    for (int frame = 0; frame < 30; ++frame)
        translator.beforeFrame();
    EXPECT_EQ(engine.input().acceleration(), (Vec3 { 0, 0, -1 }));
}

SDL_Event keyDown(SDL_Keycode code, Uint16 modifiers = KMOD_NONE, bool repeat = false)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// The keyboard plays without the mouse: Tab brings the focus to the button and
// Enter taps it, through the same hit-testing as a click; a held Enter taps once.
TEST(EventTranslatorKeys, TabAndEnterTapTheButton)
{
    ButtonWorld run;
    EventTranslator keys(run.engine.input(), &run.engine.access());
    EXPECT_EQ(keys.handle(keyDown(SDLK_TAB), 1.0), HostRequest::None);
    run.engine.runFrame(1.0 / 60);
    ASSERT_TRUE(run.engine.access().view().focus);
    EXPECT_EQ(keys.handle(keyDown(SDLK_RETURN), 1.1), HostRequest::None);
    keys.handle(keyDown(SDLK_RETURN, KMOD_NONE, true), 1.2);
    for (int frame = 0; frame < 5; ++frame)
        run.engine.runFrame(1.0 / 60);
    int clicks = 0;
    for (std::size_t i = 0; i < run.log.lineCount(); ++i)
        clicks += run.log.line(i) && *run.log.line(i) == "clicked" ? 1 : 0;
    EXPECT_EQ(clicks, 1);
    // Nothing is open to close: Escape quits.
    EXPECT_EQ(keys.handle(keyDown(SDLK_ESCAPE), 1.3), HostRequest::Quit);
}

TEST_F(EventTranslatorTest, ClosingAndEscapeAskToQuit)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.handle(quit, 1.0), HostRequest::Quit);
    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(translator.handle(key, 1.0), HostRequest::Quit);
    key.key.keysym.sym = SDLK_f;
    EXPECT_EQ(translator.handle(key, 1.0), HostRequest::ToggleFrameRate);
}

}
