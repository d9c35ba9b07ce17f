#include "desktop_fixture.h"

#include "hosts/desktop/music_player.h"
#include "platform/media/sound_source.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

TEST(MusicVolume, FollowsTheSoundSourceThatOutlivesScenes)
{
    const SceneContent scene(R"([{"name": "Music", "components": [{"type": "SoundSource", "clip": "theme", "volume": 0.4}]}])");
    Log log(false);
    Engine engine(scene.content(), PreferenceStore(), log, 1);
    engine.start();
    engine.runFrame(1.0 / 60);
    GameObject* music = engine.world().findByName("Music");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(desktop::musicVolume(engine.world()), 0.4f) << "until one is kept, the scene's own sets the volume";

    music->keepAcrossSceneLoads();
    EXPECT_FLOAT_EQ(desktop::musicVolume(engine.world()), 0.4f);
    music->component<SoundSource>()->volume = 0.9f;
    EXPECT_FLOAT_EQ(desktop::musicVolume(engine.world()), 0.9f) << "read afresh every frame";
    music->setActive(false);
    EXPECT_EQ(desktop::musicVolume(engine.world()), 0) << "switched off, it is silent";
}

TEST(MusicVolume, PlaysAtFullVolumeWhereNothingSetsIt)
{
    const SceneContent scene(R"([{"name": "Quiet"}])");
    Log log(false);
    Engine engine(scene.content(), PreferenceStore(), log, 1);
    engine.start();
    engine.runFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(desktop::musicVolume(engine.world()), 1.0f);
}

}
