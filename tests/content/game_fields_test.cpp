#include "ads/settings.h"
#include "app/game_behaviours.h"
#include "support/engine_fixture.h"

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
            { object("Parent"), object("Hint", { { { "type", "clueHandler" }, { "clueBox", nullptr }, { "parent", "Parent" }, { "clues", { "Look up." } } } }) },
            sceneFileName(0) + ": Hint: clueHandler.clueBox: required, but null" },
        { "a top bar in a scene without the points label",
            { object("Paper Bck"), object("Bar", { { { "type", "inGameCurrencyDisplayHandler" } } }) },
            sceneFileName(0) + ": Bar: inGameCurrencyDisplayHandler: inGameCurrencyDisplayHandler looks up an object named \"PointTxt\", and this file has none" },
    };
    for (const MissingData& c : cases) {
        SCOPED_TRACE(c.fault);
        const ContentErrors errors = contentErrors({ "Level 1", { scene("Level 1", c.objects) } }, [](ComponentRegistry& registry) { registerGameBehaviours(registry, defaultSettings()); });
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string() : errors.front().describe());
        EXPECT_EQ(errors.front().describe(), c.expected);
    }
}

}
