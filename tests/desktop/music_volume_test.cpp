#include "desktop_fixture.h"

#include "hosts/desktop/sound/music_player.h"
#include "platform/media/sound_source.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

// A started engine on one scene, and the music volume as the desktop host follows it
// frame after frame (so what it found earlier is what it starts from).
class MusicVolumeTest : public ::testing::Test {
protected:
    void start(const std::string& objectsJson)
    {
        m_scene = std::make_unique<SceneContent>(objectsJson);
        m_engine = std::make_unique<Engine>(m_scene->content(), m_log);
        m_engine->start();
        m_engine->runFrame(1.0 / 60);
    }

    World& world() { return m_engine->world(); }
    GameObject& object(std::string_view name)
    {
        GameObject* found = world().findByName(name);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    float volume() { return m_volume.current(world()); }

private:
    Log m_log { LogEcho::Off };
    std::unique_ptr<SceneContent> m_scene;
    std::unique_ptr<Engine> m_engine;
    MusicVolume m_volume;
};

std::string soundObject(const std::string& name, float volume)
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "SoundSource", "clip": "theme", "volume": )" + std::to_string(volume) + "}]}";
}

TEST_F(MusicVolumeTest, FollowsTheSoundSourceThatOutlivesScenes)
{
    start("[" + soundObject("Music", 0.4f) + "]");
    GameObject& music = object("Music");
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "until one is kept, the scene's own sets the volume";

    music.keepAcrossSceneLoads();
    EXPECT_FLOAT_EQ(volume(), 0.4f);
    music.component<SoundSource>()->volume = 0.9f;
    EXPECT_FLOAT_EQ(volume(), 0.9f) << "read afresh every frame";
    music.setActive(false);
    EXPECT_EQ(volume(), 0) << "switched off, it is silent";
}

TEST_F(MusicVolumeTest, PlaysAtFullVolumeWhereNothingSetsIt)
{
    start(R"([{"name": "Quiet"}])");
    EXPECT_FLOAT_EQ(volume(), 1.0f);
}

TEST_F(MusicVolumeTest, AKeptSourceTakesOverFromTheScenesOwnAtOnce)
{
    // Keeping a root changes nothing of the world's shape, and must still be seen.
    start("[" + soundObject("Scene Music", 0.4f) + ", " + soundObject("Music Player", 0.9f) + "]");
    EXPECT_FLOAT_EQ(volume(), 0.4f);
    object("Music Player").keepAcrossSceneLoads();
    EXPECT_FLOAT_EQ(volume(), 0.9f);
}

TEST_F(MusicVolumeTest, AKeptSourceSwitchedOffSilencesTheScenesOwn)
{
    start("[" + soundObject("Music Player", 0.9f) + ", " + soundObject("Scene Music", 0.4f) + "]");
    GameObject& player = object("Music Player");
    player.keepAcrossSceneLoads();
    player.setActive(false);
    EXPECT_EQ(volume(), 0);
    player.setActive(true);
    EXPECT_FLOAT_EQ(volume(), 0.9f);
}

TEST_F(MusicVolumeTest, FindsTheSourceAgainWhenObjectsComeGoOrSwitch)
{
    start("[" + soundObject("First", 0.2f) + ", " + soundObject("Second", 0.6f) + "]");
    EXPECT_FLOAT_EQ(volume(), 0.2f) << "the first scene source switched on";
    object("First").setActive(false);
    EXPECT_FLOAT_EQ(volume(), 0.6f);
    object("Second").setActive(false);
    EXPECT_FLOAT_EQ(volume(), 1.0f) << "none switched on: full volume";

    GameObject& added = world().create("Added");
    added.addComponent<SoundSource>().volume = 0.3f;
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    added.requestRemoval();
    world().carryOutRemovals();
    EXPECT_FLOAT_EQ(volume(), 1.0f) << "a removed source is not read";
}

// The game itself, as the window plays it: its start screen's music is what the
// desktop hears, and the settings screen's mute reaches it on every screen after.
TEST(MusicOfTheGame, TheDesktopHearsTheSettingsScreensMuteOnEveryScreen)
{
    test::GamePlay game;
    MusicVolume heard;
    game.play("set pref enteredBefore 1\nset pref LastLevel 1\nexpect scene \"Menu\"");
    EXPECT_FLOAT_EQ(heard.current(game.engine().world()), 1.0f);
    game.play("tap Canvas/Settings\nframes 1\ntap Canvas/Panel/Mute");
    EXPECT_EQ(heard.current(game.engine().world()), 0);
    game.play("tap \"Menu Button\"\nframes 1\nexpect scene \"Menu\"");
    EXPECT_EQ(heard.current(game.engine().world()), 0) << "still silent back on the start screen";
    game.play("tap Canvas/Play\nframes 1\nexpect scene \"Level 1\"\ntap \"Settings Button\"\nframes 1\ntap Canvas/Panel/Unmute");
    EXPECT_FLOAT_EQ(heard.current(game.engine().world()), 1.0f);
}

}
