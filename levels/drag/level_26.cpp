#include "levels/drag/level_26.h"

#include "levels/shared/wrong_answer.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

#include <charconv>
#include <string>
#include <string_view>

namespace sidethink {

namespace {

// Each cloud's zone is a side of a vertical line, the line itself included.
constexpr float kCloud1FromX = 220.0f;
constexpr float kCloud2UpToX = 220.0f;
constexpr float kCloud3FromX = 840.0f;
constexpr double kSolvedPictureSeconds = 2.0;

// The shortest text that reads back as the same float ("0", "-5", "1.5").
std::string shortestText(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

}

void drag_drop_level2::onCreated()
{
    DragFollower::onCreated();
    engine().log().write(gameObject().name() + "-" + shortestText(gameObject().worldPosition().z));
}

namespace {

// Where a cloud serves, and the key that remembers it has been there.
struct CloudZone {
    std::string_view flag; // empty for an object that is no cloud
    bool reached = false;
};

CloudZone zoneOf(const GameObject& cloud)
{
    const std::string& name = cloud.name();
    const float x = cloud.worldPosition().x;
    if (name == "Cloud 1")
        return { progress::kCloud1, x >= kCloud1FromX };
    if (name == "Cloud 2")
        return { progress::kCloud2, x <= kCloud2UpToX };
    if (name == "Cloud 3")
        return { progress::kCloud3, x >= kCloud3FromX };
    return {};
}

}

// The flag is never written back to 0 here: a cloud dragged out of its zone again
// has still been there.
void drag_drop_level2::onFrame()
{
    const CloudZone zone = zoneOf(gameObject());
    if (!zone.flag.empty() && zone.reached)
        engine().prefs().set(zone.flag, 1);
}

void drag_drop_level2::onDragEnd(const PointerEvent& event)
{
    DragFollower::onDragEnd(event);
    const CloudZone zone = zoneOf(gameObject());
    if (!zone.flag.empty() && !zone.reached && engine().prefs().get(zone.flag) != 1)
        sayNo(engine(), gameObject());
}

void correctChecker_level2::onFrame()
{
    PreferenceStore& prefs = engine().prefs();
    if (prefs.get(progress::kCloud1) != 1 || prefs.get(progress::kCloud2) != 1 || prefs.get(progress::kCloud3) != 1)
        return;
    prefs.set(progress::kCloud1, 0);
    prefs.set(progress::kCloud2, 0);
    prefs.set(progress::kCloud3, 0);
    setActive(before, false);
    setActive(after, true);
    start(correct());
}

Sequence correctChecker_level2::correct()
{
    co_await waitSeconds(kSolvedPictureSeconds);
    progress::completeLevel(engine(), 27);
}

}
