#pragma once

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

}
