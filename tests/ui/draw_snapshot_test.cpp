#include "platform/ui/draw_snapshot.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace sidethink;

namespace {

DrawCommand labelled(std::string_view sprite, std::string_view text)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Label;
    command.spriteName = sprite;
    command.text = text;
    return command;
}

}

// The faded picture outlives the scene it was taken from, and a copy of it must
// outlive the picture it was copied from: its texts are its own. The texts are
// short, so they sit inside the string that holds them, where a copy's views
// would otherwise still point.
TEST(DrawSnapshot, ACopyOrAMoveHoldsItsOwnTexts)
{
    const std::string sprite = "emoji:⭐";
    const DrawCommand first = labelled(sprite, "Go");
    const DrawCommand second = labelled(sprite, "No");

    DrawSnapshot taken;
    taken.take({ &first, 1 });
    const DrawSnapshot copied = taken;
    DrawSnapshot assigned;
    assigned = taken;
    DrawSnapshot source;
    source.take({ &first, 1 });
    const DrawSnapshot moved = std::move(source);
    // The originals take another picture into the same storage.
    taken.take({ &second, 1 });
    source.take({ &second, 1 });

    for (const DrawSnapshot* snapshot : std::initializer_list<const DrawSnapshot*> { &copied, &assigned, &moved }) {
        ASSERT_EQ(snapshot->commands().size(), 1u);
        EXPECT_EQ(snapshot->commands()[0].text, "Go");
        EXPECT_EQ(snapshot->commands()[0].spriteName, sprite);
    }
    EXPECT_EQ(taken.commands()[0].text, "No");
}
