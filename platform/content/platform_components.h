#pragma once

namespace sidethink {

class ComponentRegistry;

// The engine's own components: UI, sound, animation and 2D physics. They sit in
// layers above the registry, so the registry is told of them from here.
void registerPlatformComponents(ComponentRegistry& registry);

}
