/*
 * Finds the one scene object that a script's target text means, or says why there is none. A
 * target with a slash is followed step by step from the roots, while a plain name is searched for
 * in the whole tree and must occur exactly once.
 */
#include "hosts/headless/target_lookup.h"

#include "platform/scene/world.h"

namespace sidethink::headless {

namespace {

void collectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& found)
{
    if (object.name() == name)
        found.push_back(&object);
    for (GameObject* child : object.children())
        collectNamed(*child, name, found);
}

// The first of several siblings with the same name wins; the path search does not come back to try
// the others.
GameObject* childNamed(const std::vector<GameObject*>& candidates, std::string_view name)
{
    for (GameObject* candidate : candidates)
        if (candidate->name() == name)
            return candidate;
    return nullptr;
}

}

TargetLookup lookUpTarget(const World& world, std::string_view target)
{
    if (target.find('/') != std::string_view::npos) {
        const std::vector<GameObject*>* level = &world.roots();
        GameObject* current = nullptr;
        std::size_t start = 0;
        // For "A/B", `start` goes 0, 2, 4 and the loop ends past size 3. A trailing slash leaves
        // one empty part to match.
        while (start <= target.size()) {
            const std::size_t end = std::min(target.find('/', start), target.size());
            const std::string_view part = target.substr(start, end - start);
            current = childNamed(*level, part);
            if (!current)
                return { nullptr, "no object \"" + std::string(target) + "\" (nothing named \"" + std::string(part) + "\" at that step)" };
            level = &current->children();
            start = end + 1;
        }
        return { current, {} };
    }
    std::vector<GameObject*> found;
    for (GameObject* root : world.roots())
        collectNamed(*root, target, found);
    if (found.empty())
        return { nullptr, "no object named \"" + std::string(target) + "\"" };
    if (found.size() > 1)
        return { nullptr, std::to_string(found.size()) + " objects are named \"" + std::string(target) + "\"; name it by its path" };
    return { found.front(), {} };
}

}
