#include "hosts/desktop/window/unsaved_progress.h"

#include "platform/log/log.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/preference_store.h"
#include "progress/progress.h"

#include <cctype>
#include <cstdint>
#include <cerrno>
#include <cstring>

namespace sidethink::desktop {

namespace {

constexpr std::array<std::string_view, 3> kRewards { progress::kInstagramReward, progress::kFacebookReward, progress::kShareReward };
constexpr std::array<std::int32_t, 3> kRewardPoints { progress::kFollowRewardPoints, progress::kFollowRewardPoints, progress::kShareRewardPoints };

}

std::string reasonForThePlayer(const FileFailure& problem)
{
    if (!problem.lockIsNot.empty())
        return std::string(kLockFileName) + " in its data folder is " + problem.lockIsNot + ", not a file";
    // The system's own words for the errors a player can do something about.
    const struct {
        int error;
        const char* words;
    } known[] = {
        { ENOSPC, "the disk is full" },
        { EDQUOT, "the disk quota is used up" },
        { EROFS, "its data folder is read-only" },
        { EACCES, "the game may not write in its data folder" },
        { EPERM, "the game may not write in its data folder" },
    };
    for (const auto& [error, words] : known)
        if (problem.systemError == error)
            return words;
    if (problem.systemError != 0)
        return "its data folder cannot be used (" + std::string(std::strerror(problem.systemError)) + ")";
    const std::size_t said = problem.message.rfind(": ");
    return "its data folder cannot be used (" + (said == std::string::npos ? problem.message : problem.message.substr(said + 2)) + ")";
}

std::optional<std::string> UnsavedProgress::check(const PreferenceStore& prefs, Log& log)
{
    std::array<bool, 3> taken {};
    // The rewards are read from the store's values after the frame rather than
    // told by the step that pays them: a step broken off is undone, and the
    // notice must not speak of points that were taken back.
    // The points of the reward taken since the last look; one reward a frame at most.
    std::optional<std::int32_t> newlyTaken;
    for (std::size_t i = 0; i < kRewards.size(); ++i) {
        taken[i] = prefs.get(kRewards[i]) == 1;
        if (m_looked && taken[i] && !m_rewardsTaken[i])
            newlyTaken = kRewardPoints[i];
    }
    m_rewardsTaken = taken;
    m_looked = true;

    const std::optional<FileFailure>& problem = m_keptNothing ? m_keptNothing : prefs.saveFailure();
    if (!problem)
        return std::nullopt;
    if (!m_told) {
        m_told = true;
        log.tellPlayer("progress cannot be saved: " + problem->message + "; play goes on, but nothing is kept once the game closes");
        return "Progress cannot be saved: " + reasonForThePlayer(*problem) + ". Nothing is kept once the game closes.";
    }
    if (newlyTaken)
        return "Progress cannot be saved, so these " + std::to_string(*newlyTaken) + " points last only until the game closes.";
    return std::nullopt;
}

}
