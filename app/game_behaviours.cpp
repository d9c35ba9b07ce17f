#include "app/game_behaviours.h"

#include "ads/ad_manager.h"
#include "levels/tap/idle_behaviours.h"
#include "levels/tap/tap_levels.h"
#include "platform/behaviour/component_registry.h"
#include "progress/game_initilizer.h"
#include "progress/text_changer.h"
#include "progress/textchange_real.h"

namespace sidethink {

void registerGameBehaviours(ComponentRegistry& registry)
{
    // Progress and navigation.
    registry.add<gameInitilizer>("gameInitilizer");
    registry.add<textChanger>("textChanger");
    registry.add<textchangeReal>("textchangeReal");

    // Adverts.
    registry.add<AdManager>("AdManager");

    // Tap levels.
    registry.add<level_1_Tick>("level_1_Tick");
    registry.add<level10>("level10");
    registry.add<level11>("level11");
    registry.add<level14>("level14");
    registry.add<level22>("level22");
    registry.add<level23>("level23");
    registry.add<level29>("level29");
    registry.add<level_2>("level_2");
    registry.add<level25>("level25");
    registry.add<ü>("ü");
    registry.add<ipadHandler>("ipadHandler");
}

}
