#include "screens/between_levels_heading.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void BetweenLevelsHeading::onSceneStart()
{
    const SceneManager& scenes = engine().scenes();
    if (Text* shown = level.get())
        shown->text = progress::levelOfScene(scenes.previousScene()) ? scenes.previousScene() : std::string();
    if (scenes.handOver() != progress::kSkippedHandOver)
        return;
    if (Text* shown = heading.get())
        shown->text = skipped;
    if (Image* picture = badge.get(); picture && !skippedBadge.empty())
        picture->sprite = skippedBadge;
}

}
