#include "platform/loop/engine.h"

#include "platform/behaviour/behaviour.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/ads/test_ad_screen.h"

#include <algorithm>
#include <utility>

namespace sidethink {

Engine::Engine(const ContentLibrary& content, Log& log, EngineDefinition definition)
    : m_content(content)
    , m_log(log)
    , m_prefs(std::move(definition.prefs))
    , m_random(definition.seed)
    , m_world(this)
    , m_scenes([this](std::string_view name) { return sceneExists(name); }, log)
    , m_access(std::move(definition.accessNames))
    , m_effects(content.feel())
{
    m_effects.setMotion(definition.motion);
    setTextScale(definition.textScale);
    if (definition.links)
        m_links = definition.links;
    content.buildTemplates(m_world);
    if (definition.simulatedAds) {
        // A stream of its own, so adverts do not change what the game's own draws give.
        constexpr std::uint64_t kAdStream = 0xad5eed0fad5eed0full;
        m_adNetwork = std::make_unique<SimulatedAdNetwork>(adNetworkHost(), *definition.simulatedAds, definition.adPace, definition.seed ^ kAdStream);
    }
}

void Engine::setTextScale(float scale)
{
    m_screen.setTextScale(scale);
    m_lastPicture.setTextScale(scale);
    // Grown text keeps out from under the banner, on every screen it may show on.
    m_screen.keepClear({ TestAdScreen::bannerStrip() });
    m_lastPicture.keepClear({ TestAdScreen::bannerStrip() });
}

Engine::~Engine() = default;

void Engine::start()
{
    m_scenes.load(m_content.firstScene());
}

// One frame, always in this order:
//  1. A scene load asked for during the previous frame: the old scene's picture is
//     kept to fade out over the new one, the old scene's objects are switched off
//     and removed, the new scene's made and switched on, the scene-loaded listeners
//     told, then the scene-start callbacks run. Loading first means nothing of the
//     old scene sees the new one, or the other way round.
//  2. Work posted from other threads (the ad network), so it runs like any callback.
//  3. Input: what a key or a screen reader asked of the stand-in finger goes in
//     with the host's events, finger phases advance and pointer events reach the
//     UI objects (not those of a press on a held picture, which only ends the hold).
//  4. Physics: the fixed steps this frame's time holds, then the trigger entries
//     they found (see platform/physics/physics.h), after input has moved things.
//  5. Per-frame callbacks (scene-start callbacks first for behaviours new since then).
//  6. Timed sequences whose wait for seconds or for the next frame is over.
//  7. After-update callbacks, which see what every per-frame callback did.
//  8. The passing effects move on, then the draw step: the frame's output (what
//     the screen shows, with the keyboard's focus ring, the same in words, the
//     sounds asked for until now, the music's volume) is made and handed to the
//     host's renderer.
//  9. Sequences waiting for the end of the frame.
// 10. Removals asked for during the frame, so no list is changed while it is walked.
void Engine::runFrame(double deltaSeconds)
{
    m_world.advanceClock(deltaSeconds);
    m_deltaTime = deltaSeconds;

    applySceneLoad();
    m_mainThread.runPosted();

    m_access.feedInput(m_world, m_input);
    m_input.beginFrame();
    keepPointerFromHeldPicture();
    m_pointer.deliver(m_world, m_input, m_world.clock().time, m_effects);

    m_physics.step(m_world, deltaSeconds);

    m_world.runPendingStarts();
    // Behaviours that come to life during this pass get their first frame next time.
    const auto& behaviours = m_world.behaviours();
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        LifecycleComponent* behaviour = behaviours[i];
        if (behaviour && behaviour->hasStarted() && behaviour->owner().activeInHierarchy())
            behaviour->onFrame();
    }

    SequenceRunner::of(m_world).resumeDue(m_world.clock());

    const std::size_t lateCount = behaviours.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        LifecycleComponent* behaviour = behaviours[i];
        if (behaviour && behaviour->hasStarted() && behaviour->owner().activeInHierarchy())
            behaviour->onLateFrame();
    }

    m_effects.advance(deltaSeconds, m_adNetwork->coversScreen() ? ScreenCovered::Yes : ScreenCovered::No);
    makeOutput();
    if (m_renderer)
        m_renderer(m_output);

    SequenceRunner::of(m_world).resumeAtEndOfFrame(m_world.clock());
    m_world.carryOutRemovals();
}

void Engine::makeOutput()
{
    const std::span<const DrawCommand> shown = m_screen.build(m_world, m_effects);
    m_access.update(m_world, m_effects, m_input, m_scenes.activeScene(), shown);
    m_output.commands = m_screen.putOver(m_access.focusRing());
    m_output.access = AccessReader(m_access);
    m_output.moving = m_effects.anyShowing();
    m_output.musicVolume = m_musicVolume.current(m_world);
    m_sounds.clear();
    // The new screen's sounds (its cheer) wait with its effects behind a held picture.
    if (!m_effects.holding()) {
        m_sounds = soundsToPlay(m_soundEffects.pending(), m_output.musicVolume, m_content.feel().sounds.volume);
        m_soundEffects.clear();
    }
    m_output.sounds = m_sounds;
}

// The held picture of a solved level is what the player sees, so it is what a press
// lands on: the press ends the hold and reaches nothing, nor does the rest of it up
// to its release. The new screen takes presses from the next one on.
void Engine::keepPointerFromHeldPicture()
{
    const bool holding = m_effects.holding();
    if (!holding && m_pointersOnHeldPicture.empty())
        return;
    std::erase_if(m_input.pointerEvents(), [&](const PointerInput& event) {
        const auto taken = std::find(m_pointersOnHeldPicture.begin(), m_pointersOnHeldPicture.end(), event.pointerId);
        if (taken == m_pointersOnHeldPicture.end()) {
            if (!holding || event.kind != PointerInput::Kind::Press)
                return false;
            m_pointersOnHeldPicture.push_back(event.pointerId);
            return true;
        }
        if (event.kind == PointerInput::Kind::Release || event.kind == PointerInput::Kind::Cancel)
            m_pointersOnHeldPicture.erase(taken);
        return true;
    });
    if (holding && !m_pointersOnHeldPicture.empty())
        m_effects.endHold();
}

bool Engine::sceneExists(std::string_view name)
{
    // Content a start read only in part reads or waits for the scene here.
    return m_content.hasScene(name);
}

void Engine::applySceneLoad()
{
    std::optional<std::string> requested = m_scenes.takeRequest();
    if (!requested)
        return;
    keepLastPicture();
    m_world.removeSceneObjects();
    m_scenes.setActive(*requested);
    const std::vector<GameObject*> roots = m_content.buildScene(*requested, m_world);
    m_world.bringToLife(roots);
    m_pointer.sceneChanged();
    m_scenes.notifyLoaded();
    m_world.runPendingStarts();
}

// What stays across the load (the music, an advert over the game) is drawn live
// and is left out, so it does not show twice while the picture fades.
void Engine::keepLastPicture()
{
    if (m_scenes.activeScene().empty())
        return;
    // Its clips are kept with it, so what was moving (a solved level's last motion)
    // goes on moving in the picture. The effects' looks on objects (a pressed
    // button, a wobble, a running count) are left out: kept, they would stay caught
    // mid-way for as long as the picture shows, so every object shows at rest.
    const std::span<const DrawCommand> picture = m_lastPicture.build(m_world, {}, DrawnRoots::SceneOnly, Clips::Kept);
    m_effects.fadeFrom(picture, m_lastPicture.clips());
}

}
