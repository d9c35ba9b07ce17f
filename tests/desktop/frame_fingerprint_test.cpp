#include "desktop_fixture.h"

#include "platform/ui/frame_fingerprint.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

struct Change {
    const char* what;
    std::function<void(World&)> make;
};

GameObject& found(World& world, std::string_view name)
{
    GameObject* object = world.findByName(name);
    if (!object)
        throw std::runtime_error("no object " + std::string(name));
    return *object;
}

}

// The window leaves a frame as it was when its fingerprint matches the last one,
// so every change a player could see must change it, and a frame that shows the
// same must not.
TEST(FrameFingerprint, ChangesWithAnythingThatShowsAndOnlyThen)
{
    const SceneContent scene("[" + canvas("Canvas", 0,
        picture("Card", 540, 960, 400, 300, R"("color": "#ff0000", "sprite": "shape:rounded")", R"({"type": "Text", "text": "12", "color": "#ffffff"})")
        + "," + picture("Badge", 200, 200, 100, 100, R"("color": "#00ff00")")) + "]");
    Log log(LogEcho::Off);
    Engine engine(scene.content(), log);
    engine.start();
    engine.runFrame(1.0 / 60);
    const Letterbox box = fitLetterbox({ 540, 960 });

    const std::vector<Change> changes {
        { "a label's text, to one of the same length", [](World& world) { found(world, "Card").component<Text>()->text = "13"; } },
        { "a label's size", [](World& world) { found(world, "Card").component<Text>()->fontSize += 1; } },
        { "a label turned bold", [](World& world) { found(world, "Card").component<Text>()->bold = true; } },
        { "a picture's colour", [](World& world) { found(world, "Card").component<Image>()->color.g = 0.5f; } },
        { "a picture's sprite", [](World& world) { found(world, "Card").component<Image>()->sprite = "shape:circle"; } },
        { "a picture's fill", [](World& world) { found(world, "Badge").component<Image>()->setFillAmount(0.5f); } },
        { "where the fill grows from", [](World& world) { found(world, "Badge").component<Image>()->fillOrigin = 1; } },
        { "an object moved by a pixel", [](World& world) {
             RectTransform& rect = *found(world, "Badge").component<RectTransform>();
             rect.setAnchoredPosition(rect.anchoredPosition() + Vec2 { 1, 0 });
         } },
        { "an object switched off", [](World& world) { found(world, "Badge").setActive(false); } },
    };

    FrameFingerprint fingerprint;
    DrawList list;
    EXPECT_TRUE(fingerprint.changed(list.build(engine.world()), box, 540, 960)) << "the first frame is always new";
    EXPECT_FALSE(fingerprint.changed(list.build(engine.world()), box, 540, 960)) << "the same frame again";
    for (const Change& change : changes) {
        change.make(engine.world());
        EXPECT_TRUE(fingerprint.changed(list.build(engine.world()), box, 540, 960)) << change.what;
        EXPECT_FALSE(fingerprint.changed(list.build(engine.world()), box, 540, 960)) << change.what << ", the frame after";
    }
    EXPECT_TRUE(fingerprint.changed(list.build(engine.world()), box, 541, 960)) << "the window grew by a pixel";
    EXPECT_TRUE(fingerprint.changed(list.build(engine.world()), fitLetterbox({ 270, 480 }), 541, 960)) << "the letterbox changed";
    fingerprint.forget();
    EXPECT_TRUE(fingerprint.changed(list.build(engine.world()), fitLetterbox({ 270, 480 }), 541, 960)) << "forgotten, as when the window is uncovered";
}

// The feedback's own shapes change what shows by their ring's width and their
// bar's turn alone, with the same rectangle: a spinning bar must not stand still.
TEST(FrameFingerprint, ChangesWithTheFeedbackShapesWidthAndTurn)
{
    const Letterbox box = fitLetterbox({ 540, 960 });
    DrawCommand ring;
    ring.kind = DrawCommand::Kind::Ring;
    ring.rect = { { 100, 100 }, { 300, 300 } };
    ring.thickness = 12;
    DrawCommand bar;
    bar.kind = DrawCommand::Kind::Bar;
    bar.rect = { { 400, 400 }, { 440, 480 } };
    bar.angle = 0.5f;
    std::vector<DrawCommand> frame { ring, bar };

    FrameFingerprint fingerprint;
    EXPECT_TRUE(fingerprint.changed(frame, box, 540, 960));
    frame[0].thickness = 10;
    EXPECT_TRUE(fingerprint.changed(frame, box, 540, 960)) << "a ring thinner";
    frame[1].angle = 0.6f;
    EXPECT_TRUE(fingerprint.changed(frame, box, 540, 960)) << "a bar turned";
    EXPECT_FALSE(fingerprint.changed(frame, box, 540, 960)) << "the same shapes again";
}
