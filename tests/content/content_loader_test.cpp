#include "platform/content/content_loader.h"

#include "platform/content/platform_components.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sidethink {

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const std::pair<std::string, std::string> kGame { "game.json", R"({"firstScene": "Menu"})" };
const std::string kBox = R"({"name": "Box", "components": [{"type": "Image"}]})";
const std::string kBadColour = R"({"name": "Box", "components": [{"type": "Image", "color": "#zz0000"}]})";

std::pair<std::string, std::string> scene(const std::string& file, const std::string& name, const std::string& objects = "[]")
{
    return { "scenes/" + file, R"({"scene": ")" + name + R"(", "objects": )" + objects + "}" };
}

class ContentFiles : public test::TempFolder {
public:
    explicit ContentFiles(const Files& files)
    {
        for (const auto& [path, text] : files)
            write(path, text);
    }
};

// A loader of the engine's own components, and a check that notes the scenes each
// load showed it, as the game's checks see them.
class Loader {
public:
    explicit Loader(const Files& files)
        : m_files(files)
        , loader(m_files.path())
    {
        loader.registerClasses([this](ComponentRegistry& registry) {
            ++registrations;
            registerPlatformComponents(registry);
        });
        ContentCheck noting;
        noting.eachScene = [this](const BuiltScene& scene, ContentErrors&) { shown.push_back(scene.name); };
        noting.afterScenes = [this](World&, ContentErrors&) {
            std::sort(shown.begin(), shown.end());
            checked.push_back(std::exchange(shown, {}));
        };
        loader.addCheck(std::move(noting));
    }

private:
    ContentFiles m_files;

public:
    ContentLoader loader;
    std::atomic<int> registrations = 0;
    // The scenes each load showed the check, by name.
    std::vector<std::vector<std::string>> checked;
    std::vector<std::string> shown;
    // What a host's end of the run was given, each time.
    std::vector<ContentErrors> ended;
    EndOnInvalidContent end() { return [this](const ContentErrors& errors) { ended.push_back(errors); }; }
};

using Names = std::vector<std::string>;

// A start reads what its first frame needs and no more, and holds only what it
// checked. Where the first scene is not in the file named after it, every file is
// read to find it; where what it reads has a fault, every fault of the content is
// named.
TEST(ContentLoader, AFirstSceneLoadReadsAndHoldsOnlyWhatTheFirstFrameNeeds)
{
    const auto brokenLevel = std::pair<std::string, std::string> { "scenes/level.json", R"({"scene": "Level 1", "objects": [)" };
    struct Case {
        const char* where;
        Files files;
        Names scenes;
        std::size_t errors;
        std::string alsoNeeded = {};
    };
    const Case cases[] = {
        { "in the file named after it", { kGame, scene("menu.json", "Menu", "[" + kBox + "]"), brokenLevel }, { "Menu" }, 0 },
        { "in another file", { kGame, scene("start.json", "Menu"), scene("menu.json", "Other") }, { "Menu" }, 0 },
        { "in another file, the one named after it broken", { kGame, scene("start.json", "Menu"), { "scenes/menu.json", R"({"scene": "Menu", "objects": [)" } },
            { "Menu" }, 1 },
        { "with the scene a picture shows", { kGame, scene("menu.json", "Menu"), scene("level-1.json", "Level 1"), brokenLevel }, { "Level 1", "Menu" }, 0, "Level 1" },
        { "with the scene a picture shows, its number padded", { kGame, scene("menu.json", "Menu"), scene("level-01.json", "Level 1"), brokenLevel },
            { "Level 1", "Menu" }, 0, "Level 1" },
        { "with a fault in a scene the start does not read", { kGame, scene("menu.json", "Menu"), scene("level-1.json", "Level 1", "[" + kBadColour + "]") },
            { "Menu" }, 0 },
        { "with a fault in the first scene, and one beyond it", { kGame, scene("menu.json", "Menu", "[" + kBadColour + "]"), scene("level-1.json", "Level 1", "[" + kBadColour + "]") },
            { "Menu" }, 2 },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.where);
        Loader files(one.files);
        const CheckedContent first = files.loader.loadFirstScene(one.alsoNeeded);
        EXPECT_EQ(first.errors.size(), one.errors) << (first.errors.empty() ? "" : first.errors.front().describe() + " / " + first.errors.back().describe());
        if (one.errors == 0) {
            EXPECT_EQ(first.content.sceneNames(), one.scenes);
            EXPECT_FALSE(first.content.complete());
            EXPECT_EQ(files.checked.front(), one.scenes);
        }
    }
}

// A checked load keeps each file as text without its spaces; a scene built from
// that is the scene the file says, spaces, quotes and escapes inside its texts too.
TEST(ContentLoader, ScenesBuiltAfterTheirCheckAreWhatTheFilesSay)
{
    const std::string said = R"(  two  spaces, a \"quote\", a back\\slash, a\ttab, a line\nbreak and \u00e9 )";
    const std::string label = R"({"name": "Say \" it",   "components": [ {"type": "Text",
        "text": ")" + said + R"("} ]})";
    const std::string stamp = R"({"object": {"name": "Stamp", "components": [{"type": "Text", "text": "from  the template"}]}})";
    Loader files({ kGame, scene("menu.json", "Menu", "[ " + label + " ,\n\t" + kBox + " ]"), { "templates/stamp.json", stamp } });
    const CheckedContent checked = files.loader.checkEverything();
    ASSERT_TRUE(checked.errors.empty()) << checked.errors.front().describe();
    World world(nullptr);
    checked.content.buildTemplates(world);
    ASSERT_EQ(world.templateRoots().size(), 1u);
    EXPECT_EQ(world.templateRoots().front()->component<Text>()->text, "from  the template");
    for (int build = 0; build < 2; ++build) {
        const std::vector<GameObject*> roots = checked.content.buildScene("Menu", world);
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0]->name(), "Say \" it");
        ASSERT_NE(roots[0]->component<Text>(), nullptr);
        EXPECT_EQ(roots[0]->component<Text>()->text, "  two  spaces, a \"quote\", a back\\slash, a\ttab, a line\nbreak and \u00e9 ");
        EXPECT_EQ(roots[1]->name(), "Box");
    }
}

// Each later scene is read and checked the first time it is asked for, alone: the
// game's checks see it and the templates, not again what was read before.
TEST(ContentLoader, ReadsEachLaterSceneWhenFirstAskedFor)
{
    Loader files({ kGame, scene("menu.json", "Menu"), scene("level-01.json", "Level 1", "[" + kBox + "]"), scene("finale.json", "Last"), scene("zz.json", "Hidden") });
    CheckedContent first = files.loader.loadFirstScene();
    ASSERT_TRUE(first.errors.empty()) << first.errors.front().describe();
    ContentLibrary& content = first.content;
    files.loader.readEachSceneWhenAsked(content, files.end());

    EXPECT_TRUE(content.hasScene("Level 1"));
    EXPECT_EQ(content.sceneFile("Level 1"), "scenes/level-01.json");
    // Not in the file named after it: found among the files not read yet.
    EXPECT_TRUE(content.hasScene("Hidden"));
    EXPECT_FALSE(content.hasScene("Nowhere"));
    EXPECT_EQ(content.sceneNames(), (Names { "Hidden", "Level 1", "Menu" }));
    EXPECT_EQ(files.checked, (std::vector<Names> { { "Menu" }, { "Level 1" }, { "Hidden" } }));
    EXPECT_TRUE(files.ended.empty());
    EXPECT_EQ(files.registrations, 1);
}

// A fault found in a later scene ends the run naming every fault of the content,
// each with its file, object and field, and the faulty scene is never held.
TEST(ContentLoader, AFaultInALaterSceneEndsTheRunNamingEveryFault)
{
    const Files faulty { kGame, scene("menu.json", "Menu"), scene("level-1.json", "Level 1", "[" + kBadColour + "]"), scene("level-2.json", "Level 2", "[" + kBadColour + "]") };
    struct Case {
        const char* how;
        void (ContentLoader::*readLater)(ContentLibrary&, EndOnInvalidContent) const;
    };
    const Case cases[] = {
        { "each scene when asked", &ContentLoader::readEachSceneWhenAsked },
        { "the rest when asked", &ContentLoader::readRestWhenAsked },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.how);
        Loader files(faulty);
        CheckedContent first = files.loader.loadFirstScene();
        ASSERT_TRUE(first.errors.empty()) << first.errors.front().describe();
        (files.loader.*one.readLater)(first.content, files.end());

        EXPECT_FALSE(first.content.hasScene("Level 1"));
        ASSERT_EQ(files.ended.size(), 1u);
        const ContentErrors& errors = files.ended.front();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].file, "scenes/level-1.json");
        EXPECT_EQ(errors[0].objectPath, "Box");
        EXPECT_EQ(errors[0].field, "Image.color");
        EXPECT_EQ(errors[1].file, "scenes/level-2.json");
        EXPECT_EQ(first.content.sceneNames(), (Names { "Menu" }));
    }
}

// The rest read at once is every scene, and the library is complete from then on.
TEST(ContentLoader, ReadsTheRestAtOnceWhenAnotherSceneIsAskedFor)
{
    Loader files({ kGame, scene("menu.json", "Menu"), scene("level-1.json", "Level 1"), scene("how.json", "How") });
    CheckedContent first = files.loader.loadFirstScene();
    ASSERT_TRUE(first.errors.empty()) << first.errors.front().describe();
    files.loader.readRestWhenAsked(first.content, files.end());
    EXPECT_TRUE(first.content.hasScene("Menu"));
    EXPECT_FALSE(first.content.complete());
    EXPECT_TRUE(first.content.hasScene("How"));
    EXPECT_TRUE(first.content.complete());
    EXPECT_EQ(first.content.sceneNames(), (Names { "How", "Level 1", "Menu" }));
    EXPECT_TRUE(files.ended.empty());
}

// The window's way: everything checked beside the game, then taken by the library
// the game plays on; a library that took everything asks nothing more.
TEST(ContentLoader, ALibraryAdoptsACheckOfEverythingMadeOnAnotherThread)
{
    Loader files({ kGame, scene("menu.json", "Menu"), scene("level-1.json", "Level 1") });
    CheckedContent first = files.loader.loadFirstScene();
    ASSERT_TRUE(first.errors.empty()) << first.errors.front().describe();
    int asked = 0;
    first.content.readLaterScenesWith([&](const ContentLibrary&, std::string_view) {
        ++asked;
        return ContentLibrary();
    });
    CheckedContent all;
    std::thread checking([&] { all = files.loader.checkEverything(); });
    checking.join();
    ASSERT_TRUE(all.errors.empty()) << all.errors.front().describe();
    first.content.adoptScenes(std::move(all.content));
    EXPECT_TRUE(first.content.complete());
    EXPECT_TRUE(first.content.hasScene("Level 1"));
    EXPECT_FALSE(first.content.hasScene("Nowhere"));
    EXPECT_EQ(asked, 0);
}

// Each scene is built once for every check, yet each check's faults are said
// together, after the load's own, in the order of the scenes it names (by name
// where it names none), whatever order the files are read in; then what it finds
// in the templates.
TEST(ContentLoader, SaysEachChecksFaultsTogetherInItsOwnOrderOfScenes)
{
    const ContentFiles files({ kGame, scene("menu.json", "Menu"), scene("b.json", "Level 1"), scene("a.json", "Level 2", "[" + kBadColour + "]"),
        { "templates/stamp.json", R"({"object": {"name": "Stamp"}})" } });
    ContentLoader loader(files.path());
    loader.registerClasses(registerPlatformComponents);
    auto noting = [](std::string check, std::optional<std::vector<std::string>> scenes) {
        ContentCheck each { std::move(scenes), {}, {} };
        each.eachScene = [check](const BuiltScene& built, ContentErrors& errors) {
            errors.push_back({ built.file, {}, {}, check + " saw " + built.name + " with " + std::to_string(built.roots.size()) + " root(s)" });
        };
        each.afterScenes = [check](World& templates, ContentErrors& errors) {
            errors.push_back({ "templates", {}, {}, check + " saw " + std::to_string(templates.templateRoots().size()) + " template(s) and " + std::to_string(templates.roots().size()) + " scene object(s)" });
        };
        return each;
    };
    loader.addCheck(noting("the levels' check", std::vector<std::string> { "Level 2", "Level 9", "Level 1" }));
    loader.addCheck(noting("every scene's check", std::nullopt));
    std::vector<std::string> said;
    for (const ContentError& error : loader.checkEverything().errors)
        said.push_back(error.describe());
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.front().starts_with("scenes/a.json: Box: Image.color: ")) << said.front();
    said.erase(said.begin());
    const std::vector<std::string> expected {
        "scenes/a.json: the levels' check saw Level 2 with 1 root(s)",
        "scenes/b.json: the levels' check saw Level 1 with 0 root(s)",
        "templates: the levels' check saw 1 template(s) and 0 scene object(s)",
        "scenes/b.json: every scene's check saw Level 1 with 0 root(s)",
        "scenes/a.json: every scene's check saw Level 2 with 1 root(s)",
        "scenes/menu.json: every scene's check saw Menu with 0 root(s)",
        "templates: every scene's check saw 1 template(s) and 0 scene object(s)",
    };
    EXPECT_EQ(said, expected);
}

// The classes are made once, by whichever load comes first, even two at once on
// two threads.
TEST(ContentLoader, MakesTheClassesOnceForLoadsOnAnyThread)
{
    const ContentFiles files({ kGame, scene("menu.json", "Menu", "[" + kBox + "]") });
    ContentLoader loader(files.path());
    std::atomic<int> registrations = 0;
    loader.registerClasses([&](ComponentRegistry& registry) {
        ++registrations;
        registerPlatformComponents(registry);
    });
    ContentErrors seen[2];
    std::thread one([&] { seen[0] = loader.checkEverything().errors; });
    std::thread other([&] { seen[1] = loader.checkEverything().errors; });
    one.join();
    other.join();
    EXPECT_TRUE(seen[0].empty());
    EXPECT_TRUE(seen[1].empty());
    EXPECT_EQ(registrations, 1);
}

}

}
