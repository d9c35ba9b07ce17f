#include "hosts/headless/script_runner.h"

#include "hosts/headless/access_commands.h"
#include "hosts/headless/ad_commands.h"
#include "hosts/headless/effect_commands.h"
#include "hosts/headless/recorded_links.h"
#include "hosts/headless/scene_printer.h"
#include "hosts/headless/target_lookup.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/media/sound_source.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <cmath>
#include <ostream>
#include <sstream>

namespace sidethink::headless {

namespace {

struct ScriptFailure {
    ScriptStatus status;
    std::string message;
};

bool parseInt(const std::string& word, std::int64_t& value)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool parseNumber(const std::string& word, double& value)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

std::string quote(const std::string& text) { return "\"" + text + "\""; }

// The shape of each command: its words after the command name, and what each must be.
enum class Word { Number, Count, Target, Text, Key, YesNo, Literal, Fill, AdShown, Slot, Sound, Effect, KeyName };

struct CommandShape {
    std::vector<std::string> name;
    std::vector<Word> words;
    bool optionalSteps = false; // may end in "steps N"
};

const std::vector<CommandShape>& shapes()
{
    static const std::vector<CommandShape> known {
        { { "frames" }, { Word::Count } },
        { { "frame-rate" }, { Word::Number } },
        { { "wait", "hold" }, {} },
        { { "wait" }, { Word::Number } },
        { { "tap" }, { Word::Target } },
        { { "tap-at" }, { Word::Number, Word::Number } },
        { { "drag" }, { Word::Target, Word::Literal, Word::Target }, true },
        { { "drag-by" }, { Word::Target, Word::Number, Word::Number }, true },
        { { "touch", "down" }, { Word::Number, Word::Number } },
        { { "touch", "move" }, { Word::Number, Word::Number } },
        { { "touch", "up" }, {} },
        { { "accel" }, { Word::Number, Word::Number, Word::Number } },
        { { "key" }, { Word::KeyName } },
        { { "set", "pref" }, { Word::Key, Word::Count } },
        { { "set", "fill" }, { Word::Target, Word::Number } },
        { { "expect", "scene" }, { Word::Text } },
        { { "expect", "pref" }, { Word::Key, Word::Count } },
        { { "expect", "active" }, { Word::Target, Word::YesNo } },
        { { "expect", "text" }, { Word::Target, Word::Text } },
        { { "expect", "position" }, { Word::Target, Word::Number, Word::Number } },
        { { "expect", "fill" }, { Word::Target, Word::Number } },
        { { "expect", "link" }, { Word::Text } },
        { { "expect", "shared" }, { Word::Text } },
        { { "expect", "volume" }, { Word::Target, Word::Number } },
        { { "expect", "children" }, { Word::Target, Word::Count } },
        { { "expect", "log" }, { Word::Text } },
        { { "expect", "no-log" }, { Word::Text } },
        { { "expect", "focus" }, { Word::Text } },
        { { "expect", "announced" }, { Word::Text } },
        { { "expect", "sound" }, { Word::Sound } },
        { { "expect", "no-sound" }, { Word::Sound } },
        { { "print", "tree" }, {} },
        { { "print", "screen" }, {} },
        { { "print", "prefs" }, {} },
        { { "print", "log" }, {} },
        { { "print", "access" }, {} },
        { { "ad", "close" }, {} },
        { { "ad", "watch" }, {} },
        { { "ad", "fill" }, { Word::Fill } },
        { { "expect", "ad", "interstitial" }, { Word::Slot } },
        { { "expect", "ad" }, { Word::AdShown } },
        { { "expect", "effect" }, { Word::Effect, Word::Count } },
        { { "expect", "effect-at" }, { Word::Effect, Word::Number, Word::Number } },
        { { "expect", "effect-on" }, { Word::Effect, Word::Target } },
        { { "expect", "effect-text" }, { Word::Text } },
        { { "expect", "counter" }, { Word::Target, Word::Count, Word::Count } },
        { { "expect", "mark" }, { Word::Text, Word::Count } },
    };
    return known;
}

const CommandShape* shapeOf(const ScriptLine& line)
{
    for (const CommandShape& shape : shapes()) {
        if (line.words.size() < shape.name.size())
            continue;
        bool matches = true;
        for (std::size_t i = 0; i < shape.name.size(); ++i)
            matches = matches && !line.quoted[i] && line.words[i] == shape.name[i];
        if (matches)
            return &shape;
    }
    return nullptr;
}

// Lines that set up the device before the game starts, when they come first.
bool setsUpDevice(const ScriptLine& line)
{
    return (line.words[0] == "set" && line.words[1] == "pref") || (line.words[0] == "ad" && line.words.size() > 1 && line.words[1] == "fill");
}

}

ScriptRunner::ScriptRunner(Engine& engine, std::string scriptName, std::ostream& out, std::vector<std::string> interstitialUnits)
    : m_engine(engine)
    , m_scriptName(std::move(scriptName))
    , m_out(out)
    , m_interstitialUnits(std::move(interstitialUnits))
    , m_logCursor(engine.log().lineCount())
{
    // As with the log, what came before this script is not its to expect.
    if (const auto* recorded = dynamic_cast<const RecordedLinks*>(&engine.links())) {
        m_linkCursor = recorded->opened().size();
        m_sharedCursor = recorded->shared().size();
    }
    startWithoutAdFill(engine);
    engine.setRenderer([this](const FrameOutput& frame) {
        m_screen.take(frame.commands);
        if (m_collectsAnnouncements)
            if (const AccessView* view = frame.access)
                m_announced.insert(m_announced.end(), view->announcements.begin(), view->announcements.end());
        if (m_alsoDrawn)
            m_alsoDrawn(frame);
    });
}

void ScriptRunner::bad(const ScriptLine& line, const std::string& message) const
{
    throw ScriptFailure { ScriptStatus::BadScript, m_scriptName + ":" + std::to_string(line.number) + ": " + message + "\n    " + line.text };
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& message) const
{
    throw ScriptFailure { ScriptStatus::ExpectationFailed, m_scriptName + ":" + std::to_string(line.number) + ": " + message + "\n    " + line.text };
}

void ScriptRunner::check(const ScriptLine& line) const
{
    const CommandShape* shape = shapeOf(line);
    if (!shape)
        bad(line, "unknown command " + quote(line.words[0]));
    std::size_t expected = shape->name.size() + shape->words.size();
    std::size_t count = line.words.size();
    if (shape->optionalSteps && count == expected + 2) {
        std::int64_t steps = 0;
        if (line.words[expected] != "steps" || !parseInt(line.words[expected + 1], steps) || steps < 1 || steps > kMaxDragSteps)
            bad(line, "a drag may end in \"steps N\" with N from 1 to " + std::to_string(kMaxDragSteps));
        count = expected;
    }
    if (count != expected)
        bad(line, "expected " + std::to_string(shape->words.size()) + " word(s) after the command, found " + std::to_string(line.words.size() - shape->name.size()));
    for (std::size_t i = 0; i < shape->words.size(); ++i) {
        const std::string& word = line.words[shape->name.size() + i];
        const bool quoted = line.quoted[shape->name.size() + i];
        std::int64_t integer = 0;
        double number = 0;
        switch (shape->words[i]) {
        case Word::Number:
            if (!parseNumber(word, number))
                bad(line, quote(word) + " is not a number");
            if (shape->name[0] == "wait" && (number < 0 || number > kMaxWaitSeconds))
                bad(line, "a wait lasts from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds");
            if (shape->name[0] == "frame-rate" && (number < kMinFrameRate || number > kMaxFrameRate))
                bad(line, "a frame rate is from " + std::to_string(static_cast<int>(kMinFrameRate)) + " to " + std::to_string(static_cast<int>(kMaxFrameRate)) + " frames a second");
            break;
        case Word::Count:
            if (!parseInt(word, integer) || integer < INT32_MIN || integer > INT32_MAX)
                bad(line, quote(word) + " is not a 32-bit integer");
            if (shape->name[0] == "frames" && integer < 0)
                bad(line, "a number of frames cannot be negative");
            if ((shape->name.back() == "effect" || shape->name.back() == "mark") && integer < 0)
                bad(line, "a number of effects cannot be negative");
            break;
        case Word::Text:
            if (!quoted)
                bad(line, "the text must be written in double quotes");
            break;
        case Word::YesNo:
            if (word != "yes" && word != "no")
                bad(line, "expected yes or no, found " + quote(word));
            break;
        case Word::Literal:
            if (word != "to")
                bad(line, "expected \"to\" between the two targets");
            break;
        case Word::Fill:
            if (!parseFillRate(word))
                bad(line, "expected always, never or a fill rate from 0 to 1, found " + quote(word));
            break;
        case Word::AdShown:
            if (word != "none" && word != "banner" && word != "rewarded")
                bad(line, "expected none, banner, interstitial N or rewarded, found " + quote(word));
            break;
        case Word::Slot:
            if (!parseInt(word, integer) || integer < 1 || integer > 6)
                bad(line, "expected an interstitial slot from 1 to 6, found " + quote(word));
            break;
        case Word::Sound:
            if (!soundEffectNamed(word))
                bad(line, "expected " + everySoundEffectName() + ", found " + quote(word));
            break;
        case Word::Effect:
            if (!parseEffectKind(word))
                bad(line, quote(word) + " is not an effect: right-answer, ripple, wobble, rising-text, confetti, counter, ease-in or fade");
            break;
        case Word::KeyName:
            if (!parseScriptKey(word))
                bad(line, "expected a key, " + std::string(kScriptKeyNames) + ", found " + quote(word));
            break;
        case Word::Key:
        case Word::Target:
            break;
        }
    }
}

ScriptRunner::~ScriptRunner() { m_engine.setRenderer({}); }

ScriptOutcome ScriptRunner::run(const std::string& source)
{
    std::vector<ScriptSyntaxError> syntaxErrors;
    std::vector<ScriptLine> lines = splitScript(source, syntaxErrors);
    if (!syntaxErrors.empty())
        return { ScriptStatus::BadScript, m_scriptName + ":" + std::to_string(syntaxErrors.front().line) + ": " + syntaxErrors.front().message };
    try {
        for (const ScriptLine& line : lines)
            check(line);
        // Announcements are news of one frame: a script that expects any collects them
        // from its first frame on. Any other reads the screen in words only where a
        // line asks for it (print access, expect focus, a key), from that line on.
        m_collectsAnnouncements = m_collectsAnnouncements || std::any_of(lines.begin(), lines.end(), [](const ScriptLine& line) {
            return line.words.size() > 1 && line.words[0] == "expect" && line.words[1] == "announced";
        });
        // The first frame brings in the first scene. Preferences and the ad fill set
        // before any other command are what the device had before the game started.
        bool started = false;
        for (const ScriptLine& line : lines) {
            if (!started && !setsUpDevice(line)) {
                frames(1);
                started = true;
            }
            execute(line);
        }
        if (!started)
            frames(1);
    } catch (const ScriptFailure& failure) {
        return { failure.status, failure.message };
    }
    return {};
}

void ScriptRunner::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        m_engine.runFrame(m_frameTime);
        m_sounds.follow(m_engine.frameOutput());
        ++m_frames;
    }
}

// The hold starts with the scene load a solve asks for, at the next frame; it lasts
// its time at most, so a hold that never ends cannot keep a script running.
void ScriptRunner::waitForHold()
{
    if (m_engine.scenes().hasRequest())
        frames(1);
    const double longest = m_engine.effects().settings().hold.seconds;
    for (double waited = 0; m_engine.effects().holding() && waited <= longest; waited += m_frameTime)
        frames(1);
}

GameObject& ScriptRunner::target(const ScriptLine& line, const std::string& name) const
{
    TargetLookup found = lookUpTarget(m_engine.world(), name);
    if (!found.object)
        bad(line, found.problem + " in scene " + quote(m_engine.scenes().activeScene()));
    return *found.object;
}

Image& ScriptRunner::imageOf(const ScriptLine& line, const std::string& name) const
{
    auto* image = target(line, name).component<Image>();
    if (!image)
        bad(line, quote(name) + " has no image");
    return *image;
}

Vec2 ScriptRunner::centreOf(const ScriptLine& line, const std::string& name)
{
    // A load asked for takes the screen at the start of the next frame, before any
    // input of that frame arrives; so the target is looked up in the scene it will reach.
    if (m_engine.scenes().hasRequest())
        frames(1);
    GameObject& object = target(line, name);
    const LayoutFrame frame = frameOf(object);
    if (!frame.hasRect)
        bad(line, quote(name) + " has no rectangle on the screen to aim at");
    return frame.rect.centre();
}

void ScriptRunner::tapAt(Vec2 point)
{
    m_engine.input().contactDown(0, point);
    frames(1);
    m_engine.input().contactUp(0, point);
    frames(1);
}

void ScriptRunner::drag(Vec2 from, Vec2 to, int steps)
{
    Input& input = m_engine.input();
    input.contactDown(0, from);
    frames(1);
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        input.contactMove(0, from + (to - from) * t);
        frames(1);
    }
    input.contactUp(0, to);
    frames(1);
}

static double numberOf(const std::string& word)
{
    double value = 0;
    parseNumber(word, value);
    return value;
}

static std::int32_t integerOf(const std::string& word)
{
    std::int64_t value = 0;
    parseInt(word, value);
    return static_cast<std::int32_t>(value);
}

static int dragSteps(const ScriptLine& line, std::size_t stepsAt)
{
    return line.words.size() == stepsAt + 2 ? integerOf(line.words[stepsAt + 1]) : ScriptRunner::kDefaultDragSteps;
}

void ScriptRunner::execute(const ScriptLine& line)
{
    const auto& w = line.words;
    const std::string& command = w[0];
    if (command == "frames") {
        frames(integerOf(w[1]));
    } else if (command == "wait" && w[1] == "hold") {
        waitForHold();
    } else if (command == "wait") {
        // Enough frames for that much game time, counting a hair under as reached.
        frames(static_cast<int>(std::ceil(numberOf(w[1]) / m_frameTime - 1e-6)));
    } else if (command == "frame-rate") {
        m_frameTime = 1.0 / numberOf(w[1]);
    } else if (command == "tap") {
        tapAt(centreOf(line, w[1]));
    } else if (command == "tap-at") {
        tapAt({ static_cast<float>(numberOf(w[1])), static_cast<float>(numberOf(w[2])) });
    } else if (command == "drag") {
        drag(centreOf(line, w[1]), centreOf(line, w[3]), dragSteps(line, 4));
    } else if (command == "drag-by") {
        const Vec2 from = centreOf(line, w[1]);
        drag(from, from + Vec2 { static_cast<float>(numberOf(w[2])), static_cast<float>(numberOf(w[3])) }, dragSteps(line, 4));
    } else if (command == "touch") {
        Input& input = m_engine.input();
        if (w[1] == "down" || w[1] == "move") {
            const Vec2 point { static_cast<float>(numberOf(w[2])), static_cast<float>(numberOf(w[3])) };
            if (w[1] == "down") {
                if (m_touching)
                    bad(line, "the finger is already down; lift it with \"touch up\" first");
                input.contactDown(0, point);
                m_touching = true;
            } else {
                if (!m_touching)
                    bad(line, "no finger is down; put one down with \"touch down X Y\" first");
                input.contactMove(0, point);
            }
            m_touchPosition = point;
        } else {
            if (!m_touching)
                bad(line, "no finger is down to lift");
            input.contactUp(0, m_touchPosition);
            m_touching = false;
        }
        frames(1);
    } else if (command == "accel") {
        m_engine.input().setAcceleration({ static_cast<float>(numberOf(w[1])), static_cast<float>(numberOf(w[2])), static_cast<float>(numberOf(w[3])) });
    } else if (command == "key") {
        pressKey(*parseScriptKey(w[1]));
    } else if (command == "set" && w[1] == "pref") {
        m_engine.prefs().set(w[2], integerOf(w[3]));
    } else if (command == "set") {
        imageOf(line, w[2]).setFillAmount(static_cast<float>(numberOf(w[3])));
    } else if (command == "expect") {
        expect(line);
    } else if (command == "print") {
        print(line);
    } else if (command == "ad") {
        adCommand(line);
    }
}

void ScriptRunner::expect(const ScriptLine& line)
{
    const auto& w = line.words;
    const std::string& what = w[1];
    if (what == "scene") {
        const std::string& active = m_engine.scenes().activeScene();
        if (active != w[2])
            fail(line, "expected scene " + quote(w[2]) + ", found " + quote(active));
    } else if (what == "pref") {
        const std::int32_t found = m_engine.prefs().get(w[2]);
        if (found != integerOf(w[3]))
            fail(line, "expected pref " + w[2] + " = " + w[3] + ", found " + std::to_string(found));
    } else if (what == "active") {
        const bool wanted = w[3] == "yes";
        const bool found = target(line, w[2]).activeInHierarchy();
        if (found != wanted)
            fail(line, "expected " + quote(w[2]) + (wanted ? " to be active" : " to be inactive") + ", found it " + (found ? "active" : "inactive"));
    } else if (what == "text") {
        GameObject& object = target(line, w[2]);
        auto* label = object.componentInChildren<Text>();
        if (!label)
            bad(line, quote(w[2]) + " has no text label");
        if (label->text != w[3])
            fail(line, "expected text " + quote(w[3]) + ", found " + quote(label->text));
    } else if (what == "position") {
        const Vec3 found = target(line, w[2]).worldPosition();
        const double x = numberOf(w[3]), y = numberOf(w[4]);
        constexpr double kTolerance = 0.01;
        if (std::abs(found.x - x) > kTolerance || std::abs(found.y - y) > kTolerance) {
            std::ostringstream message;
            message << "expected position (" << x << ", " << y << "), found (" << found.x << ", " << found.y << ")";
            fail(line, message.str());
        }
    } else if (what == "fill") {
        const float found = imageOf(line, w[2]).fillAmount();
        // Close enough to tell a fill just short of full (0.9999993) from a full one.
        constexpr double kTolerance = 1e-7;
        const double wanted = numberOf(w[3]);
        if (std::abs(found - wanted) > kTolerance) {
            std::ostringstream message;
            message.precision(9);
            message << "expected fill " << wanted << ", found " << found;
            fail(line, message.str());
        }
    } else if (what == "volume") {
        auto* source = target(line, w[2]).component<SoundSource>();
        if (!source)
            bad(line, quote(w[2]) + " has no sound source");
        if (source->volume != static_cast<float>(numberOf(w[3]))) {
            std::ostringstream message;
            message << "expected volume " << numberOf(w[3]) << ", found " << source->volume;
            fail(line, message.str());
        }
    } else if (what == "link" || what == "shared") {
        expectRecorded(line);
    } else if (what == "focus") {
        const std::string found = focusedLabel(m_engine.access().view());
        if (found != w[2])
            fail(line, "expected the focus on " + quote(w[2]) + ", found it on " + quote(found));
    } else if (what == "announced") {
        expectInOrder(line, m_announced, m_announcedCursor, "the announcement");
    } else if (what == "children") {
        int active = 0;
        for (const GameObject* child : target(line, w[2]).children())
            active += child->activeInHierarchy() && !child->removalRequested() ? 1 : 0;
        if (active != integerOf(w[3]))
            fail(line, "expected " + w[3] + " active children of " + quote(w[2]) + ", found " + std::to_string(active));
    } else if (what == "ad") {
        expectAd(line);
    } else if (what == "sound" || what == "no-sound") {
        expectSound(line);
    } else if (what.starts_with("effect") || what == "counter") {
        expectEffect(line);
    } else if (what == "mark") {
        const auto commands = m_screen.commands();
        const auto found = std::count_if(commands.begin(), commands.end(), [&](const DrawCommand& command) { return command.mark == w[2]; });
        if (found != integerOf(w[3]))
            fail(line, "expected " + w[3] + " still mark(s) " + quote(w[2]) + " on the screen, found " + std::to_string(found));
    } else if (what == "log" || what == "no-log") {
        const Log& log = m_engine.log();
        std::size_t matched = log.lineCount();
        for (std::size_t index = m_logCursor; index < log.lineCount(); ++index) {
            const std::string* entry = log.line(index);
            if (entry && *entry == w[2]) {
                matched = index;
                break;
            }
        }
        const bool found = matched < log.lineCount();
        if (what == "log") {
            if (!found)
                fail(line, "expected the log line " + quote(w[2]) + " since log line " + std::to_string(m_logCursor + 1) + "; the log since then:\n" + logSince(log, m_logCursor));
            m_logCursor = matched + 1;
        } else if (found) {
            fail(line, "did not expect the log line " + quote(w[2]) + ", found it as log line " + std::to_string(matched + 1));
        }
    }
}

// A key goes to the game with the last frame's view; one frame runs, then as many
// as the stand-in finger needs to carry out what the key asked (a tap's release,
// a carry to its place). An Escape the game does not use would quit the window;
// here it does nothing.
void ScriptRunner::pressKey(ScriptKey key)
{
    m_engine.access().key(key.key, key.modifiers);
    frames(1);
    while (m_engine.access().busy())
        frames(1);
}

// Links, shared texts and announcements are matched in order, like log lines: each
// expectation looks from just after the one matched before it.
void ScriptRunner::expectInOrder(const ScriptLine& line, const std::vector<std::string>& seen, std::size_t& cursor, const std::string& what)
{
    for (std::size_t index = cursor; index < seen.size(); ++index) {
        if (seen[index] == line.words[2]) {
            cursor = index + 1;
            return;
        }
    }
    std::string since;
    for (std::size_t index = cursor; index < seen.size(); ++index)
        since += "\n    " + quote(seen[index]);
    fail(line, "expected " + what + " " + quote(line.words[2]) + (since.empty() ? ", found none since the last one expected" : "; since the last one expected:" + since));
}

void ScriptRunner::expectRecorded(const ScriptLine& line)
{
    const auto* recorded = dynamic_cast<const RecordedLinks*>(&m_engine.links());
    if (!recorded)
        bad(line, "this run does not record its links");
    if (line.words[1] == "link")
        expectInOrder(line, recorded->opened(), m_linkCursor, "the link");
    else
        expectInOrder(line, recorded->shared(), m_sharedCursor, "the shared text");
}

void ScriptRunner::print(const ScriptLine& line)
{
    const std::string& what = line.words[1];
    if (what == "tree")
        printTree(m_engine.world(), m_engine.scenes().activeScene(), m_out);
    else if (what == "screen")
        printScreen(m_screen.commands(), m_engine.scenes().activeScene(), m_engine.prefs().get("points"), m_out);
    else if (what == "access")
        printAccess(m_engine.access().view(), m_out);
    else if (what == "prefs")
        for (auto& [key, value] : m_engine.prefs().values())
            m_out << key << " = " << value << "\n";
    else
        m_out << logSince(m_engine.log(), 0);
    m_out.flush();
}

}
