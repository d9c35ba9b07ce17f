#include "support/engine_fixture.h"
#include "support/game_behaviours.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

struct MissingData {
    const char* fault;
    JsonList objects;
    std::string expected; // the one error, as the content check prints it
};

// The game's behaviours say what they cannot work without, so a scene that leaves
// it out is refused at load instead of doing nothing when the player taps.
TEST(GameBehaviourFields, MissingDataIsAContentErrorWithFileObjectAndField)
{
    const MissingData cases[] = {
        { "a tick level without its tick", { object("Level", { { { "type", "level_1_Tick" } } }) },
            sceneFileName(0) + ": Level: level_1_Tick.tick: required, but missing" },
        { "a hint button whose box is null",
            { object("Parent"), object("PointTxt"), object("Hint", { { { "type", "clueHandler" }, { "clueBox", nullptr }, { "parent", "Parent" }, { "clues", { "Look up." } } } }) },
            sceneFileName(0) + ": Hint: clueHandler.clueBox: required, but null" },
        { "a top bar in a scene without the points label",
            { object("Paper Bck"), object("AdManager"), object("Bar", { { { "type", "inGameCurrencyDisplayHandler" } } }) },
            sceneFileName(0) + ": Bar: inGameCurrencyDisplayHandler: inGameCurrencyDisplayHandler looks up an object named \"PointTxt\", and this file has none" },
        { "a settings screen in a game whose first scene keeps no music", { object("Screen", { { { "type", "settingsHandler" } } }) },
            sceneFileName(0) + ": Screen: settingsHandler: settingsHandler looks up an object named \"Music\", kept from the first scene, and neither this file nor \"Level 1\" has one" },
        { "a drop target without the object it switches", { object("Fence", { { { "type", "drop_level20" } } }) },
            sceneFileName(0) + ": Fence: drop_level20.sheep: required, but missing" },
        { "a drag follower whose canvas is null", { object("Cloud", { { { "type", "drag_level3" }, { "canvas", nullptr } } }) },
            sceneFileName(0) + ": Cloud: drag_level3.canvas: required, but null" },
        { "a touch-follow level with one collider", { object("Box"), object("Finger", { { { "type", "drag_level9" }, { "c1", "Box" } } }) },
            sceneFileName(0) + ": Finger: drag_level9.c2: required, but missing" },
        { "an answer level without its label", { object("Keypad", { { { "type", "level15" } } }) },
            sceneFileName(0) + ": Keypad: level15.text: required, but missing" },
        { "a level select with no level buttons",
            { object("A"), object("Select", { { { "type", "levels" }, { "levelsUnlocked", { "A" } }, { "buttons", Json::array() }, { "nxt", "A" }, { "bck", "A" } } }) },
            sceneFileName(0) + ": Select: levels.buttons: required, but empty" },
    };
    for (const MissingData& c : cases) {
        SCOPED_TRACE(c.fault);
        const ContentErrors errors = contentErrors({ "Level 1", { scene("Level 1", c.objects) } }, test::addGameBehaviours);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string() : errors.front().describe());
        EXPECT_EQ(errors.front().describe(), c.expected);
    }
}

// An object the first scene keeps is found from every other scene's file, and a
// template's copy finds its scene's objects in whatever scene it is copied into;
// only what neither the file nor the first scene holds is refused.
//
//   Menu (first)       Music, AdManager, Settings with settingsHandler
//   Settings           Screen with settingsHandler and MusicSwitchLook: uses the kept Music
//   Level 1            Canvas, Bar (top bar) with PointTxt and Paper Bck: uses the kept AdManager
//   Level 2            Screen with settingsHandler, and a Music of its own
//   template Box       rewardadboxHandler, whose "Canvas" is the scene's
TEST(GameBehaviourFields, ObjectsTheFirstSceneKeepsAreFoundFromEveryScene)
{
    const Json settings = object("Settings", { { { "type", "settingsHandler" } } });
    const Json look = { { "type", "MusicSwitchLook" }, { "mute", "Screen" }, { "unmute", "Screen" }, { "note", "Screen" } };
    const Json box = { { "object", object("Box", { { { "type", "rewardadboxHandler" } } }) } };
    const GameContent game { "Menu",
        { scene("Menu", { object("Music"), object("AdManager"), settings }),
            scene("Settings", { object("Screen", { { { "type", "settingsHandler" } }, look, { { "type", "Text" } } }) }),
            scene("Level 1", { object("Canvas"), object("Bar", { { { "type", "inGameCurrencyDisplayHandler" } } }, { object("Paper Bck"), object("PointTxt") }) }),
            scene("Level 2", { object("Music"), object("Screen", { { { "type", "settingsHandler" } } }) }) },
        { box } };
    const ContentErrors kept = contentErrors(game, test::addGameBehaviours);
    EXPECT_TRUE(kept.empty()) << kept.front().describe();

    // The same game with a start screen that keeps neither.
    GameContent bare = game;
    bare.scenes[0] = scene("Menu", { settings });
    std::vector<std::string> refused;
    for (const ContentError& error : contentErrors(bare, test::addGameBehaviours))
        refused.push_back(error.describe());
    const std::string keptFrom = ", kept from the first scene, and neither this file nor \"Menu\" has one";
    EXPECT_EQ(refused, (std::vector<std::string> {
                           "templates/template-0.json: Box: rewardadboxHandler: rewardadboxHandler looks up an object named \"AdManager\"" + keptFrom,
                           sceneFileName(0) + ": Settings: settingsHandler: settingsHandler looks up an object named \"Music\"" + keptFrom,
                           sceneFileName(1) + ": Screen: settingsHandler: settingsHandler looks up an object named \"Music\"" + keptFrom,
                           sceneFileName(1) + ": Screen: MusicSwitchLook: MusicSwitchLook looks up an object named \"Music\"" + keptFrom,
                           sceneFileName(2) + ": Bar: inGameCurrencyDisplayHandler: inGameCurrencyDisplayHandler looks up an object named \"AdManager\"" + keptFrom,
                       }));
}

}

// A check of everything reads the first scene first, for what it keeps, from the
// file named after it; the objects kept are the first scene's wherever its file is:
// in a file named otherwise, or in one that comes before the file named after it.
TEST(GameBehaviourFields, ObjectsKeptAreTheFirstScenesWhicheverFileHoldsIt)
{
    const std::string keeping = R"({"scene": "Menu", "objects": [{"name": "Music"}]})";
    const std::string keepingNothing = R"({"scene": "Menu", "objects": [{"name": "Title"}]})";
    const std::string settings = R"({"scene": "Settings", "objects": [{"name": "Screen", "components": [{"type": "settingsHandler"}]}]})";
    const std::string refused = "scenes/settings.json: Screen: settingsHandler: settingsHandler looks up an object named \"Music\", kept from the first scene, and neither this file nor \"Menu\" has one";
    struct Case {
        const char* where;
        std::vector<std::pair<std::string, std::string>> scenes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "in the file named after it", { { "menu.json", keeping } }, {} },
        { "in a file named otherwise", { { "start.json", keepingNothing } }, { refused } },
        { "in a file before the one named after it", { { "a-start.json", keepingNothing }, { "menu.json", keeping } },
            { "scenes/menu.json: scene \"Menu\" is already defined in scenes/a-start.json", refused } },
        { "in the file named after it, a later file naming it too", { { "menu.json", keeping }, { "x-start.json", keepingNothing } },
            { "scenes/x-start.json: scene \"Menu\" is already defined in scenes/menu.json" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        test::TempFolder folder;
        folder.write("game.json", R"({"firstScene": "Menu"})");
        folder.write("scenes/settings.json", settings);
        for (const auto& [file, text] : c.scenes)
            folder.write("scenes/" + file, text);
        std::vector<std::string> said;
        for (const ContentError& error : test::checkedWith(folder.path(), {}))
            said.push_back(error.describe());
        EXPECT_EQ(said, c.expected);
    }
}
