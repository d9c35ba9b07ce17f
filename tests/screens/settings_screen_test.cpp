#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "platform/media/sound_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress.h"
#include "screens/music_switch_look.h"
#include "screens/sharing.h"
#include "support/engine_fixture.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// A returning player on the start screen.
const std::string kReturning = "set pref enteredBefore 1\nset pref LastLevel 1\nset pref points 40\nexpect scene \"Menu\"\n";

TEST(Music, OneMusicStaysForTheWholeRunHoweverOftenTheStartScreenOpens)
{
    GamePlay game;
    game.play(kReturning);
    GameObject* first = game.engine().world().findByName("Music");
    ASSERT_TRUE(first);
    const ObjectRef kept = first->ref();
    for (int visit = 0; visit < 3; ++visit)
        game.play("tap Canvas/Play\nframes 1\nexpect scene \"Level 1\"\ntap \"Menu Button\"\nframes 1\nexpect scene \"Menu\"");
    EXPECT_EQ(game.countNamed("Music"), 1);
    ASSERT_TRUE(kept.get()) << "the music of the first visit is the one that stays";
    EXPECT_TRUE(kept.get()->keptAcrossSceneLoads());
}

// The in-force button is drawn in the switch's colours, and a host without sound
// says so on Settings rather than leaving the buttons to do nothing audible.
TEST(Music, SettingsShowsTheButtonInForceAndWhenThereIsNoSoundDevice)
{
    GamePlay game;
    game.play(kReturning + "tap Canvas/Settings\nframes 1\nexpect scene \"Settings\"");
    const auto colourOf = [&](std::string_view button) { return game.engine().world().findByName(button)->component<Image>()->color; };
    const MusicSwitchLook& look = *game.engine().world().findByName("Screen")->component<MusicSwitchLook>();
    EXPECT_EQ(colourOf("Unmute"), look.onColour);
    EXPECT_EQ(colourOf("Mute"), look.offColour);
    game.play("tap Canvas/Panel/Mute\nframes 1");
    EXPECT_EQ(colourOf("Mute"), look.onColour);
    EXPECT_EQ(colourOf("Unmute"), look.offColour);
    game.engine().soundEffects().reportNoSoundDevice();
    game.play("frames 1\nexpect text \"Music Note\" \"No sound device: the game plays silently.\"");
}

TEST(Music, ARestartPlaysAtTheScenesVolumeAgain)
{
    GamePlay before;
    before.play(kReturning + "tap Canvas/Settings\nframes 1\ntap Canvas/Panel/Mute\nexpect volume Music 0");
    // The device's store as the next run finds it; nothing of the music was in it.
    GamePlay after;
    for (const auto& [key, value] : before.engine().prefs().values())
        after.engine().prefs().set(key, value);
    after.play("expect scene \"Menu\"\nexpect volume Music 1");
}

struct BadLink {
    const char* link;
};

class RefusedFollowLink : public ::testing::TestWithParam<BadLink> { };

// The buttons sit under an object with a short notice, as on the start screen.
TEST_P(RefusedFollowLink, OpensNothingSaysWhyAndPaysNothing)
{
    // The game's settings as a player's file might give them.
    const std::string link = GetParam().link;
    Settings settings;
    settings.instagramLink = link;
    const Json rewards = enginetest::object("Rewards",
        { { { "type", "sharing" }, { "face", "Rewards/Facebook" }, { "insta", "Rewards/Instagram" }, { "share", "Rewards/Share" } },
            { { "type", "shortNotice" }, { "toast", "Rewards/Toast" } } },
        { enginetest::object("Facebook"), enginetest::object("Instagram"), enginetest::object("Share"), enginetest::object("Toast", { { { "type", "Text" } } }),
            enginetest::object("PointTxt", { { { "type", "Text" } } }) });
    enginetest::TestGame game({ "Settings", { enginetest::scene("Settings", { rewards }) } },
        [&](ComponentRegistry& registry) { registerGameBehaviours(registry, settings); });
    game.frame();
    game.engine().prefs().set(progress::kPoints, 40);
    game.object("Rewards").component<sharing>()->instagram();
    ASSERT_EQ(game.log().lineCount(), 1u);
    EXPECT_EQ(*game.log().line(0), "link refused: only https:// links open, not \"" + link + "\"");
    EXPECT_EQ(game.engine().prefs().get(progress::kPoints), 40);
    EXPECT_EQ(game.engine().prefs().get(progress::kInstagramReward), 0);
    EXPECT_TRUE(game.object("Toast").activeInHierarchy());
    EXPECT_EQ(game.object("Toast").component<Text>()->text, sharing::kCannotOpen);
}

INSTANTIATE_TEST_SUITE_P(NotHttps, RefusedFollowLink,
    ::testing::Values(BadLink { "http://www.instagram.com/sidethink.puzzles/" }, BadLink { "file:///etc/passwd" }, BadLink { "https://" },
        BadLink { "javascript:alert(1)" }));

}
