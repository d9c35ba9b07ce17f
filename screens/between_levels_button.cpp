#include "screens/between_levels_button.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

void textChanger::onSceneStart()
{
    if (AdManager* controller = AdManager::find(engine().world()))
        m_manager = ComponentRef<AdManager>(*controller);
}

void textChanger::changeScene()
{
    // Only the stored levels 1..30 open a scene; anything else leaves the screen as it is.
    const std::int32_t level = engine().prefs().get(progress::kLastLevel);
    if (level == 3)
        start(wait());
    else if (level >= 1 && level <= progress::kLevelCount)
        engine().scenes().load(progress::levelScene(level));
}

// The sequence belongs to this screen, and loading "Level 3" removes the screen at
// the next frame, which stops the sequence during its wait: the log line and the
// advert never come. Level 3's own top bar shows its interstitial instead.
Sequence textChanger::wait()
{
    engine().scenes().load(progress::levelScene(3));
    co_await waitSeconds(1.5);
    engine().log().write("deneme");
    if (AdManager* controller = m_manager.get())
        controller->loadInter1();
}

}
