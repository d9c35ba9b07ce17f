#pragma once

#include "platform/access/access.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/simulated_ad_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/core/main_thread_queue.h"
#include "platform/feel/effect_looks.h"
#include "platform/feel/effects.h"
#include "platform/input/input.h"
#include "platform/feel/screen_draw_list.h"
#include "platform/input/pointer_router.h"
#include "platform/loop/frame_output.h"
#include "platform/media/music_volume.h"
#include "platform/media/sound_effects.h"
#include "platform/physics/physics.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/sequence/sequence_runner.h"
#include "platform/services/system_links.h"
#include "platform/ui/draw_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sidethink {

class Behaviour;
class ContentLibrary;
class ComponentRegistry;
class Log;

// How an engine is set up, in one step. Every member has a default, so a host
// names only what it changes:
//     Engine engine(content, log, { .prefs = std::move(prefs), .seed = seed, .links = &links });
struct EngineDefinition {
    // Kept in memory unless the host opens a store on disk.
    PreferenceStore prefs {};
    // Feeds the game's random draws, and the simulated network's fills.
    std::uint64_t seed = 1;
    // The browser and the share sheet; they must outlive the engine. Without them
    // requests are only logged.
    SystemLinks* links = nullptr;
    // A simulated ad network that behaves as this says; without one, a network that
    // never starts, so the game runs without adverts.
    std::optional<SimulatedAdConfig> simulatedAds {};
    AdPace adPace = AdPace::GameTime;
    // The objects the screen's words are read from (the question, the points).
    AccessNames accessNames {};
    // How much the feedback moves, as the host's own setting asks (the browser's
    // reduced-motion preference, the window's flag); Settings may change it for the run.
    Motion motion = Motion::Full;
    // Larger text, 1 to 2: the browser's text size, the window's flag.
    float textScale = 1;
};

// The engine: the world of scene objects and the services behaviours use, driven
// one frame at a time by a host. It holds no global state; everything a behaviour
// reaches, it reaches through its object's engine.
class Engine {
public:
    Engine(const ContentLibrary& content, Log& log, EngineDefinition definition = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asks for the content's first scene; it arrives with the first frame.
    void start();

    // Runs one frame that advances game time by `deltaSeconds`.
    void runFrame(double deltaSeconds);

    World& world() { return m_world; }
    SceneManager& scenes() { return m_scenes; }
    const SceneManager& scenes() const { return m_scenes; }
    Input& input() { return m_input; }
    PointerRouter& pointer() { return m_pointer; }
    // The game in words, and the ways to play it without a finger.
    Access& access() { return m_access; }
    const Access& access() const { return m_access; }
    PreferenceStore& prefs() { return m_prefs; }
    Log& log() { return m_log; }
    Random& random() { return m_random; }
    MainThreadQueue& mainThread() { return m_mainThread; }
    Physics& physics() { return m_physics; }
    const ContentLibrary& content() const { return m_content; }
    // The passing feedback drawn over the scene, moved on once a frame before drawing.
    Effects& effects() { return m_effects; }
    // Labels drawn larger by this factor, 1 to 2, each in the room TextRoom gives it.
    void setTextScale(float scale);
    const Effects& effects() const { return m_effects; }
    // The sound effects asked for and not yet handed out: the draw step takes them
    // into the frame's output, and those asked after it go with the next frame.
    SoundEffectQueue& soundEffects() { return m_soundEffects; }

    // Seconds of game time between the previous frame and this one.
    double deltaTime() const { return m_deltaTime; }
    FrameClock clock() const { return m_world.clock(); }

    // The host's drawing, run at the draw step of every frame with what it shows.
    void setRenderer(std::function<void(const FrameOutput&)> renderer) { m_renderer = std::move(renderer); }
    // The output of the last frame's draw step (see FrameOutput for how long it holds).
    const FrameOutput& frameOutput() const { return m_output; }

    SystemLinks& links() { return *m_links; }

    AdNetwork& adNetwork() { return *m_adNetwork; }
    // What an ad network made for this engine runs on.
    AdNetworkHost adNetworkHost() { return { m_world, m_mainThread, m_log }; }
    // Puts another network in place mid-run; the old one shuts down, and the
    // handles it made know it has gone.
    void replaceAdNetwork(std::unique_ptr<AdNetwork> network) { m_adNetwork = std::move(network); }

private:
    void applySceneLoad();
    // The draw step: the frame's commands, sounds and music volume, made once.
    void makeOutput();
    void keepPointerFromHeldPicture();
    // Hands the going scene's picture to the effects, to fade out over the next.
    void keepLastPicture();
    bool sceneExists(std::string_view name);

    const ContentLibrary& m_content;
    Log& m_log;
    PreferenceStore m_prefs;
    Random m_random;
    World m_world;
    SceneManager m_scenes;
    Input m_input;
    PointerRouter m_pointer;
    Access m_access;
    Physics m_physics;
    MainThreadQueue m_mainThread;
    Effects m_effects;
    DrawList m_lastPicture;
    SoundEffectQueue m_soundEffects;
    ScreenDrawList m_screen;
    MusicVolume m_musicVolume;
    std::vector<SoundToPlay> m_sounds;
    FrameOutput m_output;
    // The pointers that went down on a held picture, until they let go.
    std::vector<std::int32_t> m_pointersOnHeldPicture;
    double m_deltaTime = 0;
    std::function<void(const FrameOutput&)> m_renderer;
    LoggedLinks m_loggedLinks { m_log };
    SystemLinks* m_links = &m_loggedLinks;
    // Last, so it goes first: its thread stops before anything it hands work to.
    std::unique_ptr<AdNetwork> m_adNetwork = std::make_unique<NoAdNetwork>();
};

}
