#include "screens/level_select.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// The level-select screen of the game's content, opened with this LastLevel.
class LevelSelect {
public:
    explicit LevelSelect(int lastLevel)
    {
        game.play("set pref enteredBefore 1\nset pref LastLevel " + std::to_string(lastLevel) + "\n");
        game.engine().scenes().load("Levels");
        game.play("frames 1\nexpect scene \"Levels\"\n");
    }
    levels& screen() { return *game.engine().world().findByName("Picker")->component<levels>(); }
    GameObject& named(const std::string& name) { return *headlessLookup(name); }
    bool tileShown(int level) { return named("Tile " + std::to_string(level)).activeSelf(); }
    bool marked(int level) { return named("Open " + std::to_string(level)).activeSelf(); }

    GamePlay game;

private:
    GameObject* headlessLookup(const std::string& name)
    {
        for (GameObject* root : game.engine().world().roots())
            if (GameObject* found = find(*root, name))
                return found;
        throw std::runtime_error("no object named " + name);
    }
    static GameObject* find(GameObject& object, const std::string& name)
    {
        if (object.name() == name)
            return &object;
        for (GameObject* child : object.children())
            if (GameObject* found = find(*child, name))
                return found;
        return nullptr;
    }
};

class UnlockedMarks : public ::testing::TestWithParam<int> { };

TEST_P(UnlockedMarks, AreOnForLevelsUpToLastLevel)
{
    LevelSelect select(GetParam());
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(select.marked(level), level <= GetParam()) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(LastLevel, UnlockedMarks, ::testing::Values(1, 12, 29, 30));

struct PagingCase {
    const char* presses; // n for next, b for back, in order
    int page;
    int firstShown; // the page whose five levels are shown
    bool bck;
    bool nxt;
};

class Paging : public ::testing::TestWithParam<PagingCase> { };

TEST_P(Paging, SwitchesFiveLevelsAtATimeAndTheButtonsAtTheEnds)
{
    const PagingCase& paging = GetParam();
    LevelSelect select(30);
    for (const char* press = paging.presses; *press; ++press)
        *press == 'n' ? select.screen().next() : select.screen().back();
    EXPECT_EQ(select.screen().currentPage(), paging.page);
    for (int level = 1; level <= 30; ++level)
        EXPECT_EQ(select.tileShown(level), level >= paging.firstShown && level < paging.firstShown + 5) << "level " << level;
    EXPECT_EQ(select.named("Back").activeSelf(), paging.bck);
    EXPECT_EQ(select.named("Next").activeSelf(), paging.nxt);
}

INSTANTIATE_TEST_SUITE_P(Table, Paging,
    ::testing::Values(PagingCase { "", 1, 1, false, true }, PagingCase { "n", 2, 6, true, true }, PagingCase { "nn", 3, 11, true, true },
        PagingCase { "nnn", 4, 16, true, true }, PagingCase { "nnnn", 5, 21, true, true }, PagingCase { "nnnnn", 6, 26, true, false },
        PagingCase { "nnnnnbbbbb", 1, 1, false, true }, PagingCase { "nnb", 2, 6, true, true }, PagingCase { "nnnnnb", 5, 21, true, true },
        // Past either end nothing switches, but the page still counts.
        PagingCase { "nnnnnn", 7, 26, true, false }, PagingCase { "b", 0, 1, false, true }, PagingCase { "bn", 1, 1, false, true },
        PagingCase { "nnnnnnb", 6, 26, true, false }));

TEST(LevelSelectScreen, GoesToAnyLevelItIsAskedFor)
{
    LevelSelect select(1);
    select.screen().goToLevel(17);
    select.game.play("frames 1\nexpect scene \"Level 17\"\nexpect pref LastLevel 1\n");
}

TEST(LevelSelectScreen, ALockedLevelCannotBeOpenedAndAnUnlockedOneCan)
{
    LevelSelect select(3);
    select.game.play(R"(
        tap "Tile 4"
        frames 1
        expect scene "Levels"
        tap Canvas/Next
        tap "Tile 6"
        frames 1
        expect scene "Levels"
        tap Canvas/Back
        tap "Open 3"
        frames 1
        expect scene "Level 3"
    )");
}

TEST(LevelSelectScreen, OpensOnPageOneAgainAfterLeaving)
{
    LevelSelect select(30);
    select.game.play(R"(
        tap Canvas/Next
        tap Canvas/Next
        tap "Open 12"
        frames 1
        expect scene "Level 12"
        tap "Levels Button"
        frames 1
        expect active "Tile 1" yes
        expect active "Tile 12" no
        expect active Canvas/Back no
        expect active Canvas/Next yes
    )");
    EXPECT_EQ(select.screen().currentPage(), 1);
}

}
