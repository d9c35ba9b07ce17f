#include "desktop_fixture.h"

#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

struct Drawn {
    std::string object;
    DrawCommand::Kind kind;
    float alpha;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
    return out << drawn.object << (drawn.kind == DrawCommand::Kind::Picture ? " picture" : " label") << " at alpha " << drawn.alpha;
}

std::vector<Drawn> described(std::span<const DrawCommand> commands)
{
    std::vector<Drawn> out;
    for (const DrawCommand& command : commands)
        out.push_back({ command.object->name(), command.kind, command.color.a });
    return out;
}

}

// Front [Canvas, order 1]  └── Cyan
// Back [Canvas, order 0]   ├── Red
//                          ├── Faded [CanvasGroup 0.5] └── Blue, with a label
//                          ├── Hidden, switched off
//                          ├── Empty bar, filled to 0
//                          └── Clear, fully transparent
// Every host draws what this list says, in its order: the desktop's pictures show
// the same scenes pixel by pixel (scene_drawer_test.cpp).
TEST(DrawList, ListsWhatShowsBottomFirstWithGroupAlphasAndKeepsItsStorage)
{
    const std::string labelled = R"({"type": "Text", "text": "hi", "color": "#ffffff"})";
    const std::string faded = R"({"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [)"
        + picture("Blue", 540, 1720, 200, 200, R"("color": "#0000ff")", labelled) + "]}";
    const SceneContent scene("[" + canvas("Front", 1, picture("Cyan", 880, 1000, 200, 200, R"("color": "#00ffff")"))
        + "," + canvas("Back", 0,
            picture("Red", 200, 1720, 200, 200, R"("color": "#ff0000")") + "," + faded + ","
            + picture("Hidden", 880, 1720, 200, 200, R"("color": "#00ff00")").insert(1, R"("active": false, )") + ","
            + picture("Empty bar", 540, 1300, 400, 100, R"("color": "#000000", "fillAmount": 0)") + ","
            + picture("Clear", 540, 1000, 100, 100, R"("color": "#00000000")"))
        + "]");
    Log log(LogEcho::Off);
    Engine engine(scene.content(), log);
    engine.start();
    engine.runFrame(1.0 / 60);

    DrawList list;
    const std::vector<Drawn> expected {
        { "Red", DrawCommand::Kind::Picture, 1 },
        { "Blue", DrawCommand::Kind::Picture, 0.5f },
        { "Blue", DrawCommand::Kind::Label, 0.5f },
        { "Cyan", DrawCommand::Kind::Picture, 1 },
    };
    EXPECT_EQ(described(list.build(engine.world())), expected);

    // A frame once warmed up reuses the list's storage: drawing allocates nothing.
    const DrawCommand* storage = list.commands().data();
    EXPECT_EQ(described(list.build(engine.world())), expected);
    EXPECT_EQ(list.commands().data(), storage);
}
