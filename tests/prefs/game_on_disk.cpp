/*
 * Writes the given preference file into a temporary folder, opens the store there and hands it to
 * the game, with helpers that read the saved values and the log back for checks.
 */
#include "prefs/game_on_disk.h"

#include "prefs/store_on_disk.h"

#include <gtest/gtest.h>

namespace sidethink::test {

GameOnDisk::GameOnDisk(std::optional<std::string> preferenceFile, std::optional<std::size_t> killAfterSaves)
    : m_game(openStore(preferenceFile, killAfterSaves))
{
}

// Runs while m_game is being initialised, so it can use m_folder and m_storeLog only because the
// class declares both before m_game.
PreferenceStore GameOnDisk::openStore(const std::optional<std::string>& preferenceFile, std::optional<std::size_t> killAfterSaves)
{
    if (preferenceFile)
        m_folder.write("preferences.json", *preferenceFile);
    OpenedStore opened = PreferenceStore::open(m_folder.path(), m_storeLog);
    EXPECT_EQ(opened.outcome, OpenedStore::Outcome::Saved) << opened.problem.message;
    if (killAfterSaves)
        opened.store.simulateKillAfter(*killAfterSaves);
    return std::move(opened.store);
}

PreferenceValues onDisk(const std::filesystem::path& file)
{
    return std::filesystem::exists(file) ? valuesOnDisk(file) : PreferenceValues {};
}

std::string linesOf(const Log& log)
{
    std::string lines;
    for (std::size_t number = 0; number < log.lineCount(); ++number)
        if (const std::string* line = log.line(number))
            lines += *line + "\n";
    return lines;
}

}
