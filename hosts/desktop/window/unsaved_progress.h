#pragma once

#include "platform/prefs/file_failure.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sidethink {
class Log;
class PreferenceStore;
}

namespace sidethink::desktop {

// Watches whether the window game's progress reaches the disk. When it does not
// (the data folder cannot be used, or saving fails as the game plays), the player
// is told once, on the terminal and on the screen, with the reason; and on the
// screen again when they earn a follow or share reward, which would otherwise
// seem theirs for good, though it lasts only as long as the run.
class UnsavedProgress {
public:
    // Long enough to read its two or three lines. The notice lets every tap
    // through to the game and stands between the buttons at the screen's foot.
    static constexpr double kNoticeSeconds = 5;

    // `keptNothing`: why the store was opened keeping nothing, when it was.
    explicit UnsavedProgress(std::optional<FileFailure> keptNothing)
        : m_keptNothing(std::move(keptNothing))
    {
    }

    // After each frame: what to show on the screen, when anything. The first time
    // progress is found unsaved, the terminal is told too.
    std::optional<std::string> check(const PreferenceStore& prefs, Log& log);

private:
    std::optional<FileFailure> m_keptNothing;
    bool m_told = false;
    bool m_looked = false;
    // Which of the follow and share rewards were taken at the last look.
    std::array<bool, 3> m_rewardsTaken {};
};

// Why progress cannot be saved, in the player's words, from the cause of what the
// store or the folder's lock said (whose message names paths and the system's
// errors, for the terminal).
std::string reasonForThePlayer(const FileFailure& problem);

}
