#include "progress/progress.h"

#include "platform/loop/engine.h"

namespace sidethink::progress {

std::string levelScene(std::int32_t level)
{
    return "Level " + std::to_string(level);
}

void completeLevel(Engine& engine, std::int32_t nextLevel)
{
    engine.prefs().set(kLastLevel, nextLevel);
    engine.scenes().load(kNextLevelScene);
}

}
