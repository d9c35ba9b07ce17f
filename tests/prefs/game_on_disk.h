#pragma once

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include "support/game_play.h"
#include "support/temp_folder.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sidethink::test {

// The game on a store kept in a folder of its own, as the player's is, opened from
// the preference file a test gives (none for a fresh install). A kill armed here
// comes before the start screen writes anything.
class GameOnDisk {
public:
    explicit GameOnDisk(std::optional<std::string> preferenceFile = std::nullopt, std::optional<std::size_t> killAfterSaves = std::nullopt);

    std::filesystem::path file() const { return m_folder.path() / "preferences.json"; }
    GamePlay& game() { return m_game; }
    // What the store said as it opened.
    const Log& storeLog() const { return m_storeLog; }

private:
    PreferenceStore openStore(const std::optional<std::string>& preferenceFile, std::optional<std::size_t> killAfterSaves);

    TempFolder m_folder;
    Log m_storeLog { LogEcho::Off };
    GamePlay m_game;
};

// What the next launch would find: nothing at all before the first save.
PreferenceValues onDisk(const std::filesystem::path& file);

// The log's lines, one a line, for a failure message.
std::string linesOf(const Log& log);

}
