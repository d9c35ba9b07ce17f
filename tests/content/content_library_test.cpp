#include "platform/content/content_library.h"

#include "platform/content/object_builder.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/component_registry.h"
#include "platform/scene/world.h"
#include "platform/core/small_file.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include "platform/content/platform_components.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sidethink {

namespace {

namespace fs = std::filesystem;

// Keeps the score; buttons add to it, and content points it at its label.
class Scoreboard final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Scoreboard";
    static void describe(ClassBuilder<Scoreboard>& d)
    {
        d.field("points", &Scoreboard::points)
            .field("speed", &Scoreboard::speed)
            .field("title", &Scoreboard::title)
            .field("words", &Scoreboard::words)
            .field("tint", &Scoreboard::tint)
            .field("offset", &Scoreboard::offset)
            .field("label", &Scoreboard::label)
            .field("hint", &Scoreboard::hint)
            .field("keys", &Scoreboard::keys)
            .operation("reset", &Scoreboard::reset)
            .operation("add", &Scoreboard::add)
            .operation("rename", &Scoreboard::rename);
    }

    std::int32_t points = 0;
    float speed = 0;
    std::string title;
    std::vector<std::string> words;
    Color tint;
    Vec2 offset;
    ComponentRef<Text> label;
    ObjectRef hint;
    std::vector<ObjectRef> keys;

    void reset() { points = 0; }
    void add(std::int32_t amount) { points += amount; }
    void rename(const std::string& name) { title = name; }
};

// Lives on templates, which point at each other and at a scoreboard inside them.
class Spark final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Spark";

    static void describe(ClassBuilder<Spark>& d) { d.field("next", &Spark::next).field("board", &Spark::board); }

    ObjectRef next;
    ComponentRef<Scoreboard> board;
};

// Cannot work without its bulb and its list of names, and finds its switch by name.
class Lamp final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Lamp";

    static void describe(ClassBuilder<Lamp>& d) { d.field("bulb", &Lamp::bulb).required().field("names", &Lamp::names).required().looksUp("Switch"); }

    ObjectRef bulb;
    std::vector<std::string> names;
};

ComponentRegistry testRegistry()
{
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registry.add<Scoreboard>();
    registry.add<Spark>();
    registry.add<Lamp>();
    return registry;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A content folder of its own under the temporary folder, gone with the test.
class ContentFolder : public test::TempFolder {
public:
    explicit ContentFolder(const Files& files)
    {
        for (const auto& [file, text] : files)
            write(file, text);
    }
};

const std::pair<std::string, std::string> kGame { "game.json", R"({"firstScene": "Menu"})" };

// The "Menu" scene that game.json opens, holding these objects.
std::pair<std::string, std::string> menu(const std::string& objects)
{
    return { "scenes/menu.json", R"({"scene": "Menu", "objects": )" + objects + "}" };
}

using ErrorParts = std::tuple<std::string, std::string, std::string, std::string>;

std::vector<ErrorParts> partsOf(const ContentErrors& errors)
{
    std::vector<ErrorParts> parts;
    for (const ContentError& error : errors)
        parts.emplace_back(error.file, error.objectPath, error.field, error.message);
    return parts;
}

ContentErrors load(const Files& files, const ComponentRegistry& registry)
{
    ContentFolder folder(files);
    ContentErrors errors;
    ContentLibrary::load(folder.path(), registry, errors);
    return errors;
}

// A scoreboard and a box to point things at; the cases add what is broken.
const std::string kScore = R"({"name": "Score", "components": [{"type": "Scoreboard"}]})";
const std::string kBox = R"({"name": "Box", "components": [{"type": "Image"}]})";

std::string button(const std::string& fields)
{
    return R"({"name": "Key", "components": [{"type": "Button", )" + fields + "}]}";
}

// Valid JSON, filled out with spaces to `size` bytes.
std::string paddedTo(std::string text, std::size_t size)
{
    text.resize(size, ' ');
    return text;
}

struct BrokenContent {
    const char* fault;
    Files files;
    ErrorParts expected;
};

void PrintTo(const BrokenContent& broken, std::ostream* out)
{
    *out << broken.fault;
}

class BrokenContentTest : public testing::TestWithParam<BrokenContent> { };

TEST_P(BrokenContentTest, ReportsExactlyTheFaultWithWhereItIs)
{
    const ComponentRegistry registry = testRegistry();
    EXPECT_EQ(partsOf(load(GetParam().files, registry)), std::vector<ErrorParts> { GetParam().expected });
}

// A switch, and a lamp whose component gets these fields.
std::string lampWith(const std::string& fields)
{
    return R"([{"name": "Switch"}, {"name": "Lamp", "components": [{"type": "Lamp")" + fields + "}]}]";
}

const BrokenContent kBrokenContent[] = {
    { "two keys of one name in an object",
        { kGame, menu("[]"), { "scenes/level.json", R"({"scene": "Level 1", "objects": [{"name": "Box", "name": "Crate"}]})" } },
        { "scenes/level.json", "objects[0]", "", "duplicate key \"name\"" } },
    { "two keys of one name in a component",
        { kGame, menu("[]"), { "scenes/level.json", R"({"scene": "Level 1", "objects": [{"name": "Box", "children": [
              {"name": "Lid", "components": [{"type": "Image"}, {"type": "Text", "text": "a", "text": "b"}]}]}]})" } },
        { "scenes/level.json", "objects[0].children[0].components[1]", "", "duplicate key \"text\"" } },
    { "two keys of one name at the top of game.json",
        { { "game.json", R"({"firstScene": "Menu", "firstScene": "Menu"})" }, menu("[]") },
        { "game.json", "", "", "duplicate key \"firstScene\"" } },
    { "folder where a scene file should be",
        { kGame, menu("[]"), { "scenes/level.json/notes.txt", "" } },
        { "scenes/level.json", "", "", "the path names a folder, not a file" } },
    { "sprite name no host can draw",
        { kGame, menu(R"([{"name": "Star", "components": [{"type": "Image", "sprite": "shape:star"}]}])") },
        { "scenes/menu.json", "Star", "Image.sprite", "unknown sprite \"shape:star\" (sprites are \"emoji:<emoji>\" or shape:rect, shape:rounded, shape:circle, shape:line)" } },
    { "feel section no one reads",
        { kGame, menu("[]"), { "feel.json", R"({"sparkles": {}})" } },
        { "feel.json", "", "", "unknown section \"sparkles\"" } },
    { "feel key no one reads",
        { kGame, menu("[]"), { "feel.json", R"({"fade": {"second": 0.3}})" } },
        { "feel.json", "", "fade.second", "unknown key" } },
    { "feel time below zero",
        { kGame, menu("[]"), { "feel.json", R"({"fade": {"seconds": -1}})" } },
        { "feel.json", "", "fade.seconds", "expected a number from 0 to 1000000, got -1" } },
    { "feel count that is no whole number",
        { kGame, menu("[]"), { "feel.json", R"({"confetti": {"pieces": 2.5}})" } },
        { "feel.json", "", "confetti.pieces", "expected a whole number from 0 to 1000, got 2.5" } },
    { "feel colour that is no colour",
        { kGame, menu("[]"), { "feel.json", R"({"ripple": {"color": "grey"}})" } },
        { "feel.json", "", "ripple.color", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"grey\"" } },
    { "clip name no animation has",
        { kGame, menu(R"([{"name": "Rat", "components": [{"type": "Animation", "clip": "peak"}]}])") },
        { "scenes/menu.json", "Rat", "Animation.clip", "no clip is named \"peak\"; the clips are \"peek\", \"hop\", \"roll\", \"scurry\", \"bounce\"" } },
    { "feel tuning a clip there is not",
        { kGame, menu("[]"), { "feel.json", R"({"clips": {"wave": {"seconds": 1}}})" } },
        { "feel.json", "", "clips.wave", "unknown clip; no clip is named \"wave\"; the clips are \"peek\", \"hop\", \"roll\", \"scurry\", \"bounce\"" } },
    { "clip offset that is not a pair",
        { kGame, menu("[]"), { "feel.json", R"({"clips": {"peek": {"startOffset": [0]}}})" } },
        { "feel.json", "", "clips.peek.startOffset", "expected [x, y], each from -10000 to 10000, got [0]" } },
    { "fill beyond the whole picture",
        { kGame, menu(R"([{"name": "Bar", "components": [{"type": "Image", "fillAmount": 1.5}]}])") },
        { "scenes/menu.json", "Bar", "Image.fillAmount", "must lie in 0..1" } },
    { "fill from a fifth corner",
        { kGame, menu(R"([{"name": "Dial", "components": [{"type": "Image", "fillMethod": "Radial360", "fillOrigin": 4}]}])") },
        { "scenes/menu.json", "Dial", "Image.fillOrigin", "must lie in 0..3" } },
    { "group alpha beyond opaque",
        { kGame, menu(R"([{"name": "Group", "components": [{"type": "CanvasGroup", "alpha": 2}]}])") },
        { "scenes/menu.json", "Group", "CanvasGroup.alpha", "must lie in 0..1" } },
    { "volume below silence",
        { kGame, menu(R"([{"name": "Music", "components": [{"type": "SoundSource", "volume": -0.5}]}])") },
        { "scenes/menu.json", "Music", "SoundSource.volume", "must lie in 0..1" } },
    { "text of no size",
        { kGame, menu(R"([{"name": "Label", "components": [{"type": "Text", "fontSize": 0}]}])") },
        { "scenes/menu.json", "Label", "Text.fontSize", "must be above 0" } },
    { "required reference left out",
        { kGame, menu(lampWith(R"(, "names": ["a"])")) },
        { "scenes/menu.json", "Lamp", "Lamp.bulb", "required, but missing" } },
    { "required reference set to null",
        { kGame, menu(lampWith(R"(, "bulb": null, "names": ["a"])")) },
        { "scenes/menu.json", "Lamp", "Lamp.bulb", "required, but null" } },
    { "required list left empty",
        { kGame, menu(lampWith(R"(, "bulb": "Switch", "names": [])")) },
        { "scenes/menu.json", "Lamp", "Lamp.names", "required, but empty" } },
    { "object looked up by name missing from the file",
        { kGame, menu(R"([{"name": "Lamp", "components": [{"type": "Lamp", "bulb": "Lamp", "names": ["a"]}]}])") },
        { "scenes/menu.json", "Lamp", "Lamp", "Lamp looks up an object named \"Switch\", and this file has none" } },
    { "unknown component class",
        { kGame, menu(R"([{"name": "Box", "components": [{"type": "Wobble"}]}])") },
        { "scenes/menu.json", "Box", "", "unknown component type \"Wobble\"" } },
    { "component without a type",
        { kGame, menu(R"([{"name": "Box", "components": [{"sprite": "a"}]}])") },
        { "scenes/menu.json", "Box", "", "components[0]: missing \"type\"" } },
    { "unknown field",
        { kGame, menu(R"([{"name": "Box", "components": [{"type": "Image", "colour": "#ffffff"}]}])") },
        { "scenes/menu.json", "Box", "Image.colour", "Image has no field \"colour\"" } },
    { "text where an integer is wanted",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "points": "seven"}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.points", "expected an integer, got \"seven\"" } },
    { "fraction where an integer is wanted",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "points": 1.5}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.points", "expected an integer, got 1.5" } },
    { "integer beyond 32 bits",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "points": 3000000000}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.points", "expected an integer, got 3000000000 (out of the 32-bit range)" } },
    { "colour by name",
        { kGame, menu(R"([{"name": "Box", "components": [{"type": "Image", "color": "red"}]}])") },
        { "scenes/menu.json", "Box", "Image.color", "expected a colour (\"#rrggbb\" or \"#rrggbbaa\"), got \"red\"" } },
    { "vector too short",
        { kGame, menu(R"([{"name": "Box", "components": [{"type": "RectTransform", "size": [100]}]}])") },
        { "scenes/menu.json", "Box", "RectTransform.size", "expected a vector [x, y], got [100]" } },
    { "value the component refuses",
        { kGame, menu(R"([{"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 0}]}])") },
        { "scenes/menu.json", "Canvas", "Canvas.scaleFactor", "must be above 0" } },
    { "fault deep in the hierarchy",
        { kGame, menu(R"([{"name": "Canvas", "children": [{"name": "Keypad", "children": [
              {"name": "Key 7", "components": [{"type": "Text", "size": 3}]}]}]}])") },
        { "scenes/menu.json", "Canvas/Keypad/Key 7", "Text.size", "Text has no field \"size\"" } },
    { "reference to no object",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "hint": "Canvas/Missing"}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.hint", "no object at \"Canvas/Missing\"" } },
    { "reference to no template",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "hint": {"template": "Nope"}}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.hint", "no template \"Nope\"" } },
    { "path into another file",
        { kGame, menu(R"([{"name": "Score", "components": [{"type": "Scoreboard", "hint": "Ground"}]}])"),
            { "scenes/level.json", R"({"scene": "Level 1", "objects": [{"name": "Ground"}]})" } },
        { "scenes/menu.json", "Score", "Scoreboard.hint", "no object at \"Ground\"" } },
    { "one unresolved entry of an object list",
        { kGame, menu("[" + kBox + R"(, {"name": "Score", "components": [{"type": "Scoreboard", "keys": ["Box", "Bx"]}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.keys", "no object at \"Bx\"" } },
    { "component reference to an object without that component",
        { kGame, menu("[" + kBox + R"(, {"name": "Score", "components": [{"type": "Scoreboard", "label": "Box"}]}])") },
        { "scenes/menu.json", "Score", "Scoreboard.label", "the object at \"Box\" has no Text" } },
    { "button passing a text to an operation that takes an integer",
        { kGame, menu("[" + kScore + ", " + button(R"("target": "Score", "behaviour": "Scoreboard", "operation": "add", "argument": "seven")") + "]") },
        { "scenes/menu.json", "Key", "Button.operation", "operation \"Scoreboard.add\" takes an integer, but the button passes a text" } },
    { "button passing nothing to an operation that takes a text",
        { kGame, menu("[" + kScore + ", " + button(R"("target": "Score", "behaviour": "Scoreboard", "operation": "rename")") + "]") },
        { "scenes/menu.json", "Key", "Button.operation", "operation \"Scoreboard.rename\" takes a text, but the button passes no argument" } },
    { "button whose target lacks the behaviour",
        { kGame, menu("[" + kBox + ", " + button(R"("target": "Box", "behaviour": "Scoreboard", "operation": "reset")") + "]") },
        { "scenes/menu.json", "Key", "Button.target", "the target \"Box\" has no behaviour \"Scoreboard\"" } },
    { "button calling an operation the behaviour lacks",
        { kGame, menu("[" + kScore + ", " + button(R"("target": "Score", "behaviour": "Scoreboard", "operation": "explode")") + "]") },
        { "scenes/menu.json", "Key", "Button.operation", "behaviour \"Scoreboard\" has no operation \"explode\"" } },
    { "button naming a class that is no behaviour",
        { kGame, menu("[" + kBox + ", " + button(R"("target": "Box", "behaviour": "Image", "operation": "reset")") + "]") },
        { "scenes/menu.json", "Key", "Button.behaviour", "unknown behaviour \"Image\"" } },
    { "button without a target",
        { kGame, menu("[" + button(R"("behaviour": "Scoreboard", "operation": "reset")") + "]") },
        { "scenes/menu.json", "Key", "Button.target", "the button has no target object" } },
    { "button argument that is neither integer nor text",
        { kGame, menu("[" + kScore + ", " + button(R"("target": "Score", "behaviour": "Scoreboard", "operation": "add", "argument": true)") + "]") },
        { "scenes/menu.json", "Key", "Button.argument", "expected an integer or a text, got true" } },
    { "button whose target is not found is not also reported as unbound",
        { kGame, menu("[" + button(R"("target": "Scor", "behaviour": "Scoreboard", "operation": "reset")") + "]") },
        { "scenes/menu.json", "Key", "Button.target", "no object at \"Scor\"" } },
    { "object without a name",
        { kGame, menu(R"([{"name": "Canvas", "children": [{"name": "A"}, {"tag": "x"}]}])") },
        { "scenes/menu.json", "Canvas/children[1]", "", "missing \"name\"" } },
    { "object name with a slash",
        { kGame, menu(R"([{"name": "Key/7"}])") },
        { "scenes/menu.json", "Key/7", "", "the name \"Key/7\" contains '/', which separates the parts of object paths" } },
    { "misspelt object key",
        { kGame, menu(R"([{"name": "Box", "childen": []}])") },
        { "scenes/menu.json", "Box", "", "unknown key \"childen\"" } },
    { "position with two numbers",
        { kGame, menu(R"([{"name": "Box", "position": [1, 2]}])") },
        { "scenes/menu.json", "Box", "", "\"position\": expected a vector [x, y, z], got [1,2]" } },
    { "object that is no JSON object",
        { kGame, menu(R"([{"name": "Box"}, 7])") },
        { "scenes/menu.json", "", "", "objects[1]: expected an object, got 7" } },
    { "fault inside a template",
        { kGame, menu("[]"), { "templates/hint.json", R"({"object": {"name": "HintBox", "children": [{"name": "Label", "components": [{"type": "Text", "bold": "yes"}]}]}})" } },
        { "templates/hint.json", "HintBox/Label", "Text.bold", "expected true or false, got \"yes\"" } },
    { "invalid JSON",
        { kGame, menu("[]"), { "scenes/level.json", R"({"scene": "Level 1", "objects": [})" } },
        { "scenes/level.json", "", "", "invalid JSON at line 1, column 34: expected a value, found '}'" } },
    { "number beyond any value",
        { kGame, menu("[]"), { "scenes/level.json", R"({"scene": "Level 1", "objects": [], "size": 1e400})" } },
        { "scenes/level.json", "", "", "invalid JSON: number overflow parsing '1e400'" } },
    { "unknown top-level key",
        { kGame, { "scenes/menu.json", R"({"scene": "Menu", "objects": [], "camera": 1})" } },
        { "scenes/menu.json", "", "", "unknown key \"camera\"" } },
    { "scene without objects",
        { kGame, { "scenes/menu.json", R"({"scene": "Menu"})" } },
        { "scenes/menu.json", "", "", "missing \"objects\"" } },
    { "scene without a name",
        { kGame, menu("[]"), { "scenes/level.json", R"({"objects": []})" } },
        { "scenes/level.json", "", "", "missing \"scene\"" } },
    { "template without an object",
        { kGame, menu("[]"), { "templates/hint.json", "{}" } },
        { "templates/hint.json", "", "", "missing \"object\"" } },
    { "template whose object is no JSON object",
        { kGame, menu("[]"), { "templates/hint.json", R"({"object": ["HintBox"]})" } },
        { "templates/hint.json", "", "", "\"object\": expected an object, got [\"HintBox\"]" } },
    { "two scenes with one name",
        { kGame, menu("[]"), { "scenes/a.json", R"({"scene": "Menu", "objects": []})" } },
        { "scenes/menu.json", "", "", "scene \"Menu\" is already defined in scenes/a.json" } },
    { "two templates with one name",
        { kGame, menu("[]"), { "templates/a.json", R"({"object": {"name": "HintBox"}})" }, { "templates/b.json", R"({"object": {"name": "HintBox"}})" } },
        { "templates/b.json", "", "", "template \"HintBox\" is already defined in templates/a.json" } },
    { "first scene that names no scene",
        { { "game.json", R"({"firstScene": "Mnu"})" }, menu("[]") },
        { "game.json", "", "", "\"firstScene\": \"Mnu\" names no scene" } },
    { "game.json without a first scene",
        { { "game.json", R"({})" }, menu("[]") },
        { "game.json", "", "", "missing \"firstScene\"" } },
    { "no game.json",
        { menu("[]") },
        { "game.json", "", "", "the file is missing" } },
    { "folder where game.json should be",
        { { "game.json/notes.txt", "" }, menu("[]") },
        { "game.json", "", "", "the path names a folder, not a file" } },
    { "game.json over the size limit, refused unread",
        { { "game.json", paddedTo(R"({"firstScene": "Menu"})", kSmallFileLimit + 1) }, menu("[]") },
        { "game.json", "", "", "the file is 1048577 bytes, more than the 1048576 allowed" } },
};

INSTANTIATE_TEST_SUITE_P(ContentLibrary, BrokenContentTest, testing::ValuesIn(kBrokenContent), [](const testing::TestParamInfo<BrokenContent>& testCase) {
    std::string name;
    for (const char* c = testCase.param.fault; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

std::string repeated(std::string_view part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// An object named "A" with `depth` levels of children named "A" below it.
std::string nestedChildren(int depth)
{
    return repeated(R"({"name": "A", "children": [)", depth) + R"({"name": "A"})" + repeated("]}", depth);
}

struct DeepContent {
    const char* fault;
    std::string objects;
    ErrorParts expected; // the message is expected to start so
};

// Deep content ends in one clear message, never in a stack overflow.
TEST(ContentLibrary, RefusesContentNestedTooDeep)
{
    const ComponentRegistry registry = testRegistry();
    const std::string tooDeep = "arrays and objects nest more than 256 deep at byte ";
    std::string sixtyFourA = "A";
    for (int i = 1; i < ObjectBuilder::kDeepestObjectNesting; ++i)
        sixtyFourA += "/A";
    const DeepContent cases[] = {
        { "60,000 arrays where an object belongs", "[" + std::string(60000, '[') + std::string(60000, ']') + "]", { "scenes/level.json", "", "", tooDeep } },
        { "children 15,000 deep", "[" + nestedChildren(15000) + "]", { "scenes/level.json", "", "", tooDeep } },
        { "children 100 deep, which JSON allows", "[" + nestedChildren(100) + "]",
            { "scenes/level.json", sixtyFourA, "children", "objects nest more than 64 deep here; the children are not built" } },
    };
    for (const DeepContent& c : cases) {
        SCOPED_TRACE(c.fault);
        const ContentErrors errors = load({ kGame, menu("[]"), { "scenes/level.json", R"({"scene": "Level 1", "objects": )" + c.objects + "}" } }, registry);
        ASSERT_EQ(errors.size(), 1u);
        const auto& [file, objectPath, field, message] = c.expected;
        EXPECT_EQ(errors.front().file, file);
        EXPECT_EQ(errors.front().objectPath, objectPath);
        EXPECT_EQ(errors.front().field, field);
        EXPECT_TRUE(errors.front().message.starts_with(message)) << errors.front().message;
    }
    const ContentErrors deepest = load({ kGame, menu("[" + nestedChildren(ObjectBuilder::kDeepestObjectNesting - 1) + "]") }, registry);
    EXPECT_TRUE(deepest.empty()) << deepest.front().describe();
}

struct UnreadableScene {
    const char* fault;
    std::function<void(const fs::path& file)> make;
    std::string message;
};

// A scene file that is no file is refused as game.json would be, not passed over.
TEST(ContentLibrary, RefusesASceneFileThatIsNoRegularFile)
{
    const ComponentRegistry registry = testRegistry();
    const UnreadableScene cases[] = {
        { "a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "the path names a named pipe, not a file" },
        { "a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "the path names a device, not a file" },
        { "a link to nothing", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone.txt", file); }, "the file is missing" },
    };
    for (const UnreadableScene& c : cases) {
        SCOPED_TRACE(c.fault);
        ContentFolder folder({ kGame, menu("[]") });
        c.make(folder.path() / "scenes" / "level.json");
        ContentErrors errors;
        ContentLibrary::load(folder.path(), registry, errors);
        EXPECT_EQ(partsOf(errors), (std::vector<ErrorParts> { { "scenes/level.json", "", "", c.message } }));
    }
}

TEST(ContentLibrary, MissingFolderIsAnError)
{
    const ComponentRegistry registry = testRegistry();
    ContentErrors errors;
    const fs::path nowhere = fs::temp_directory_path() / "sidethink-no-such-content";
    ContentLibrary::load(nowhere, registry, errors);
    EXPECT_EQ(partsOf(errors), (std::vector<ErrorParts> { { nowhere.string(), "", "", "the content folder is missing" } }));
}

TEST(ContentLibrary, ReportsEveryFaultOfEveryFileAtOnce)
{
    const ComponentRegistry registry = testRegistry();
    const Files files {
        { "game.json", R"({"firstScene": "Menu", "music": true})" },
        { "scenes/level.json", R"({"scene": "Level 1", "objects": [)" },
        menu(R"([
            {"name": "Canvas", "components": [{"type": "Wobble"}], "children": [
                {"name": "Key 7", "components": [{"type": "Image", "fillMethod": "Spiral"},
                                                 {"type": "Button", "target": "Score", "behaviour": "Scoreboard", "operation": "add"}]}
            ]},
            {"name": "Score", "components": [{"type": "Scoreboard", "points": "seven", "hint": {"template": "Nope"}, "label": "Canvas"}]}
        ])"),
        { "templates/hint.json", R"({"object": {"name": "HintBox", "components": [{"type": "Text", "colour": "#000000"}]}})" },
    };
    const std::vector<ErrorParts> expected {
        { "game.json", "", "", "unknown key \"music\"" },
        { "scenes/level.json", "", "", "invalid JSON at line 1, column 34: expected a value, found the end of the text" },
        { "templates/hint.json", "HintBox", "Text.colour", "Text has no field \"colour\"" },
        { "scenes/menu.json", "Canvas", "", "unknown component type \"Wobble\"" },
        { "scenes/menu.json", "Canvas/Key 7", "Image.fillMethod", "unknown fill method \"Spiral\" (Horizontal, Vertical, Radial90, Radial180 or Radial360)" },
        { "scenes/menu.json", "Score", "Scoreboard.points", "expected an integer, got \"seven\"" },
        { "scenes/menu.json", "Score", "Scoreboard.hint", "no template \"Nope\"" },
        { "scenes/menu.json", "Score", "Scoreboard.label", "the object at \"Canvas\" has no Text" },
        { "scenes/menu.json", "Canvas/Key 7", "Button.operation", "operation \"Scoreboard.add\" takes an integer, but the button passes no argument" },
    };
    EXPECT_EQ(partsOf(load(files, registry)), expected);
}

// A small game that uses every feature: nested objects, every field kind, references
// by path, to templates and to components, and templates that refer to each other.
const Files kGoodContent {
    kGame,
    { "scenes/level.json", R"({"scene": "Level 1", "objects": [{"name": "Ground"}]})" },
    menu(R"([
        {"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 2, "sortingOrder": 3}], "children": [
            {"name": "Keypad", "tag": "pad", "position": [1, 2, 3], "children": [
                {"name": "Row"},
                {"name": "Row", "children": [
                    {"name": "Key 7", "components": [
                        {"type": "RectTransform", "size": [80, 90], "anchoredPosition": [10, 20]},
                        {"type": "Button", "target": "Score", "behaviour": "Scoreboard", "operation": "add", "argument": 7}]}
                ]},
                {"name": "Key 8", "active": false, "components": [
                    {"type": "Button", "target": "Score", "behaviour": "Scoreboard", "operation": "rename", "argument": "Best"}]}
            ]},
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0", "color": "#ff000080"}]}
        ]},
        {"name": "Score", "components": [
            {"type": "Image"},
            {"type": "Scoreboard", "points": 3, "speed": 1.5, "title": "Score", "words": ["a", "b"], "tint": "#00ff00",
             "offset": [4, 5], "label": "Canvas/Label", "hint": {"template": "HintBox"},
             "keys": ["Canvas/Keypad/Row/Key 7", null, "Canvas/Keypad/Key 8"]}]}
    ])"),
    { "templates/hint_box.json", R"({"object": {"name": "HintBox", "components": [{"type": "Spark", "next": {"template": "Spark"}, "board": "HintBox/Board"}],
        "children": [{"name": "Board", "components": [{"type": "Scoreboard", "points": 9}]}]}})" },
    { "templates/spark.json", R"({"object": {"name": "Spark", "tag": "fx", "components": [{"type": "Spark", "next": {"template": "HintBox"}}]}})" },
    { "templates/notes.txt", "not content: only JSON files count" },
};

class GoodContent : public testing::Test {
protected:
    GoodContent()
        : m_folder(kGoodContent)
        , library(ContentLibrary::load(m_folder.path(), registry, errors))
    {
    }

    GameObject& child(GameObject& parent, std::size_t index)
    {
        EXPECT_LT(index, parent.children().size());
        return *parent.children().at(index);
    }

private:
    ContentFolder m_folder;

protected:
    ComponentRegistry registry = testRegistry();
    ContentErrors errors;
    ContentLibrary library;
    World world;
};

TEST_F(GoodContent, LoadsWithoutErrors)
{
    EXPECT_EQ(partsOf(errors), std::vector<ErrorParts> {});
    EXPECT_EQ(library.firstScene(), "Menu");
    EXPECT_EQ(library.sceneNames(), (std::vector<std::string> { "Level 1", "Menu" }));
    EXPECT_TRUE(library.hasScene("Level 1"));
    EXPECT_FALSE(library.hasScene("Level 2"));
}

TEST(ContentLibrary, FeelTakesWhatItsFileSaysAndKeepsTheRest)
{
    const ComponentRegistry registry = testRegistry();
    ContentFolder folder({ kGame, menu("[]"), { "feel.json", R"({"fade": {"seconds": 0.5}, "ripple": {"color": "#ff000080"}})" } });
    ContentErrors errors;
    const ContentLibrary library = ContentLibrary::load(folder.path(), registry, errors);
    ASSERT_EQ(partsOf(errors), std::vector<ErrorParts> {});
    EXPECT_FLOAT_EQ(library.feel().fade.seconds, 0.5f);
    EXPECT_EQ(library.feel().ripple.color, (Color { 1, 0, 0, float(0x80) / 255 }));
    EXPECT_EQ(library.feel().confetti.pieces, FeelSettings {}.confetti.pieces);
}

TEST_F(GoodContent, BuildsTheHierarchyInFileOrderWithoutBringingItToLife)
{
    library.buildTemplates(world);
    const std::vector<GameObject*> roots = library.buildScene("Menu", world);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Canvas");
    EXPECT_EQ(roots[1]->name(), "Score");
    EXPECT_EQ(world.roots(), roots);

    GameObject& keypad = child(*roots[0], 0);
    EXPECT_EQ(keypad.name(), "Keypad");
    EXPECT_EQ(keypad.tag(), "pad");
    EXPECT_EQ(keypad.localPosition(), (Vec3 { 1, 2, 3 }));
    ASSERT_EQ(keypad.children().size(), 3u);
    EXPECT_EQ(child(keypad, 1).name(), "Row");
    EXPECT_EQ(child(child(keypad, 1), 0).name(), "Key 7");
    EXPECT_TRUE(child(keypad, 1).activeSelf());
    EXPECT_FALSE(child(keypad, 2).activeSelf());
    EXPECT_EQ(child(*roots[0], 1).name(), "Label");

    for (GameObject* root : roots) {
        EXPECT_FALSE(root->isLive());
        EXPECT_FALSE(root->isTemplate());
    }
    EXPECT_TRUE(library.buildScene("Level 2", world).empty());
}

TEST_F(GoodContent, SetsFieldsBeforeComponentsAreAttached)
{
    library.buildTemplates(world);
    const std::vector<GameObject*> roots = library.buildScene("Menu", world);
    ASSERT_EQ(roots.size(), 2u);

    // The canvas places and scales itself from its factor when attached.
    auto* canvas = roots[0]->component<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(roots[0]->localScale(), 2.0f);

    // The anchored position only reaches the object's position when attached.
    GameObject& key7 = child(child(child(*roots[0], 0), 1), 0);
    auto* rect = key7.component<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, (Vec2 { 80, 90 }));
    EXPECT_EQ(rect->anchoredPosition(), (Vec2 { 10, 20 }));

    auto* text = child(*roots[0], 1).component<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(text->color, (Color { 1, 0, 0, 128.0f / 255 }));

    auto* score = roots[1]->component<Scoreboard>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->indexOnOwner(), 1u);
    EXPECT_EQ(score->points, 3);
    EXPECT_EQ(score->speed, 1.5f);
    EXPECT_EQ(score->title, "Score");
    EXPECT_EQ(score->words, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(score->tint, (Color { 0, 1, 0, 1 }));
    EXPECT_EQ(score->offset, (Vec2 { 4, 5 }));
}

TEST_F(GoodContent, ResolvesReferencesByPathTemplateAndComponent)
{
    library.buildTemplates(world);
    const std::vector<GameObject*> roots = library.buildScene("Menu", world);
    ASSERT_EQ(roots.size(), 2u);
    GameObject& keypad = child(*roots[0], 0);
    auto* score = roots[1]->component<Scoreboard>();
    ASSERT_NE(score, nullptr);

    EXPECT_EQ(score->label.get(), child(*roots[0], 1).component<Text>());
    EXPECT_EQ(score->label.index(), 1u);
    GameObject* hintBox = world.findTemplate("HintBox");
    ASSERT_NE(hintBox, nullptr);
    EXPECT_EQ(score->hint.get(), hintBox);
    ASSERT_EQ(score->keys.size(), 3u);
    // "Row" names two objects; the path goes on under the one that has a "Key 7".
    EXPECT_EQ(score->keys[0].get(), &child(child(keypad, 1), 0));
    EXPECT_FALSE(score->keys[1].isSet());
    EXPECT_EQ(score->keys[2].get(), &child(keypad, 2));
}

TEST_F(GoodContent, TemplatesReferToEachOtherAndToTheirOwnParts)
{
    library.buildTemplates(world);
    GameObject* hintBox = world.findTemplate("HintBox");
    GameObject* spark = world.findTemplate("Spark");
    ASSERT_NE(hintBox, nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(hintBox->isTemplate());
    EXPECT_TRUE(child(*hintBox, 0).isTemplate());
    EXPECT_EQ(spark->tag(), "fx");

    EXPECT_EQ(hintBox->component<Spark>()->next.get(), spark);
    EXPECT_EQ(spark->component<Spark>()->next.get(), hintBox);
    Scoreboard* board = hintBox->component<Spark>()->board.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(&board->owner(), &child(*hintBox, 0));
    EXPECT_EQ(board->points, 9);
}

TEST_F(GoodContent, ButtonsAreBoundAndCallTheirOperation)
{
    library.buildTemplates(world);
    const std::vector<GameObject*> roots = library.buildScene("Menu", world);
    ASSERT_EQ(roots.size(), 2u);
    GameObject& keypad = child(*roots[0], 0);
    auto* add = child(child(keypad, 1), 0).component<Button>();
    auto* rename = child(keypad, 2).component<Button>();
    ASSERT_NE(add, nullptr);
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(add->isBound());
    EXPECT_TRUE(rename->isBound());

    add->press();
    rename->press();
    auto* score = roots[1]->component<Scoreboard>();
    EXPECT_EQ(score->points, 10);
    EXPECT_EQ(score->title, "Best");
}

TEST_F(GoodContent, EachBuildMakesFreshObjects)
{
    library.buildTemplates(world);
    const std::vector<GameObject*> first = library.buildScene("Menu", world);
    const std::vector<GameObject*> second = library.buildScene("Menu", world);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[1], second[1]);
    // References point within the build they belong to.
    EXPECT_EQ(second[1]->component<Scoreboard>()->label.get(), child(*second[0], 1).component<Text>());
}

// feel.json tunes a clip for every object that plays it, in scenes and in template
// copies alike; a clip it leaves alone plays as the code gives it.
TEST(ContentLibraryClips, ObjectsPlayTheirClipAsFeelTunesIt)
{
    const std::string rat = R"({"name": "Rat", "components": [{"type": "Animation", "clip": "peek"}]})";
    const ComponentRegistry registry = testRegistry();
    for (const bool tuned : { true, false }) {
        SCOPED_TRACE(tuned ? "tuned" : "as the code gives it");
        Files files { kGame, menu("[" + rat + "]"), { "templates/rat.json", R"({"object": )" + rat + "}" } };
        if (tuned)
            files.push_back({ "feel.json", R"({"clips": {"peek": {"seconds": 2, "startOffset": [0, -30]}}})" });
        ContentFolder folder(files);
        ContentErrors errors;
        const ContentLibrary library = ContentLibrary::load(folder.path(), registry, errors);
        ASSERT_EQ(partsOf(errors), std::vector<ErrorParts> {});
        World world;
        library.buildTemplates(world);
        GameObject& inScene = *library.buildScene("Menu", world).at(0);
        GameObject& copied = world.buildCopy(*world.findTemplate("Rat"), nullptr, BuiltAs::SceneObject);
        const AnimationClip& coded = *findClip(kAnimationClips, "peek");
        for (GameObject* object : { &inScene, &copied }) {
            Animation& animation = *object->component<Animation>();
            animation.play();
            EXPECT_EQ(animation.motion().seconds, tuned ? 2 : coded.seconds);
            EXPECT_EQ(animation.motion().startOffset, tuned ? (Vec2 { 0, -30 }) : coded.startOffset);
            EXPECT_EQ(animation.motion().startScale, coded.startScale) << "what feel.json leaves out keeps its value";
        }
    }
}

}
}
