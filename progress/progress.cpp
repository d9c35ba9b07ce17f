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

void showPoints(Engine& engine)
{
    if (GameObject* display = engine.world().findByName("PointTxt"))
        if (auto* label = display->component<Text>())
            label->text = std::to_string(engine.prefs().get(kPoints));
}

void addPoints(Engine& engine, std::int32_t points)
{
    const std::int64_t sum = std::int64_t(engine.prefs().get(kPoints)) + points;
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    engine.prefs().set(kPoints, static_cast<std::int32_t>(std::min(sum, most)));
}

void completeLevel(Engine& engine, std::int32_t nextLevel)
{
    engine.prefs().set(kLastLevel, nextLevel);
    engine.scenes().load(kNextLevelScene);
}

}
