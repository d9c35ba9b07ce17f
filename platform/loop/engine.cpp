#include "platform/loop/engine.h"

#include "platform/behaviour/behaviour.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"

namespace sidethink {

Engine::Engine(const ContentLibrary& content, PreferenceStore prefs, Log& log, std::uint64_t seed)
    : m_content(content)
    , m_log(log)
    , m_prefs(std::move(prefs))
    , m_random(seed)
    , m_world(this)
    , m_scenes(content, log)
{
    content.buildTemplates(m_world);
}

Engine::~Engine() = default;

void Engine::start()
{
    m_scenes.load(m_content.firstScene());
}

void Engine::startSequence(Behaviour& owner, Sequence sequence)
{
    // A switched-off behaviour cannot run sequences, as on the frames it misses.
    if (!owner.owner().activeInHierarchy())
        return;
    m_world.sequences().start(owner, std::move(sequence), m_clock);
}

// One frame, always in this order:
//  1. A scene load asked for during the previous frame: the old scene's objects are
//     switched off and removed, the new scene's made and switched on, the
//     scene-loaded listeners told, then the scene-start callbacks run. Loading first
//     means nothing of the old scene sees the new one, or the other way round.
//  2. Work posted from other threads (the ad network), so it runs like any callback.
//  3. Input: finger phases advance and pointer events reach the UI objects.
//  4. Physics: the fixed steps this frame's time holds, then the trigger entries
//     they found (see platform/physics/physics.h), after input has moved things.
//  5. Per-frame callbacks (scene-start callbacks first for behaviours new since then).
//  6. Timed sequences whose wait for seconds or for the next frame is over.
//  7. After-update callbacks, which see what every per-frame callback did.
//  8. Drawing.
//  9. Sequences waiting for the end of the frame.
// 10. Removals asked for during the frame, so no list is changed while it is walked.
void Engine::runFrame(double deltaSeconds)
{
    ++m_clock.frame;
    m_clock.time += deltaSeconds;
    m_deltaTime = deltaSeconds;

    applySceneLoad();
    m_mainThread.runPosted();

    m_input.beginFrame();
    m_pointer.deliver(m_world, m_input);

    m_physics.step(m_world, deltaSeconds);

    m_world.runPendingStarts();
    // Behaviours that come to life during this pass get their first frame next time.
    const auto& behaviours = m_world.behaviours();
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour && behaviour->hasStarted() && behaviour->owner().activeInHierarchy())
            behaviour->onFrame();
    }

    m_world.sequences().resumeDue(m_clock);

    const std::size_t lateCount = behaviours.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour && behaviour->hasStarted() && behaviour->owner().activeInHierarchy())
            behaviour->onLateFrame();
    }

    if (m_renderer)
        m_renderer(*this);

    m_world.sequences().resumeAtEndOfFrame(m_clock);
    m_world.carryOutRemovals();
}

void Engine::applySceneLoad()
{
    std::optional<std::string> requested = m_scenes.takeRequest();
    if (!requested)
        return;
    m_world.removeSceneObjects();
    m_scenes.setActive(*requested);
    const std::vector<GameObject*> roots = m_content.buildScene(*requested, m_world);
    m_world.bringToLife(roots);
    m_scenes.notifyLoaded();
    m_world.runPendingStarts();
}

}
