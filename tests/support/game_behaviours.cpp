#include "support/game_behaviours.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/platform_components.h"

namespace sidethink::test {

void addGameBehaviours(ComponentRegistry& registry)
{
    registerGameBehaviours(registry, defaultSettings());
}

const ComponentRegistry& gameRegistry()
{
    static const ComponentRegistry registry = [] {
        ComponentRegistry made;
        registerPlatformComponents(made);
        addGameBehaviours(made);
        return made;
    }();
    return registry;
}

}
