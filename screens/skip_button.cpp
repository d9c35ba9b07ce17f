#include "screens/skip_button.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

std::optional<std::int32_t> nextLevelHandlerBottomNav::levelAfterSkipping(std::string_view scene)
{
    for (std::int32_t level = 1; level <= progress::kLevelCount; ++level)
        if (scene == progress::levelScene(level))
            return level == progress::kLevelCount ? progress::kFirstLevel : level + 1;
    return std::nullopt;
}

// Too few points: nothing at all. Otherwise the between-levels screen opens, also
// from a scene the table does not know, with LastLevel left as it was.
void nextLevelHandlerBottomNav::skip()
{
    PreferenceStore& prefs = engine().prefs();
    if (prefs.get(progress::kPoints) < kSkipCost)
        return;
    prefs.set(progress::kPoints, prefs.get(progress::kPoints) - kSkipCost);
    if (const auto next = levelAfterSkipping(engine().scenes().activeScene()))
        prefs.set(progress::kLastLevel, *next);
    engine().scenes().load(progress::kNextLevelScene);
}

}
