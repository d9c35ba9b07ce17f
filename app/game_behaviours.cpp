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
#include "levels/level_overlap_check.h"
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
#include "levels/shared/wrong_answer.h"
#include "levels/wrong_answer_check.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/contrast_check.h"
#include "platform/content/content_loader.h"
#include "platform/content/platform_components.h"
#include "progress/progress.h"
#include "screens/between_levels_button.h"
#include "screens/between_levels_caption.h"
#include "screens/between_levels_heading.h"
#include "screens/celebration.h"
#include "screens/centred_row.h"
#include "screens/hint_button.h"
#include "screens/level_layout_check.h"
#include "screens/level_select.h"
#include "screens/motion_switch.h"
#include "screens/music_switch_look.h"
#include "screens/settings_screen.h"
#include "screens/sharing.h"
#include "screens/short_notice.h"
#include "screens/skip_button.h"
#include "screens/start_screen.h"
#include "screens/top_bar.h"
#include "screens/way_back_to_level.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sidethink {

void registerGameBehaviours(ComponentRegistry& registry, const Settings& settings)
{
    // Progress and navigation.
    registry.add<gameInitilizer>();
    registry.add<textChanger>();
    registry.add<textchangeReal>();
    registry.add<BetweenLevelsHeading>();
    registry.add<levels>();
    registry.add<inGameCurrencyDisplayHandler>();
    registry.add<nextLevelHandlerBottomNav>();
    registry.add<clueHandler>();
    registry.add<destroyClue>();
    registry.add<shortNotice>();
    registry.add<Celebration>();
    registry.add<CentredRow>();
    registry.add<WayBackToLevel>();

    // Adverts.
    registry.add<AdManager>([&settings] { return std::make_unique<AdManager>(settings.adUnits); });
    registry.add<rewardadboxHandler>();

    // Settings: the music switch and the follow and share rewards.
    registry.add<settingsHandler>();
    registry.add<MotionSwitch>();
    registry.add<MusicSwitchLook>();
    registry.add<sharing>([&settings] {
        return std::make_unique<sharing>(sharing::Links { settings.instagramLink, settings.facebookLink, settings.shareText() });
    });

    // Tap levels.
    registry.add<level_1_Tick>();
    registry.add<level10>();
    registry.add<level11>();
    registry.add<level14>();
    registry.add<level22>();
    registry.add<level23>();
    registry.add<level29>();
    registry.add<level12>();
    registry.add<destroyapple>();
    registry.add<level13>();
    registry.add<level24>();
    registry.add<level_2>();
    registry.add<level25>();
    registry.add<ü>();
    registry.add<ipadHandler>();
    // The wrong pictures of the tap levels, which shake when tapped.
    registry.add<WrongAnswer>();
    registry.add<IntendedOverlap>();
    registry.add<FollowerTarget>();

    // Answer, order and line levels.
    registry.add<level4>();
    registry.add<counter_level5>();
    registry.add<level6>();
    registry.add<level15>();
    registry.add<level16>();
    registry.add<level17>();
    registry.add<level21>();
    registry.add<level30>();

    // Drag levels: the followers, the drop targets, the clouds and the keep-in-place helper.
    registry.add<drag_drop_level2>();
    registry.add<drag_level3>();
    registry.add<dragforlevel5>();
    registry.add<drag_level7>();
    registry.add<drag_level17>();
    registry.add<drag_level25>();
    registry.add<drop_level9>();
    registry.add<drop_level19>();
    registry.add<drop_level20>();
    registry.add<drop_level25>();
    registry.add<drop_level26>();
    registry.add<correctChecker_level2>();
    registry.add<drag_drop_level3>();
    registry.add<DontMoveWithParent>();

    // Level 8's drag-and-drop cells.
    registry.add<DragAndDropCell_level8>();
    registry.add<DragAndDropItem_level8>();
    registry.add<DummyControlUnit_level8>();
    registry.add<drop_level8>();
    registry.add<drag_level8>();

    // Touch-follow levels.
    registry.add<drag_level5>();
    registry.add<drag_level9>();
    registry.add<drag_level19>();
    registry.add<drag_level20>();
    registry.add<drag_level26>();

    // Shake levels.
    registry.add<shakeDetection_level27>();
    registry.add<shakeDetection_level28>();
}

void registerGame(ContentLoader& loader, const Settings& settings)
{
    loader.registerClasses([&settings](ComponentRegistry& registry) {
        registerPlatformComponents(registry);
        registerGameBehaviours(registry, settings);
    });
    loader.addCheck(levelScenesCheck(checkLevelLayout));
    loader.addCheck(levelOverlapCheck());
    loader.addCheck(levelScenesCheck(checkWrongAnswers));
    loader.addCheck(textContrastCheck());
}

ContentCheck levelScenesCheck(std::function<void(const BuiltScene& scene, ContentErrors& errors)> eachLevel)
{
    std::vector<std::string> levels;
    for (std::int32_t level = 1; level <= progress::kLevelCount; ++level)
        levels.push_back(progress::levelScene(level));
    return { std::move(levels), std::move(eachLevel), {} };
}

}
