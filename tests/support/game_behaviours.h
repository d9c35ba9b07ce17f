#pragma once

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

}
