#include "progress/progress.h"

#include "platform/loop/engine.h"
#include "platform/ui/text.h"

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

void completeLevel(Engine& engine, std::int32_t nextLevel)
{
    engine.prefs().set(kLastLevel, nextLevel);
    engine.scenes().load(kNextLevelScene);
}

}
