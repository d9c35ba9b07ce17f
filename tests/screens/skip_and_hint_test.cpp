#include "platform/ui/text.h"
#include "screens/hint_button.h"
#include "screens/skip_button.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace sidethink;
using namespace sidethink::test;

namespace {

struct SkipCase {
    const char* scene;
    std::optional<std::int32_t> next;
};

class SkipTable : public ::testing::TestWithParam<SkipCase> { };

TEST_P(SkipTable, PassesTheFollowingLevelAndWrapsAfterThirty)
{
    EXPECT_EQ(nextLevelHandlerBottomNav::levelAfterSkipping(GetParam().scene), GetParam().next) << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(Table, SkipTable,
    ::testing::Values(SkipCase { "Level 1", 2 }, SkipCase { "Level 2", 3 }, SkipCase { "Level 5", 6 }, SkipCase { "Level 26", 27 },
        SkipCase { "Level 29", 30 }, SkipCase { "Level 30", 1 }, SkipCase { "Next Level", std::nullopt }, SkipCase { "Levels", std::nullopt },
        SkipCase { "Menu", std::nullopt }, SkipCase { "Level 0", std::nullopt }, SkipCase { "Level 31", std::nullopt },
        SkipCase { "Level 05", std::nullopt }, SkipCase { "level 5", std::nullopt }, SkipCase { "Level 5 ", std::nullopt }));

TEST(SkipButton, RefusesBelowFiftyPoints)
{
    GamePlay game;
    game.play(openLevel(4, 49) + "tap \"Skip Button\"\nframes 2\nexpect scene \"Level 4\"\nexpect pref points 49\nexpect pref LastLevel 4\n");
}

TEST(SkipButton, SpendsFiftyAndOpensTheBetweenLevelsScreen)
{
    GamePlay game;
    game.play(openLevel(4, 50) + "tap \"Skip Button\"\nexpect pref points 0\nexpect pref LastLevel 5\nframes 1\nexpect scene \"Next Level\"\n");
}

struct SkipWriteCase {
    int level;
    int written;
};

class SkipWrites : public ::testing::TestWithParam<SkipWriteCase> { };

// The skip passes the following level even where the level's own script passes
// another (level 2's clouds pass 27); after level 30 it starts again at 1.
TEST_P(SkipWrites, TheFollowingLevel)
{
    GamePlay game;
    game.play(openLevel(GetParam().level, 80) + "tap \"Skip Button\"\nexpect pref LastLevel " + std::to_string(GetParam().written)
        + "\nexpect pref points 30\nframes 1\nexpect scene \"Next Level\"\n");
}

INSTANTIATE_TEST_SUITE_P(Table, SkipWrites, ::testing::Values(SkipWriteCase { 30, 1 }, SkipWriteCase { 2, 3 }, SkipWriteCase { 26, 27 }, SkipWriteCase { 5, 6 }));

struct LevelTextCase {
    const char* scene;
    const char* level;
};

class HintLevelText : public ::testing::TestWithParam<LevelTextCase> { };

TEST_P(HintLevelText, IsTheSeventhCharacterOfASevenCharacterNameElseTheLastTwo)
{
    EXPECT_EQ(clueHandler::levelText(GetParam().scene), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Table, HintLevelText,
    ::testing::Values(LevelTextCase { "Level 1", "1" }, LevelTextCase { "Level 9", "9" }, LevelTextCase { "Level 10", "10" },
        LevelTextCase { "Level 30", "30" }, LevelTextCase { "Menu", "nu" }, LevelTextCase { "Levels", "ls" }, LevelTextCase { "Next Level", "el" },
        LevelTextCase { "", "" }, LevelTextCase { "X", "X" }));

// The hint texts of the game's content, read from the top bar of level 1.
std::vector<std::string> hintTexts()
{
    GamePlay game;
    game.play(openLevel(1, 0));
    return game.engine().world().findByName("Top Bar")->component<clueHandler>()->clues;
}

TEST(HintTexts, AreThirtyAndEveryLevelHasAHintOfItsOwn)
{
    const std::vector<std::string> hints = hintTexts();
    ASSERT_EQ(hints.size(), 30u);
    EXPECT_EQ(std::set<std::string>(hints.begin(), hints.end()).size(), 30u);
    for (const std::string& hint : hints)
        EXPECT_FALSE(hint.empty());
}

TEST(HintButton, RefusesBelowTwentyFivePoints)
{
    GamePlay game;
    game.play(openLevel(7, 24) + "tap \"Hint Button\"\nexpect pref points 24\nexpect text PointTxt \"24\"\n");
    EXPECT_EQ(game.countNamed("HintBox"), 0);
}

class HintInLevel : public ::testing::TestWithParam<int> { };

TEST_P(HintInLevel, OpensABoxWithThatLevelsHintForTwentyFivePoints)
{
    const int level = GetParam();
    const std::vector<std::string> hints = hintTexts();
    GamePlay game;
    game.play(openLevel(level, 25) + "tap \"Hint Button\"\nexpect pref points 0\nexpect text PointTxt \"0\"\nexpect text Clue \""
        + hints[static_cast<std::size_t>(level - 1)] + "\"\n");
    EXPECT_EQ(game.countNamed("HintBox"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, HintInLevel, ::testing::Values(1, 7, 9, 10, 12, 30));

// Where the host has no accelerometer, a hint that asks for a shake ends with the
// host's words for how to shake there; other hints, and every hint where the phone
// itself is shaken, are as the level wrote them.
TEST(HintButton, AShakeHintSaysHowToShakeWhereThereIsNoPhoneToShake)
{
    const std::vector<std::string> hints = hintTexts();
    const std::string standIn = "Press S here.";
    for (const int level : { 27, 28, 7 }) {
        const std::string& hint = hints[static_cast<std::size_t>(level - 1)];
        const bool asksForAShake = hint.find("shake") != std::string::npos;
        EXPECT_EQ(asksForAShake, level != 7) << hint;
        for (const bool accelerometer : { true, false }) {
            GamePlay game;
            if (!accelerometer)
                game.engine().input().setShakeStandIn(standIn);
            game.play(openLevel(level, 25) + "tap \"Hint Button\"\n");
            const std::string shown = game.engine().world().findByName("Clue")->component<Text>()->text;
            EXPECT_EQ(shown, asksForAShake && !accelerometer ? hint + "\n" + standIn : hint) << "level " << level;
        }
    }
}

// A tap cannot ask twice while the box takes every tap, so the second request is a call.
TEST(HintButton, TwoRequestsAtAHundredPointsOpenTwoBoxesAndLeaveFifty)
{
    GamePlay game;
    game.play(openLevel(12, 100) + "tap \"Hint Button\"\n");
    game.engine().world().findByName("Top Bar")->component<clueHandler>()->spawnClue();
    game.play("expect pref points 50\nexpect text PointTxt \"50\"\n");
    EXPECT_EQ(game.countNamed("HintBox"), 2);
    // Each box closes with its own button; the tap lands on the box on top.
    game.play("tap Canvas/HintBox/Panel/Close\nframes 1\n");
    EXPECT_EQ(game.countNamed("HintBox"), 1);
    game.play("tap Canvas/HintBox/Panel/Close\nframes 1\nexpect pref points 50\n");
    EXPECT_EQ(game.countNamed("HintBox"), 0);
}

// The Levels screen carries no hint button, so a top bar with one is made there.
TEST(HintButton, DoesNothingInASceneWhoseNameGivesNoLevel)
{
    for (const char* scene : { "Levels", "Menu", "Next Level" }) {
        GamePlay game;
        game.play("set pref enteredBefore 1\nset pref points 100\n");
        game.engine().scenes().load(scene);
        game.play("frames 1\n");
        GameObject& bar = game.engine().world().create("Hint Bar");
        auto& hint = bar.addComponent<clueHandler>();
        hint.clueBox = ObjectRef(game.engine().world(), game.engine().world().findTemplate("HintBox")->id());
        hint.clues = hintTexts();
        hint.spawnClue();
        game.play("frames 1\nexpect pref points 100\n");
        EXPECT_EQ(game.countNamed("HintBox"), 0) << scene;
    }
}

}
