#include "support/game_behaviours.h"

#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_loader.h"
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

ContentErrors checkedWith(const std::filesystem::path& folder, const std::vector<ContentCheck>& checks)
{
    ContentLoader loader(folder);
    loader.registerClasses([](ComponentRegistry& registry) {
        registerPlatformComponents(registry);
        addGameBehaviours(registry);
    });
    for (const ContentCheck& check : checks)
        loader.addCheck(check);
    return loader.checkEverything().errors;
}

}
