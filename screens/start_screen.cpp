#include "screens/start_screen.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

namespace {

bool holds(const PreferenceStore& prefs, std::string_view key)
{
    return prefs.values().contains(key);
}

bool namesALevel(std::int32_t level)
{
    return level >= progress::kFirstLevel && level <= progress::kLevelCount;
}

// Only 1 counts as entered: any other value writes the defaults again. But a store
// that lost an unreadable enteredBefore and still holds progress has been played
// on, and the defaults would throw that progress away.
bool launchedBefore(const PreferenceStore& prefs)
{
    if (holds(prefs, progress::kEnteredBefore))
        return prefs.get(progress::kEnteredBefore) == 1;
    return holds(prefs, progress::kLastLevel) || holds(prefs, progress::kHighestLevel) || holds(prefs, progress::kPoints);
}

// A store set aside for an unreadable LastLevel keeps what could be read, and Play
// must still open a level: the highest one reached when that is known, else the first.
void restoreLostProgress(Engine& engine)
{
    PreferenceStore& prefs = engine.prefs();
    const PreferenceStore::SaveTogether oneSave(prefs);
    prefs.set(progress::kEnteredBefore, 1);
    if (holds(prefs, progress::kLastLevel))
        return;
    const std::int32_t highest = prefs.get(progress::kHighestLevel);
    const bool fromHighest = namesALevel(highest);
    const std::int32_t level = fromHighest ? highest : progress::kFirstLevel;
    progress::setLastLevel(prefs, level);
    engine.log().tellPlayer("preferences: the level to play next was lost; Play opens level " + std::to_string(level)
        + (fromHighest ? ", the highest level reached" : ", the first level"));
}

}

void gameInitilizer::onSceneStart()
{
    PreferenceStore& prefs = engine().prefs();
    if (launchedBefore(prefs)) {
        restoreLostProgress(engine());
        return;
    }
    {
        // In the order the defaults are given, and on disk all three or none: a
        // launch killed in between would otherwise start again with no points.
        const PreferenceStore::SaveTogether oneSave(prefs);
        progress::setLastLevel(prefs, progress::kFirstLevel);
        prefs.set(progress::kEnteredBefore, 1);
        prefs.set(progress::kPoints, progress::kStartingPoints);
    }
    // The start screen's points card was filled when it was made, before these
    // defaults: show the first balance at once rather than a 0.
    progress::showPoints(engine(), progress::PointsShown::FirstFill);
}

// A LastLevel that names no level (0 before the defaults were ever written, or a
// number a file was edited to) would leave the player on this screen for good, with
// nothing else here that leads into the game: Play opens the first level instead.
void gameInitilizer::play()
{
    const std::int32_t stored = engine().prefs().get(progress::kLastLevel);
    if (namesALevel(stored)) {
        engine().scenes().load(progress::levelScene(stored));
        return;
    }
    engine().log().write("Play: LastLevel " + std::to_string(stored) + " names no level; opening level " + std::to_string(progress::kFirstLevel));
    engine().scenes().load(progress::levelScene(progress::kFirstLevel));
}

}
