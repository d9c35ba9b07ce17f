/*
 * Plays levels by script and checks what their top bar does: it shows the balance, lifts the
 * paper, and asks for an interstitial or leaves a banner. The first suite runs for levels 1 to 30
 * against the slot table below. The single test re-enters levels within one game, because a
 * used-up slot can only be seen there. The navigation table taps each button and checks where it
 * leads. A new GamePlay is made for each test, so shown slots do not carry over.
 */
#include "platform/ui/text.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// The slot each level's top bar shows, written out level by level.
constexpr int kSlotOfLevel[31] = { 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0 };

class TopBarOfLevel : public ::testing::TestWithParam<int> { };

TEST_P(TopBarOfLevel, ShowsThePointsRaisesThePaperAndShowsItsInterstitial)
{
    const int level = GetParam();
    GamePlay game;
    // The balance differs by level, from 76 on level 1 to 105 on level 30, so a fixed text could
    // not pass everywhere.
    game.play(openLevel(level, 75 + level, Adverts::LoadedFirst));
    GameObject* display = game.engine().world().findByName("PointTxt");
    ASSERT_TRUE(display);
    EXPECT_EQ(display->component<Text>()->text, std::to_string(75 + level));
    // The scene places it at (405, 828) on the canvas; the bar raises it by 60.
    const Vec3 paper = game.engine().world().findByName("Paper Bck")->worldPosition();
    EXPECT_FLOAT_EQ(paper.x, 540 + 405);
    EXPECT_FLOAT_EQ(paper.y, 960 + 828 + 60);
    const int slot = kSlotOfLevel[level];
    // Slot 0 in the table means no interstitial: level 4 expects the banner, level 15 expects slot
    // 6.
    game.play(slot ? "expect ad interstitial " + std::to_string(slot) : "expect ad banner");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TopBarOfLevel, ::testing::Range(1, 31));

TEST(TopBarInterstitial, ASlotShownOnceShowsNothingWhenItsLevelsAreEnteredAgain)
{
    GamePlay game;
    // Odd levels from 11 to 29 share slot 6, so after level 15 has shown it, level 13 gets only a
    // banner, and so does level 15 itself.
    game.play(openLevel(15, 75, Adverts::LoadedFirst) + R"(
        expect ad interstitial 6
        ad close
        tap "Levels Button"
        frames 1
        tap Canvas/Next
        tap Canvas/Next
        tap "Open 13"
        frames 1
        expect scene "Level 13"
        expect ad banner
        tap "Levels Button"
        frames 1
        tap Canvas/Next
        tap Canvas/Next
        tap "Open 15"
        frames 1
        expect scene "Level 15"
        expect ad banner
    )");
    // Slot 1 is still there for level 1.
    game.play(R"(
        tap "Levels Button"
        frames 1
        tap "Open 1"
        frames 1
        expect ad interstitial 1
    )");
}

struct NavigationCase {
    const char* button;
    const char* scene;
};

class TopBarNavigation : public ::testing::TestWithParam<NavigationCase> { };

TEST_P(TopBarNavigation, OpensItsSceneAndChangesNothingElse)
{
    GamePlay game;
    // The 40 points and LastLevel 2 are what openLevel wrote, so leaving through the bar must not
    // touch them.
    game.play(openLevel(2, 40, Adverts::LoadedFirst) + "tap \"" + GetParam().button + "\"\nframes 1\nexpect scene \"" + GetParam().scene
        + "\"\nexpect pref points 40\nexpect pref LastLevel 2\n");
}

INSTANTIATE_TEST_SUITE_P(Table, TopBarNavigation,
    ::testing::Values(NavigationCase { "Levels Button", "Levels" }, NavigationCase { "Settings Button", "Settings" },
        NavigationCase { "How Button", "How" }, NavigationCase { "Menu Button", "Menu" }));

}
