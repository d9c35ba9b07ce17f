#pragma once

namespace sidethink {

class ComponentRegistry;

// Every behaviour of the game, under the names the scenes use.
void registerGameBehaviours(ComponentRegistry& registry);

}
