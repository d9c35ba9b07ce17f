#include "support/game_play.h"

#include "platform/scene/world.h"
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// Level 1 at 100 points: enough for a hint and a skip, and the ant, its answer, lies
// under the middle of the screen where the boxes open.
const std::string kInLevel1 = openLevel(1, 100);

struct BoxCase {
    const char* opener; // the button that opens the box
    const char* box;
    const char* close;  // the box's own close button
    int pointsWhileOpen;
};

struct TapThroughCase {
    BoxCase box;
    const char* target; // what lies beneath, outside or inside the box's frame
};

class OpenBox : public ::testing::TestWithParam<TapThroughCase> { };

// An open box dims the screen and takes every tap until its own button closes it: a
// tap on the dimmed part does nothing, neither to what lies beneath nor to the box.
TEST_P(OpenBox, TakesEveryTapUntilItIsClosed)
{
    const TapThroughCase& tap = GetParam();
    const std::string points = std::to_string(tap.box.pointsWhileOpen);
    GamePlay game;
    game.play(kInLevel1 + "tap \"" + tap.box.opener + "\"\n");
    game.play("tap \"" + std::string(tap.target) + "\"\nframes 2\nexpect scene \"Level 1\"\nexpect pref LastLevel 1\nexpect pref points " + points
        + "\nexpect active Canvas/Picture/Tick no\n");
    EXPECT_EQ(game.countNamed("HintBox") + game.countNamed("RewardOfferBox"), 1) << tap.target;
    EXPECT_EQ(game.countNamed(tap.box.box), 1) << tap.target;

    // Closed, the box lets the same tap through again.
    game.play("tap \"Canvas/" + std::string(tap.box.box) + "/Panel/" + tap.box.close + "\"\nframes 1\ntap \"Skip Button\"\nexpect pref LastLevel 2\n");
}

constexpr BoxCase kHintBox { "Hint Button", "HintBox", "Close", 75 };
constexpr BoxCase kOfferBox { "Paper Bck", "RewardOfferBox", "No Thanks", 100 };

INSTANTIATE_TEST_SUITE_P(Table, OpenBox,
    ::testing::Values(TapThroughCase { kHintBox, "Skip Button" }, TapThroughCase { kHintBox, "Hint Button" }, TapThroughCase { kHintBox, "Paper Bck" },
        TapThroughCase { kHintBox, "Ant" }, TapThroughCase { kHintBox, "Menu Button" }, TapThroughCase { kOfferBox, "Skip Button" },
        TapThroughCase { kOfferBox, "Hint Button" }, TapThroughCase { kOfferBox, "Paper Bck" }, TapThroughCase { kOfferBox, "Ant" },
        TapThroughCase { kOfferBox, "Levels Button" }),
    [](const ::testing::TestParamInfo<TapThroughCase>& param) {
        std::string name = std::string(param.param.box.box) + "_" + param.param.target;
        std::erase(name, ' ');
        return name;
    });

class OpenBoxOverTheBanner : public ::testing::TestWithParam<BoxCase> { };

// The banner is no brighter than the rest of the scene under an open box: the box's
// dimming layer is drawn over it, everything drawn after that layer is the box's own,
// and a tap on the banner's strip reaches the box, not the advertiser. Closed, the
// box leaves the banner as it was: bright and tappable.
TEST_P(OpenBoxOverTheBanner, DimsTheBannerAndTakesItsTaps)
{
    const BoxCase& box = GetParam();
    GamePlay game;
    game.play(openLevel(2, 100, Adverts::LoadedFirst) + "expect ad banner\ntap \"" + box.opener + "\"\nframes 1\n");
    const GameObject* banner = game.engine().world().findByName("Test Banner");
    const GameObject* dim = game.engine().world().findByName(box.box);
    ASSERT_TRUE(banner && dim);

    DrawList list;
    const std::span<const DrawCommand> drawn = list.build(game.engine().world());
    auto firstOf = [&](const GameObject* object) {
        return std::find_if(drawn.begin(), drawn.end(), [&](const DrawCommand& command) { return command.object == object; });
    };
    ASSERT_NE(firstOf(banner), drawn.end());
    ASSERT_NE(firstOf(dim), drawn.end());
    EXPECT_LT(firstOf(banner), firstOf(dim)) << "the banner is drawn under the dimming layer";
    for (auto command = firstOf(dim); command != drawn.end(); ++command)
        EXPECT_TRUE(command->object == dim || command->object->isDescendantOf(*dim)) << command->object->name() << " is drawn over the box";

    game.play("tap-at 540 75\nframes 2\nexpect no-log \"HandleAdOpened event received\"\nexpect ad banner\nexpect pref points " + std::to_string(box.pointsWhileOpen) + "\n");
    EXPECT_EQ(game.countNamed(box.box), 1) << "the tap on the strip was the box's";

    game.play("tap \"Canvas/" + std::string(box.box) + "/Panel/" + box.close + "\"\nframes 1\ntap-at 540 75\nframes 2\nexpect log \"HandleAdOpened event received\"\n");
}

INSTANTIATE_TEST_SUITE_P(Table, OpenBoxOverTheBanner, ::testing::Values(kHintBox, kOfferBox),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.box); });

}
