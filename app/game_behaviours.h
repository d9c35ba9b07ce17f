#pragma once

#include "platform/content/content_check.h"

#include <functional>

namespace sidethink {

class ComponentRegistry;
class ContentLoader;
struct Settings;

// Every behaviour of the game, each under the name it gives itself, which the
// scenes use. The settings give the advertising controller its ad units; they
// must outlive the registry.
void registerGameBehaviours(ComponentRegistry& registry, const Settings& settings);

// What the game's content is read with on every host: the engine's components, the
// game's behaviours and the game's own checks of its levels (their layout, what
// lies on what, their wrong-answer marks). The settings must outlive the loader.
void registerGame(ContentLoader& loader, const Settings& settings);

// A check of the level scenes, "Level 1" to "Level 30", each level's faults said
// in the order of their numbers.
ContentCheck levelScenesCheck(std::function<void(const BuiltScene& scene, ContentErrors& errors)> eachLevel);

}
