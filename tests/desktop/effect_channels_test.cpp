#include "hosts/desktop/sound/effect_channels.h"

#include <SDL.h>
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace sidethink;
using namespace sidethink::desktop;

namespace {

// The mixer on SDL's dummy audio driver, which plays nowhere but moves on in time
// like a sound card, with a silent loop standing in for the music on its channel.
class EffectChannelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL_mixer keeps a few bytes in its own globals after the device closes; were
        // the library unloaded at the end of a test, the leak checker would find them
        // lost. The game closes it only as it ends.
        static void* const kept = ::dlopen(MixerLibrary::kLibraryFile, RTLD_NOW | RTLD_LOCAL);
        (void)kept;
        Result<std::unique_ptr<MixerLibrary>> opened = MixerLibrary::open();
        if (!opened)
            GTEST_SKIP() << "no SDL_mixer: " << opened.error().message;
        m_mixer = std::move(opened).value();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(m_mixer->openAudioDevice(44100, AUDIO_S16SYS, 2, 2048, nullptr, 0), 0) << SDL_GetError();
        m_open = true;
        m_music = m_mixer->quickLoadRaw(reinterpret_cast<Uint8*>(m_silence.data()), static_cast<Uint32>(m_silence.size() * sizeof(std::int16_t)));
        ASSERT_TRUE(m_music);
        m_musicChannel = m_mixer->playChannelTimed(-1, m_music, -1, -1);
        ASSERT_GE(m_musicChannel, 0);
        m_mixer->volume(m_musicChannel, kMusicVolume);
    }

    void TearDown() override
    {
        m_effects.reset();
        if (m_musicChannel >= 0)
            m_mixer->haltChannel(m_musicChannel);
        if (m_music)
            m_mixer->freeChunk(m_music);
        if (m_open)
            m_mixer->closeAudio();
        if (m_mixer)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    EffectChannels& effects()
    {
        std::string error;
        m_effects = std::make_unique<EffectChannels>(*m_mixer, composeEffectSamples(44100), error);
        EXPECT_EQ(error, "");
        return *m_effects;
    }

    // The channels playing other than the music's, with their volumes.
    std::vector<int> effectVolumes() const
    {
        std::vector<int> volumes;
        for (int channel = 0; channel < m_mixer->allocateChannels(-1); ++channel)
            if (channel != m_musicChannel && m_mixer->playing(channel))
                volumes.push_back(m_mixer->volume(channel, -1));
        return volumes;
    }

    static constexpr int kMusicVolume = 90;
    std::unique_ptr<MixerLibrary> m_mixer;
    std::vector<std::int16_t> m_silence = std::vector<std::int16_t>(4410 * 2);
    std::unique_ptr<EffectChannels> m_effects;
    Mix_Chunk* m_music = nullptr;
    int m_musicChannel = -1;
    bool m_open = false;
};

TEST_F(EffectChannelsTest, EachSoundPlaysBesideTheMusicAtItsOwnVolume)
{
    const SoundToPlay sounds[] { { SoundEffect::Chime, 0.35f }, { SoundEffect::Coin, 0.35f } };
    effects().play(sounds);
    const int expected = static_cast<int>(std::lround(0.35 * MIX_MAX_VOLUME));
    EXPECT_EQ(effectVolumes(), std::vector<int>({ expected, expected }));
    EXPECT_TRUE(m_mixer->playing(m_musicChannel)) << "the music goes on";
    EXPECT_EQ(m_mixer->volume(m_musicChannel, -1), kMusicVolume) << "at its own volume";
}

TEST_F(EffectChannelsTest, ASilentSoundTakesNoChannel)
{
    const SoundToPlay sounds[] { { SoundEffect::Thud, 0.0f } };
    effects().play(sounds);
    EXPECT_TRUE(effectVolumes().empty());
}

TEST_F(EffectChannelsTest, WhenEveryChannelIsBusyTheRestAreDroppedAndTheMusicKeepsItsOwn)
{
    EffectChannels& channels = effects();
    const SoundToPlay cheer[] { { SoundEffect::Cheer, 1.0f } };
    for (int i = 0; i < 20; ++i)
        channels.play(cheer);
    EXPECT_EQ(effectVolumes().size(), static_cast<std::size_t>(m_mixer->allocateChannels(-1) - 1));
    EXPECT_EQ(m_mixer->volume(m_musicChannel, -1), kMusicVolume);
}

}
