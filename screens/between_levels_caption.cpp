#include "screens/between_levels_caption.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

#include <algorithm>
#include <memory>

namespace sidethink {

namespace {

// The captions shown lately, newest last, on an object kept across scene loads, so
// the memory lasts the run and goes with it.
class RecentCaptions final : public Component {
public:
    std::string_view typeName() const override { return "RecentCaptions"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<RecentCaptions>(*this); }

    std::vector<std::string> shown;
};

}

std::vector<std::string>& textchangeReal::recentCaptions()
{
    World& world = engine().world();
    if (GameObject* kept = world.findByName(kMemoryObject))
        if (auto* memory = kept->component<RecentCaptions>())
            return memory->shown;
    GameObject& made = world.create(std::string(kMemoryObject));
    made.keepAcrossSceneLoads();
    return made.addComponent<RecentCaptions>().shown;
}

void textchangeReal::onSceneStart()
{
    Text* label = text.get();
    if (texts.empty() || !label)
        return; // the content check makes sure neither happens in the game's scenes
    if (!skipped.empty() && engine().scenes().handOver() == progress::kSkippedHandOver) {
        label->text = skipped;
        return;
    }
    std::vector<std::string>& recent = recentCaptions();
    std::vector<const std::string*> fresh;
    for (const std::string& caption : texts)
        if (std::find(recent.begin(), recent.end(), caption) == recent.end())
            fresh.push_back(&caption);
    if (fresh.empty()) // a list no longer than the memory: any caption will do
        for (const std::string& caption : texts)
            fresh.push_back(&caption);
    const std::string& chosen = *fresh[static_cast<std::size_t>(engine().random().below(static_cast<std::int32_t>(fresh.size())))];
    label->text = chosen;
    recent.push_back(chosen);
    const std::size_t keep = std::min(kRecentLeftOut, texts.size() - 1);
    if (recent.size() > keep)
        recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(keep));
}

}
