#pragma once

#include "hosts/headless/access_commands.h"
#include "hosts/headless/heard_sounds.h"
#include "hosts/headless/script.h"
#include "platform/core/vector.h"
#include "platform/loop/frame_output.h"
#include "platform/ui/draw_snapshot.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sidethink {
class Engine;
class GameObject;
class Image;
}

namespace sidethink::headless {

// How a script run ended; the program ends a failed run with ExitStatus::Failed
// and a bad script with ExitStatus::BadUsage.
enum class ScriptStatus { Passed, ExpectationFailed, BadScript };

struct ScriptOutcome {
    ScriptStatus status = ScriptStatus::Passed;
    std::string message;
};

// Plays a test script against the engine, one frame of 1/60 s at a time unless the
// script sets another frame rate, the way a player would: taps and drags go through
// hit-testing like real pointer events.
class ScriptRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr int kDefaultDragSteps = 10;
    // Bounds that keep a script's numbers within what a run can count.
    static constexpr int kMaxDragSteps = 100000;
    static constexpr double kMaxWaitSeconds = 86400;
    static constexpr double kMinFrameRate = 1;
    static constexpr double kMaxFrameRate = 1000;

    // `interstitialUnits` are the game's interstitial ad units, slot 1 first, so that
    // `expect ad interstitial N` can name the slot of the advert on the screen.
    // It draws the engine's frames (into what `print screen` reads) while it lives.
    ScriptRunner(Engine& engine, std::string scriptName, std::ostream& out, std::vector<std::string> interstitialUnits);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Checks every line first, so a malformed line fails before anything runs.
    ScriptOutcome run(const std::string& source);

    std::uint64_t framesRun() const { return m_frames; }
    // Also hands every frame the engine draws to `drawn` (a picture taken of the run).
    void alsoOnEachFrame(std::function<void(const FrameOutput&)> drawn) { m_alsoDrawn = std::move(drawn); }

private:
    struct Failure {
        ScriptStatus status;
        std::string message;
    };

    void check(const ScriptLine& line) const;
    void execute(const ScriptLine& line);
    void frames(int count);
    // Runs frames until a held picture has gone, and the fade from it begun.
    void waitForHold();

    // Commands.
    void tapAt(Vec2 point);
    void drag(Vec2 from, Vec2 to, int steps);
    void expect(const ScriptLine& line);
    void print(const ScriptLine& line);
    void expectRecorded(const ScriptLine& line);
    void pressKey(ScriptKey key);
    void expectInOrder(const ScriptLine& line, const std::vector<std::string>& seen, std::size_t& cursor, const std::string& what);
    // The simulated ad network's commands, in ad_commands.cpp.
    void adCommand(const ScriptLine& line);
    void expectAd(const ScriptLine& line);
    // `expect sound` and `expect no-sound`, in heard_sounds.cpp.
    void expectSound(const ScriptLine& line);
    // The passing effects on the screen, in effect_commands.cpp.
    void expectEffect(const ScriptLine& line);

    GameObject& target(const ScriptLine& line, const std::string& name) const;
    Image& imageOf(const ScriptLine& line, const std::string& name) const;
    // Where input aimed at the target lands: after a pending scene load, which runs
    // its frame first.
    Vec2 centreOf(const ScriptLine& line, const std::string& name);
    [[noreturn]] void fail(const ScriptLine& line, const std::string& message) const;
    [[noreturn]] void bad(const ScriptLine& line, const std::string& message) const;

    Engine& m_engine;
    std::string m_scriptName;
    std::ostream& m_out;
    std::vector<std::string> m_interstitialUnits;
    std::uint64_t m_frames = 0;
    double m_frameTime = kFrameTime;
    std::size_t m_logCursor = 0;
    std::size_t m_linkCursor = 0;
    std::size_t m_sharedCursor = 0;
    HeardSounds m_sounds;
    // What the last frame drew, for `print screen`: a copy, as the objects whose
    // texts it shows may change once the frame has drawn.
    DrawSnapshot m_screen;
    std::function<void(const FrameOutput&)> m_alsoDrawn;
    std::size_t m_soundCursor = 0;
    // Every announcement the frames made, for `expect announced`, collected only
    // by a script that expects some: reading the screen in words costs each frame.
    bool m_collectsAnnouncements = false;
    std::vector<std::string> m_announced;
    std::size_t m_announcedCursor = 0;
    bool m_touching = false;
    Vec2 m_touchPosition;
};

}
