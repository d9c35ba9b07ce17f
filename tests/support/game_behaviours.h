#pragma once

#include "platform/content/content_check.h"

#include <filesystem>
#include <vector>

namespace sidethink {
class ComponentRegistry;
}

namespace sidethink::test {

// The game's behaviours with the settings it ships with, for the small test games
// that place our own levels and screens.
void addGameBehaviours(ComponentRegistry& registry);

// The engine's components and the game's behaviours, as the game itself loads its
// content with them.
const ComponentRegistry& gameRegistry();

// Every fault a check of everything in `folder` finds, as the game's own checks
// of everything find them: with the engine's components and the game's
// behaviours, and of the game's checks only `checks`.
ContentErrors checkedWith(const std::filesystem::path& folder, const std::vector<ContentCheck>& checks);

}
