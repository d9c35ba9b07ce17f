#include "screens/skip_button.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"
#include "screens/short_notice.h"

namespace sidethink {

std::optional<std::int32_t> nextLevelHandlerBottomNav::levelAfterSkipping(std::string_view scene)
{
    const std::optional<std::int32_t> level = progress::levelOfScene(scene);
    if (!level)
        return std::nullopt;
    return *level == progress::kLevelCount ? progress::kFirstLevel : *level + 1;
}

// Too few points: nothing changes, and a notice says so. Otherwise the between-levels screen opens, also
// from a scene the table does not know, with LastLevel left as it was.
// The payment and the level it buys reach the disk in one save: a kill between two
// saves kept the points spent and lost the skip.
void nextLevelHandlerBottomNav::skip()
{
    PreferenceStore& prefs = engine().prefs();
    {
        const PreferenceStore::SaveTogether oneSave(prefs);
        if (!progress::spendPoints(engine(), progress::kSkipCost)) {
            shortNotice::sayTooFewPoints(gameObject(), progress::kSkipCost, "to skip");
            return;
        }
        if (const auto next = levelAfterSkipping(engine().scenes().activeScene()))
            progress::setLastLevel(prefs, *next);
    }
    engine().scenes().load(progress::kNextLevelScene, std::string(progress::kSkippedHandOver));
}

}
