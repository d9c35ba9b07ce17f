#include "app/game_behaviours.h"

#include "ads/ad_manager.h"
#include "ads/rewardadbox_handler.h"
#include "levels/answer/level_04.h"
#include "levels/answer/level_05.h"
#include "levels/answer/level_06.h"
#include "levels/answer/level_15.h"
#include "levels/answer/level_16.h"
#include "levels/answer/level_17.h"
#include "levels/answer/level_21.h"
#include "levels/answer/level_27.h"
#include "levels/answer/level_28.h"
#include "levels/answer/level_30.h"
#include "levels/drag/touch_follow_levels.h"
#include "levels/tap/idle_behaviours.h"
#include "levels/tap/level_12.h"
#include "levels/tap/level_13.h"
#include "levels/tap/level_24.h"
#include "levels/tap/tap_levels.h"
#include "platform/behaviour/component_registry.h"
#include "progress/clue_handler.h"
#include "progress/game_initilizer.h"
#include "progress/in_game_currency_display_handler.h"
#include "progress/level_select.h"
#include "progress/next_level_handler_bottom_nav.h"
#include "progress/text_changer.h"
#include "progress/textchange_real.h"

namespace sidethink {

void registerGameBehaviours(ComponentRegistry& registry)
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
    registry.add<AdManager>("AdManager");
    registry.add<rewardadboxHandler>("rewardadboxHandler");

    // Tap levels.
    registry.add<level_1_Tick>("level_1_Tick");
    registry.add<level10>("level10");
    registry.add<level11>("level11");
    registry.add<level14>("level14");
    registry.add<level22>("level22");
    registry.add<level23>("level23");
    registry.add<level29>("level29");
    registry.add<level12>("level12");
    registry.add<destroyapple>("destroyapple");
    registry.add<level13>("level13");
    registry.add<level24>("level24");
    registry.add<level_2>("level_2");
    registry.add<level25>("level25");
    registry.add<ü>("ü");
    registry.add<ipadHandler>("ipadHandler");

    // Answer, order and line levels.
    registry.add<level4>("level4");
    registry.add<counter_level5>("counter_level5");
    registry.add<level6>("level6");
    registry.add<level15>("level15");
    registry.add<level16>("level16");
    registry.add<level17>("level17");
    registry.add<level21>("level21");
    registry.add<level30>("level30");

    // Touch-follow levels.
    registry.add<drag_level5>("drag_level5");
    registry.add<drag_level9>("drag_level9");
    registry.add<drag_level19>("drag_level19");
    registry.add<drag_level20>("drag_level20");
    registry.add<drag_level26>("drag_level26");

    // Shake levels.
    registry.add<shakeDetection_level27>("shakeDetection_level27");
    registry.add<shakeDetection_level28>("shakeDetection_level28");
}

}
