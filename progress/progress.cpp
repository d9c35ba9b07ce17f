#include "progress/progress.h"

#include "platform/loop/engine.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <limits>

namespace sidethink::progress {

std::string levelScene(std::int32_t level)
{
    return "Level " + std::to_string(level);
}

void setLastLevel(PreferenceStore& prefs, std::int32_t level)
{
    const std::int32_t reached = std::max(highestLevelReached(prefs), level);
    prefs.set(kLastLevel, level);
    prefs.set(kHighestLevel, reached);
}

std::int32_t highestLevelReached(const PreferenceStore& prefs)
{
    return std::max(prefs.get(kHighestLevel), prefs.get(kLastLevel));
}

void addPoints(Engine& engine, std::int32_t amount)
{
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t { engine.prefs().get(kPoints) } + amount;
    engine.prefs().set(kPoints, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

void showPoints(Engine& engine)
{
    if (GameObject* display = engine.world().findByName("PointTxt"))
        if (auto* label = display->component<Text>())
            label->text = std::to_string(engine.prefs().get(kPoints));
}

void completeLevel(Engine& engine, std::int32_t nextLevel)
{
    setLastLevel(engine.prefs(), nextLevel);
    engine.scenes().load(kNextLevelScene);
}

}
