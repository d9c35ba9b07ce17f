#pragma once

namespace sidethink {

class ComponentRegistry;
struct Settings;

// Every behaviour of the game, each under the name it gives itself, which the
// scenes use. The settings give the advertising controller its ad units; they
// must outlive the registry.
void registerGameBehaviours(ComponentRegistry& registry, const Settings& settings);

}
