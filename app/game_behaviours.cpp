#include "app/game_behaviours.h"

#include "ads/ad_manager.h"
#include "ads/reward_offer_box.h"
#include "levels/idle_behaviours.h"
#include "levels/tap/level_1.h"
#include "levels/tap/level_10.h"
#include "levels/tap/level_11.h"
#include "levels/tap/level_14.h"
#include "levels/tap/level_22.h"
#include "levels/tap/level_23.h"
#include "levels/tap/level_29.h"
#include "platform/behaviour/component_registry.h"
#include "screens/between_levels_button.h"
#include "screens/between_levels_caption.h"
#include "screens/hint_button.h"
#include "screens/level_select.h"
#include "screens/skip_button.h"
#include "screens/start_screen.h"
#include "screens/top_bar.h"

namespace sidethink {

void registerGameBehaviours(ComponentRegistry& registry, const Settings& settings)
{
    // Progress and navigation.
    registry.add<gameInitilizer>("gameInitilizer");
    registry.add<textChanger>("textChanger");
    registry.add<textchangeReal>("textchangeReal");
    registry.add<levels>("levels");
    registry.add<inGameCurrencyDisplayHandler>("inGameCurrencyDisplayHandler");
    registry.add<nextLevelHandlerBottomNav>("nextLevelHandlerBottomNav");
    registry.add<clueHandler>("clueHandler");
    registry.add<destroyClue>("destroyClue");

    // Adverts.
    registry.add<AdManager>("AdManager", [&settings] { return std::make_unique<AdManager>(settings.adUnits); });
    registry.add<rewardadboxHandler>("rewardadboxHandler");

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
