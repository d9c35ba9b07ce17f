#include "app/game_behaviours.h"

#include "ads/ad_manager.h"
#include "ads/reward_offer_box.h"
#include "levels/answer/digit_keypad.h"
#include "levels/answer/level_16.h"
#include "levels/answer/level_17.h"
#include "levels/answer/level_21.h"
#include "levels/answer/level_27.h"
#include "levels/answer/level_28.h"
#include "levels/answer/level_30.h"
#include "levels/answer/level_4.h"
#include "levels/answer/level_5.h"
#include "levels/answer/level_6.h"
#include "levels/cells/level_8_cell.h"
#include "levels/cells/level_8_item.h"
#include "levels/cells/level_8.h"
#include "levels/drag/dont_move_with_parent.h"
#include "levels/drag/drag_follower.h"
#include "levels/drag/level_19.h"
#include "levels/drag/level_2.h"
#include "levels/drag/level_20.h"
#include "levels/drag/level_25.h"
#include "levels/drag/level_26.h"
#include "levels/drag/level_3.h"
#include "levels/drag/level_7.h"
#include "levels/drag/level_9.h"
#include "levels/idle_behaviours.h"
#include "levels/layout_marks.h"
#include "levels/tap/level_1.h"
#include "levels/tap/level_10.h"
#include "levels/tap/level_11.h"
#include "levels/tap/level_12.h"
#include "levels/tap/level_13.h"
#include "levels/tap/level_14.h"
#include "levels/tap/level_22.h"
#include "levels/tap/level_23.h"
#include "levels/tap/level_24.h"
#include "levels/tap/level_29.h"
#include "levels/wrong_answer.h"
#include "platform/behaviour/component_registry.h"
#include "screens/between_levels_button.h"
#include "screens/between_levels_caption.h"
#include "screens/between_levels_heading.h"
#include "screens/celebration.h"
#include "screens/centred_row.h"
#include "screens/hint_button.h"
#include "screens/level_select.h"
#include "screens/music_switch_look.h"
#include "screens/settings_screen.h"
#include "screens/sharing.h"
#include "screens/short_notice.h"
#include "screens/skip_button.h"
#include "screens/start_screen.h"
#include "screens/top_bar.h"
#include "screens/way_back_to_level.h"

namespace sidethink {

void registerGameBehaviours(ComponentRegistry& registry, const Settings& settings)
{
    // Progress and navigation.
    registry.add<gameInitilizer>("gameInitilizer");
    registry.add<textChanger>("textChanger");
    registry.add<textchangeReal>("textchangeReal");
    registry.add<BetweenLevelsHeading>("BetweenLevelsHeading");
    registry.add<levels>("levels");
    registry.add<inGameCurrencyDisplayHandler>("inGameCurrencyDisplayHandler");
    registry.add<nextLevelHandlerBottomNav>("nextLevelHandlerBottomNav");
    registry.add<clueHandler>("clueHandler");
    registry.add<destroyClue>("destroyClue");
    registry.add<shortNotice>("shortNotice");
    registry.add<Celebration>("Celebration");
    registry.add<CentredRow>("CentredRow");
    registry.add<WayBackToLevel>("WayBackToLevel");

    // Adverts.
    registry.add<AdManager>("AdManager", [&settings] { return std::make_unique<AdManager>(settings.adUnits); });
    registry.add<rewardadboxHandler>("rewardadboxHandler");

    // Settings: the music switch and the follow and share rewards.
    registry.add<settingsHandler>("settingsHandler");
    registry.add<MusicSwitchLook>("MusicSwitchLook");
    registry.add<sharing>("sharing", [&settings] {
        return std::make_unique<sharing>(sharing::Links { settings.instagramLink, settings.facebookLink, settings.shareText() });
    });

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
    // The wrong pictures of the tap levels, which shake when tapped.
    registry.add<WrongAnswer>("WrongAnswer");
    registry.add<IntendedOverlap>("IntendedOverlap");
    registry.add<FollowerTarget>("FollowerTarget");

    // Answer, order and line levels.
    registry.add<level4>("level4");
    registry.add<counter_level5>("counter_level5");
    registry.add<level6>("level6");
    registry.add<level15>("level15");
    registry.add<level16>("level16");
    registry.add<level17>("level17");
    registry.add<level21>("level21");
    registry.add<level30>("level30");

    // Drag levels: the followers, the drop targets, the clouds and the keep-in-place helper.
    registry.add<drag_drop_level2>("drag_drop_level2");
    registry.add<drag_level3>("drag_level3");
    registry.add<dragforlevel5>("dragforlevel5");
    registry.add<drag_level7>("drag_level7");
    registry.add<drag_level17>("drag_level17");
    registry.add<drag_level25>("drag_level25");
    registry.add<drop_level9>("drop_level9");
    registry.add<drop_level19>("drop_level19");
    registry.add<drop_level20>("drop_level20");
    registry.add<drop_level25>("drop_level25");
    registry.add<drop_level26>("drop_level26");
    registry.add<correctChecker_level2>("correctChecker_level2");
    registry.add<drag_drop_level3>("drag_drop_level3");
    registry.add<DontMoveWithParent>("DontMoveWithParent");

    // Level 8's drag-and-drop cells.
    registry.add<DragAndDropCell_level8>("DragAndDropCell_level8");
    registry.add<DragAndDropItem_level8>("DragAndDropItem_level8");
    registry.add<DummyControlUnit_level8>("DummyControlUnit_level8");
    registry.add<drop_level8>("drop_level8");
    registry.add<drag_level8>("drag_level8");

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
