#include "support/game_play.h"

#include "platform/access/access.h"

#include <gtest/gtest.h>

#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// A label a screen reader can say as a name: not empty, and not a bare sign such
// as "+" or "−" (a button that steps a number says which way it steps).
bool sayable(const std::string& label)
{
    return !label.empty() && label != "+" && label != "-" && label != "\u2212";
}

void expectEveryControlLabelled(GamePlay& game, const std::string& where)
{
    const AccessView& view = game.engine().access().view();
    EXPECT_FALSE(view.controls.empty()) << where << " offers nothing to work";
    for (const AccessControl& control : view.controls)
        EXPECT_TRUE(sayable(control.label)) << where << ": a " << roleName(control.role) << " labelled \"" << control.label << "\"";
}

TEST(EveryControlLabelled, OnEveryScene)
{
    GamePlay game;
    game.play("frames 1\n");
    for (const std::string& scene : gameContent().sceneNames()) {
        game.engine().scenes().load(scene);
        game.play("frames 2\n");
        ASSERT_EQ(game.engine().scenes().activeScene(), scene);
        expectEveryControlLabelled(game, scene);
    }
}

// The boxes and adverts that open over a level are labelled too, and Escape closes
// each of them, the one on top first, before it is left to the window to quit.
TEST(EveryControlLabelled, InTheBoxesAndAdvertsEscapeCloses)
{
    struct Case {
        const char* name;
        std::string opening;
        const char* open; // an object only the box or advert has
    };
    const Case cases[] {
        { "the hint", "tap \"Hint Button\"\nframes 1\n", "HintBox" },
        { "the reward offer", "tap \"Paper Bck\"\nframes 1\n", "RewardOfferBox" },
        { "an interstitial advert", "", "Test Interstitial Close" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlay game;
        const bool advert = std::string(c.open).starts_with("Test");
        game.play(openLevel(1, 100, advert ? Adverts::LoadedFirst : Adverts::NotWaitedFor) + c.opening);
        ASSERT_TRUE(game.isActive(c.open));
        expectEveryControlLabelled(game, c.name);
        Access& access = game.engine().access();
        ASSERT_TRUE(access.view().wayOut);
        if (advert) {
            // Its close mark is drawn "X", and said, and focused, as "Close".
            const AccessControl* close = access.view().control(*access.view().wayOut);
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->label, "Close");
            EXPECT_EQ(access.key(AccessKey::Tab), KeyOutcome::Used);
            game.play("frames 1\n");
            ASSERT_TRUE(access.view().focus);
            EXPECT_EQ(access.view().control(*access.view().focus)->label, "Close") << "the keyboard's first stop over the advert";
        }
        EXPECT_EQ(access.key(AccessKey::Escape), KeyOutcome::Used);
        game.play("frames 3\n");
        EXPECT_FALSE(game.countNamed(c.open) > 0 && game.isActive(c.open)) << "still open after Escape";
        EXPECT_EQ(game.engine().scenes().activeScene(), "Level 1");
        EXPECT_EQ(access.key(AccessKey::Escape), KeyOutcome::Unused) << "with nothing open, Escape is the window's";
    }
}

// How to play and Settings are left by Escape: back to the level they were opened
// from, or to the start screen.
TEST(EveryControlLabelled, EscapeLeavesHowToPlayAndSettings)
{
    struct Case {
        const char* from;
        std::string opening;
        const char* backTo;
    };
    const Case cases[] {
        { "a level's How to play", openLevel(3) + "tap \"How Button\"\nframes 1\n", "Level 3" },
        { "a level's Settings", openLevel(3) + "tap \"Settings Button\"\nframes 1\n", "Level 3" },
        { "the start screen's Settings", "tap Canvas/Settings\nframes 1\n", "Menu" },
        { "the start screen's How to play", "tap \"Canvas/How to play\"\nframes 1\n", "Menu" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GamePlay game;
        game.play(c.opening);
        EXPECT_EQ(game.engine().access().key(AccessKey::Escape), KeyOutcome::Used);
        game.play("frames 3\n");
        EXPECT_EQ(game.engine().scenes().activeScene(), c.backTo);
    }
}

}
