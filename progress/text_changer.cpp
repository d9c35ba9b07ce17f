#include "progress/text_changer.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

#include <array>

namespace sidethink {

namespace {

// One entry per stored level, so a value outside 1..30 loads nothing; 3 goes
// through the sequence instead.
constexpr std::array<std::string_view, 31> kLevelScenes {
    "", "Level 1", "Level 2", "", "Level 4", "Level 5", "Level 6", "Level 7", "Level 8", "Level 9", "Level 10",
    "Level 11", "Level 12", "Level 13", "Level 14", "Level 15", "Level 16", "Level 17", "Level 18", "Level 19", "Level 20",
    "Level 21", "Level 22", "Level 23", "Level 24", "Level 25", "Level 26", "Level 27", "Level 28", "Level 29", "Level 30",
};

}

void textChanger::onSceneStart()
{
    if (GameObject* found = engine().world().findByName("AdManager"))
        if (auto* controller = found->component<AdManager>())
            manager = ComponentRef<AdManager>(*controller);
}

void textChanger::changeScene()
{
    const std::int32_t level = engine().prefs().get(progress::kLastLevel);
    if (level == 3) {
        start(wait());
        return;
    }
    if (level >= 1 && level <= progress::kLevelCount)
        engine().scenes().load(kLevelScenes[static_cast<std::size_t>(level)]);
}

// The sequence belongs to this screen, and loading "Level 3" removes the screen at
// the next frame, which stops the sequence during its wait: the log line and the
// advert never come. Level 3's own top bar shows its interstitial instead.
Sequence textChanger::wait()
{
    engine().scenes().load("Level 3");
    co_await waitSeconds(1.5);
    engine().log().write("deneme");
    if (AdManager* controller = manager.get())
        controller->loadInter1();
}

}
