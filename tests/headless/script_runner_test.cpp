#include "hosts/headless/recorded_links.h"
#include "hosts/headless/script_runner.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/platform_components.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/media/sound_source.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace sidethink;
using namespace sidethink::headless;

namespace {

// Logs "first" and "second" when its scene starts; its button logs "went" and leaves.
// Its other button opens two pages and offers a text, as a share button would.
class Greeter final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Greeter";

    static void describe(ClassBuilder<Greeter>& d) { d.operation("go", &Greeter::go).operation("tell", &Greeter::tell); }
    void onSceneStart() override
    {
        engine().log().write("first");
        engine().log().write("second");
    }
    void go()
    {
        engine().log().write("went");
        engine().scenes().load("Other");
    }
    void tell()
    {
        engine().links().openLink("https://example.com/one");
        engine().links().openLink("https://example.com/two");
        engine().links().shareText("hi");
    }
};

// Logs each finger that goes down, moves or comes up, as a level that follows the
// finger reads them.
class FingerWatcher final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "FingerWatcher";

    void onFrame() override
    {
        for (const Touch& touch : engine().input().touches()) {
            const char* phase = touch.phase == TouchPhase::Began ? "began"
                : touch.phase == TouchPhase::Moved               ? "moved"
                : touch.phase == TouchPhase::Ended               ? "ended"
                                                                 : nullptr;
            if (phase)
                engine().log().write("finger " + std::to_string(touch.id) + " " + phase + " at " + std::to_string(std::lround(touch.position.x)) + " "
                    + std::to_string(std::lround(touch.position.y)));
        }
    }
};

// Rings a chime twice and a coin in one frame, as a right answer that scores might;
// or turns the scene's music down to nothing, as the mute switch does.
class Bell final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Bell";

    static void describe(ClassBuilder<Bell>& d) { d.operation("ring", &Bell::ring).operation("hush", &Bell::hush); }
    void ring()
    {
        engine().soundEffects().play(SoundEffect::Chime);
        engine().soundEffects().play(SoundEffect::Chime);
        engine().soundEffects().play(SoundEffect::Coin);
    }
    void hush() { engine().world().findByName("Speaker")->component<SoundSource>()->volume = 0; }
};

// Menu
//   Canvas
//     Go      (button, 200x200 at the centre)
//     Label   "hello"
//     Hidden  (off)
//     Tell    (button, 200x200 at 0, -400)
//   Greeter   (Greeter)
//   Speaker   (sound source at half volume)
//   Fingers   (FingerWatcher)
//   Bells     (a canvas of its own)
//     Ring    (button, 200x200 at -300, 400)
//     Hush    (button, 200x200 at 300, 400)
//   Bell      (Bell)
// Other
//   Canvas
//     Again   (button, 200x200 away from the centre)
//   Greeter   (Greeter)
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest()
    {
        registerPlatformComponents(registry);
        registry.add<Greeter>();
        registry.add<FingerWatcher>();
        registry.add<Bell>();
        folder.write("game.json", R"({"firstScene": "Menu"})");
        folder.write("scenes/menu.json", R"({"scene": "Menu", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Go", "components": [{"type": "RectTransform", "size": [200, 200]}, {"type": "Image"},
                    {"type": "Button", "target": "Greeter", "behaviour": "Greeter", "operation": "go"}]},
                {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hello"}]},
                {"name": "Hidden", "active": false},
                {"name": "Tell", "components": [{"type": "RectTransform", "size": [200, 200], "anchoredPosition": [0, -400]}, {"type": "Image"},
                    {"type": "Button", "target": "Greeter", "behaviour": "Greeter", "operation": "tell"}]}
            ]},
            {"name": "Greeter", "components": [{"type": "Greeter"}]},
            {"name": "Speaker", "components": [{"type": "SoundSource", "clip": "tune", "volume": 0.5}]},
            {"name": "Fingers", "components": [{"type": "FingerWatcher"}]},
            {"name": "Bells", "components": [{"type": "Canvas"}], "children": [
                {"name": "Ring", "components": [{"type": "RectTransform", "size": [200, 200], "anchoredPosition": [-300, 400]}, {"type": "Image"},
                    {"type": "Button", "target": "Bell", "behaviour": "Bell", "operation": "ring"}]},
                {"name": "Hush", "components": [{"type": "RectTransform", "size": [200, 200], "anchoredPosition": [300, 400]}, {"type": "Image"},
                    {"type": "Button", "target": "Bell", "behaviour": "Bell", "operation": "hush"}]}
            ]},
            {"name": "Bell", "components": [{"type": "Bell"}]}
        ]})");
        folder.write("scenes/other.json", R"({"scene": "Other", "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Again", "components": [{"type": "RectTransform", "size": [200, 200], "anchoredPosition": [300, 600]}, {"type": "Image"},
                    {"type": "Button", "target": "Greeter", "behaviour": "Greeter", "operation": "go"}]}
            ]},
            {"name": "Greeter", "components": [{"type": "Greeter"}]}
        ]})");
        ContentErrors errors;
        content = ContentLibrary::load(folder.path(), registry, errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().describe());
    }

    ScriptOutcome play(const std::string& script)
    {
        // As the headless host runs a script: its links are recorded.
        RecordedLinks links(log);
        Engine engine(content, log, { .links = &links });
        engine.start();
        ScriptRunner runner(engine, "t.play", out, {});
        return runner.run(script);
    }

    test::TempFolder folder;
    ComponentRegistry registry;
    ContentLibrary content;
    Log log { LogEcho::Off };
    std::ostringstream out;
};

TEST_F(ScriptRunnerTest, PlaysThroughHitTestingAndChecksState)
{
    const ScriptOutcome outcome = play(R"(
        # the greeter has spoken by the first frame
        expect scene "Menu"
        expect log "first"
        expect log "second"
        expect text Canvas/Label "hello"
        expect active Hidden no
        tap Go
        expect log "went"
        # the load asked for by the tap arrives with the next frame
        expect scene "Menu"
        frames 1
        expect scene "Other"
        set pref points 7
        expect pref points 7
    )");
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
}

TEST_F(ScriptRunnerTest, ExpectsLinksAndSharedTextsInOrderAndTheVolume)
{
    const ScriptOutcome outcome = play(R"(
        tap Tell
        expect link "https://example.com/one"
        expect link "https://example.com/two"
        expect shared "hi"
        tap Tell
        expect link "https://example.com/two"
        expect shared "hi"
        expect volume Speaker 0.5
    )");
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
}

// A scripted tap or drag is the same contact as a click or the held mouse in the
// window: code that reads the fingers sees it too.
TEST_F(ScriptRunnerTest, TapsAndDragsAreFingerZero)
{
    const ScriptOutcome outcome = play(R"(
        tap-at 100 200
        expect log "finger 0 began at 100 200"
        expect log "finger 0 ended at 100 200"
        # off the button before the release, so nothing is clicked
        drag-by Go 0 150 steps 3
        expect log "finger 0 began at 540 960"
        expect log "finger 0 moved at 540 1010"
        expect log "finger 0 moved at 540 1060"
        expect log "finger 0 moved at 540 1110"
        expect log "finger 0 ended at 540 1110"
    )");
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
}

TEST_F(ScriptRunnerTest, ATapWhileASceneLoadIsPendingAimsAtTheSceneThatIsComing)
{
    // "Again" is only in the scene the first tap asks for, and "Go" only in the old one.
    const ScriptOutcome passed = play("tap Go\ntap Again\nexpect log \"went\"\nexpect log \"went\"\n");
    EXPECT_EQ(passed.status, ScriptStatus::Passed) << passed.message;
    const ScriptOutcome stale = play("tap Go\ntap Go\n");
    EXPECT_EQ(stale.status, ScriptStatus::BadScript);
    EXPECT_EQ(stale.message.substr(0, 47), "t.play:2: no object named \"Go\" in scene \"Other\"") << stale.message;
    const ScriptOutcome dragged = play("tap Go\ndrag-by Again 0 0\nexpect log \"went\"\nexpect log \"went\"\n");
    EXPECT_EQ(dragged.status, ScriptStatus::Passed) << dragged.message;
}

// A sound asked for twice in a frame is heard once; sounds are matched in order.
TEST_F(ScriptRunnerTest, ExpectsTheSoundsAWindowWouldPlayAndNoneOnceMuted)
{
    const ScriptOutcome heard = play(R"(
        expect no-sound chime
        tap Ring
        expect sound chime
        expect sound coin
        expect no-sound chime
        tap Ring
        expect sound chime
        expect sound coin
        tap Hush
        tap Ring
        expect no-sound chime
        expect no-sound coin
    )");
    EXPECT_EQ(heard.status, ScriptStatus::Passed) << heard.message;
}

TEST_F(ScriptRunnerTest, PrintScreenShowsWhatThePlayerSees)
{
    // The label is shown, the switched-off object is not, and nor are names.
    const ScriptOutcome outcome = play("set pref points 12\nprint screen\n");
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
    EXPECT_EQ(out.str(), "scene \"Menu\", 12 points\n  \"hello\"\n");
}

TEST_F(ScriptRunnerTest, PrefsSetBeforeAnyOtherCommandAreThereAtTheFirstFrame)
{
    const ScriptOutcome outcome = play("set pref LastLevel 12\nexpect pref LastLevel 12\n");
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
}

struct FailureCase {
    const char* script;
    ScriptStatus status;
    const char* message; // the start of the message
};

class ScriptFailures : public ScriptRunnerTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(ScriptFailures, NameTheLineWhatWasExpectedAndWhatWasFound)
{
    const FailureCase& failure = GetParam();
    const ScriptOutcome outcome = play(failure.script);
    EXPECT_EQ(outcome.status, failure.status);
    EXPECT_EQ(outcome.message.substr(0, std::string(failure.message).size()), failure.message) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptFailures,
    ::testing::Values(
        FailureCase { "expect scene \"Other\"", ScriptStatus::ExpectationFailed, "t.play:1: expected scene \"Other\", found \"Menu\"" },
        FailureCase { "\nexpect pref points 5", ScriptStatus::ExpectationFailed, "t.play:2: expected pref points = 5, found 0" },
        FailureCase { "expect text Label \"bye\"", ScriptStatus::ExpectationFailed, "t.play:1: expected text \"bye\", found \"hello\"" },
        FailureCase { "expect active Hidden yes", ScriptStatus::ExpectationFailed, "t.play:1: expected \"Hidden\" to be active, found it inactive" },
        FailureCase { "expect log \"second\"\nexpect log \"first\"", ScriptStatus::ExpectationFailed, "t.play:2: expected the log line \"first\" since log line 3" },
        FailureCase { "expect no-log \"second\"", ScriptStatus::ExpectationFailed, "t.play:1: did not expect the log line \"second\"" },
        FailureCase { "expect position Go 1 2", ScriptStatus::ExpectationFailed, "t.play:1: expected position (1, 2), found (540, 960)" },
        FailureCase { "tap Tell\nexpect link \"https://example.com/two\"\nexpect link \"https://example.com/one\"", ScriptStatus::ExpectationFailed,
            "t.play:3: expected the link \"https://example.com/one\", found none since the last one expected" },
        FailureCase { "tap Tell\nexpect shared \"bye\"", ScriptStatus::ExpectationFailed, "t.play:2: expected the shared text \"bye\"; since the last one expected:\n    \"hi\"" },
        FailureCase { "expect link \"https://example.com/one\"", ScriptStatus::ExpectationFailed, "t.play:1: expected the link \"https://example.com/one\", found none" },
        FailureCase { "expect volume Speaker 1", ScriptStatus::ExpectationFailed, "t.play:1: expected volume 1, found 0.5" },
        FailureCase { "expect volume Label 1", ScriptStatus::BadScript, "t.play:1: \"Label\" has no sound source" },
        FailureCase { "expect fill Go 0.9999993", ScriptStatus::ExpectationFailed, "t.play:1: expected fill 0.9999993, found 1" },
        // Unlike set pref, set fill waits for the first scene: it changes what the scene holds.
        FailureCase { "set fill Go 0.25\nexpect fill Go 0.3", ScriptStatus::ExpectationFailed, "t.play:2: expected fill 0.3, found 0.25" },
        FailureCase { "set fill Go 7\nexpect fill Go 0", ScriptStatus::ExpectationFailed, "t.play:2: expected fill 0, found 1" },
        FailureCase { "expect fill Label 1", ScriptStatus::BadScript, "t.play:1: \"Label\" has no image" },
        FailureCase { "tap Nowhere", ScriptStatus::BadScript, "t.play:1: no object named \"Nowhere\" in scene \"Menu\"" },
        FailureCase { "tap Canvas/Nowhere", ScriptStatus::BadScript, "t.play:1: no object \"Canvas/Nowhere\" (nothing named \"Nowhere\" at that step)" },
        FailureCase { "tap Greeter", ScriptStatus::BadScript, "t.play:1: \"Greeter\" has no rectangle on the screen to aim at" },
        FailureCase { "frobnicate 3", ScriptStatus::BadScript, "t.play:1: unknown command \"frobnicate\"" },
        FailureCase { "frames many", ScriptStatus::BadScript, "t.play:1: \"many\" is not a 32-bit integer" },
        FailureCase { "expect text Label hello", ScriptStatus::BadScript, "t.play:1: the text must be written in double quotes" },
        FailureCase { "expect active Hidden maybe", ScriptStatus::BadScript, "t.play:1: expected yes or no, found \"maybe\"" },
        FailureCase { "drag Go Label", ScriptStatus::BadScript, "t.play:1: expected 3 word(s) after the command, found 2" },
        FailureCase { "expect scene \"Menu", ScriptStatus::BadScript, "t.play:1: a quoted text is not closed" },
        FailureCase { "touch up", ScriptStatus::BadScript, "t.play:1: no finger is down to lift" },
        FailureCase { "wait 1e12", ScriptStatus::BadScript, "t.play:1: a wait lasts from 0 to 86400 seconds" },
        FailureCase { "wait -1", ScriptStatus::BadScript, "t.play:1: a wait lasts from 0 to 86400 seconds" },
        FailureCase { "frame-rate 0", ScriptStatus::BadScript, "t.play:1: a frame rate is from 1 to 1000 frames a second" },
        FailureCase { "frame-rate 1e9", ScriptStatus::BadScript, "t.play:1: a frame rate is from 1 to 1000 frames a second" },
        // At the speaker's half volume times the effects' share of 0.7.
        FailureCase { "tap Ring\nexpect sound thud", ScriptStatus::ExpectationFailed,
            "t.play:2: expected the sound thud; heard since the last one expected:\n    chime at volume 0.35\n    coin at volume 0.35" },
        FailureCase { "tap Ring\nexpect sound coin\nexpect sound chime", ScriptStatus::ExpectationFailed,
            "t.play:3: expected the sound chime, heard none since the last one expected" },
        FailureCase { "tap Ring\nexpect no-sound coin", ScriptStatus::ExpectationFailed, "t.play:2: did not expect the sound coin" },
        FailureCase { "expect sound boom", ScriptStatus::BadScript, "t.play:1: expected chime, thud, coin or cheer, found \"boom\"" },
        // Switched-off children do not count.
        FailureCase { "expect children Canvas 4", ScriptStatus::ExpectationFailed, "t.play:1: expected 4 active children of \"Canvas\", found 3" },
        FailureCase { "drag-by Go 5 5 steps 5000000000", ScriptStatus::BadScript, "t.play:1: a drag may end in \"steps N\" with N from 1 to 100000" },
        // A malformed line is found before anything runs, even after a failing one.
        FailureCase { "expect scene \"Other\"\nframes -1", ScriptStatus::BadScript, "t.play:2: a number of frames cannot be negative" }));

}
