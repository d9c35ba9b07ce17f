#include "support/engine_fixture.h"
#include "support/game_behaviours.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::enginetest;
using nlohmann::json;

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
            { object("A"), object("Select", { { { "type", "levels" }, { "levelsUnlocked", { "A" } }, { "buttons", json::array() }, { "nxt", "A" }, { "bck", "A" } } }) },
            sceneFileName(0) + ": Select: levels.buttons: required, but empty" },
    };
    for (const MissingData& c : cases) {
        SCOPED_TRACE(c.fault);
        const ContentErrors errors = contentErrors({ "Level 1", { scene("Level 1", c.objects) } }, test::addGameBehaviours);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string() : errors.front().describe());
        EXPECT_EQ(errors.front().describe(), c.expected);
    }
}

}
