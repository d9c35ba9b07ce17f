#include "prefs/game_on_disk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A preference file with values that cannot be read is set aside and the readable
// values are kept. What is kept must still lead into the game: the start screen has
// no other way in than Play, and Play must open a level.
namespace sidethink {
namespace {

using test::GameOnDisk;

struct DamagedFile {
    const char* name;
    std::string values; // the inside of the file's "values" object
    int playOpens;      // the level Play opens afterwards
    int points;         // the balance kept
    const char* told;   // what the player is told of the level, or "" when nothing is lost
};

void PrintTo(const DamagedFile& damaged, std::ostream* out)
{
    *out << damaged.name;
}

class DamagedStore : public testing::TestWithParam<DamagedFile> { };

TEST_P(DamagedStore, KeepsWhatCouldBeReadAndPlayOpensALevel)
{
    const DamagedFile& damaged = GetParam();
    GameOnDisk run(R"({"format": 1, "values": {)" + damaged.values + "}}");
    ASSERT_EQ(run.storeLog().lineCount(), 1u) << "the store sets the file aside in one line";
    const std::string before = test::linesOf(run.game().log());

    run.game().play("expect scene \"Menu\"\nexpect pref enteredBefore 1\nexpect pref points " + std::to_string(damaged.points)
        + "\nexpect pref LastLevel " + std::to_string(damaged.playOpens) + "\ntap Canvas/Play\nframes 1\nexpect scene \"Level "
        + std::to_string(damaged.playOpens) + "\"\n");

    const std::string lines = test::linesOf(run.game().log());
    if (*damaged.told)
        EXPECT_NE(lines.find(damaged.told), std::string::npos) << lines;
    else
        EXPECT_EQ(lines.find("was lost"), std::string::npos) << lines;
    // The restored level is saved, so the next launch needs no mending.
    EXPECT_EQ(test::onDisk(run.file()).at("LastLevel"), damaged.playOpens);
    EXPECT_EQ(test::onDisk(run.file()).at("enteredBefore"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore,
    testing::Values(
        DamagedFile { "LastLevelText", R"("enteredBefore": 1, "LastLevel": "abc", "HighestLevel": 12, "points": 140)", 12, 140,
            "Play opens level 12, the highest level reached" },
        DamagedFile { "LastLevelFraction", R"("enteredBefore": 1, "LastLevel": 2.5, "HighestLevel": 12, "points": 140)", 12, 140,
            "Play opens level 12, the highest level reached" },
        DamagedFile { "LastLevelHuge", R"("enteredBefore": 1, "LastLevel": 99999999999, "points": 140)", 1, 140, "Play opens level 1, the first level" },
        DamagedFile { "LastLevelNull", R"("enteredBefore": 1, "LastLevel": null, "points": 140)", 1, 140, "Play opens level 1, the first level" },
        // A highest level that names no level is no guide.
        DamagedFile { "LastLevelLostHighestOdd", R"("enteredBefore": 1, "LastLevel": "7", "HighestLevel": 40, "points": 3)", 1, 3,
            "Play opens level 1, the first level" },
        // A store that holds progress has been launched before: the first-launch
        // defaults would reset the level to 1 and the points to 75.
        DamagedFile { "EnteredBeforeText", R"("enteredBefore": "1", "LastLevel": 9, "HighestLevel": 9, "points": 140)", 9, 140, "" },
        DamagedFile { "EnteredBeforeWithPointsOnly", R"("enteredBefore": [1], "points": 140)", 1, 140, "Play opens level 1, the first level" },
        DamagedFile { "BothLost", R"("enteredBefore": "1", "LastLevel": "x", "HighestLevel": 12, "points": 30)", 12, 30,
            "Play opens level 12, the highest level reached" }),
    [](const testing::TestParamInfo<DamagedFile>& damaged) { return std::string(damaged.param.name); });

// With nothing of the player's progress readable, the store is a fresh install.
TEST(DamagedStore, WithNoProgressLeftStartsAsAFreshInstall)
{
    GameOnDisk run(R"({"format": 1, "values": {"enteredBefore": "1", "insta": 1}})");
    run.game().play("expect pref enteredBefore 1\nexpect pref LastLevel 1\nexpect pref points 75\nexpect pref insta 1\n");
}

}
}
