#include "screens/start_screen.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void gameInitilizer::onSceneStart()
{
    PreferenceStore& prefs = engine().prefs();
    // Only 1 counts as entered: any other value writes the defaults again.
    if (prefs.get(progress::kEnteredBefore) == 1)
        return;
    progress::setLastLevel(prefs, progress::kFirstLevel);
    prefs.set(progress::kEnteredBefore, 1);
    prefs.set(progress::kPoints, progress::kStartingPoints);
    // The start screen's points card was filled when it was made, before these
    // defaults: show the first balance at once rather than a 0.
    progress::showPoints(engine(), progress::PointsShown::FirstFill);
}

// No test on the stored value: a LastLevel that names no scene (0 before the
// defaults were ever written) is refused by the scene manager, and the menu stays.
void gameInitilizer::play()
{
    engine().scenes().load(progress::levelScene(engine().prefs().get(progress::kLastLevel)));
}

}
