#include "desktop_fixture.h"

#include "platform/feel/screen_draw_list.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

using namespace sidethink;
using namespace sidethink::desktoptest;

namespace {

std::string withChild(std::string parent, const std::string& child)
{
    parent.insert(parent.size() - 1, R"(, "children": [)" + child + "]");
    return parent;
}

const std::string kLabel = R"({"type": "Text", "text": "120", "color": "#000000"})";
const std::string kCaption = R"({"type": "Text", "text": "Well done", "color": "#000000"})";

// Canvas ├── Card, a picture      └── Count, its label "120"
//        └── Caption, a label
class ScreenDrawListTest : public ::testing::Test {
protected:
    ScreenDrawListTest()
        : scene("[" + canvas("Canvas", 0, withChild(picture("Card", 540, 1000, 300, 120, R"("color": "#ff0000")"), picture("Count", 540, 960, 200, 80, R"("color": "#00000000")", kLabel)) + "," + picture("Caption", 540, 600, 600, 100, R"("color": "#00000000")", kCaption)) + "]")
        , engine(scene.content(), log)
    {
        engine.start();
        engine.runFrame(1.0 / 60);
    }

    const DrawCommand& drawnOf(std::span<const DrawCommand> commands, std::string_view name, DrawCommand::Kind kind)
    {
        const auto found = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& command) { return command.object && command.object->name() == name && command.kind == kind; });
        EXPECT_NE(found, commands.end()) << name;
        return found == commands.end() ? commands.front() : *found;
    }

    GameObject& object(std::string_view name) { return *engine.world().findByName(name); }

    static std::vector<DrawCommand::Kind> feedbackKinds(std::span<const DrawCommand> commands)
    {
        std::vector<DrawCommand::Kind> kinds;
        for (const DrawCommand& command : commands)
            if (!command.object && std::find(kinds.begin(), kinds.end(), command.kind) == kinds.end())
                kinds.push_back(command.kind);
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }

    Log log { LogEcho::Off };
    SceneContent scene;
    Engine engine;
    ScreenDrawList list;
};

}

// A wobble, an ease and a counter show in the drawing only: the card and its label
// are drawn aside together, the caption lower and fainter, the label with a number
// on its way; the objects keep their places and texts, and once the effects have
// run their time the drawing is the plain scene again.
TEST_F(ScreenDrawListTest, EffectsOnObjectsChangeTheDrawingAndNeverTheObjects)
{
    Effects& effects = engine.effects();
    DrawList plain;
    const std::vector<DrawCommand> still(plain.build(engine.world()).begin(), plain.build(engine.world()).end());
    const Vec3 cardAt = object("Card").localPosition();
    const Vec3 captionAt = object("Caption").localPosition();

    effects.wobble(object("Card"));
    effects.countTo(object("Count"), 100, 120);
    effects.easeIn(object("Caption"));
    effects.advance(0.1);
    const std::span<const DrawCommand> moving = list.build(engine.world(), effects);

    const float aside = drawnOf(moving, "Card", DrawCommand::Kind::Picture).rect.min.x - drawnOf(still, "Card", DrawCommand::Kind::Picture).rect.min.x;
    EXPECT_GT(std::abs(aside), 1.0f);
    EXPECT_NEAR(drawnOf(moving, "Count", DrawCommand::Kind::Label).rect.min.x - drawnOf(still, "Count", DrawCommand::Kind::Label).rect.min.x, aside, 0.01f) << "the subtree moves with it";
    std::int64_t shown = 0;
    const std::string_view running = drawnOf(moving, "Count", DrawCommand::Kind::Label).text;
    ASSERT_EQ(std::from_chars(running.data(), running.data() + running.size(), shown).ec, std::errc()) << running;
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 120);
    const DrawCommand& caption = drawnOf(moving, "Caption", DrawCommand::Kind::Label);
    EXPECT_LT(caption.rect.min.y, drawnOf(still, "Caption", DrawCommand::Kind::Label).rect.min.y);
    EXPECT_GT(caption.color.a, 0.0f);
    EXPECT_LT(caption.color.a, 1.0f);

    EXPECT_EQ(object("Card").localPosition(), cardAt);
    EXPECT_EQ(object("Caption").localPosition(), captionAt);
    EXPECT_EQ(object("Count").component<Text>()->text, "120");

    effects.advance(1.0);
    EXPECT_TRUE(effects.active().empty());
    const std::span<const DrawCommand> after = list.build(engine.world(), effects);
    ASSERT_EQ(after.size(), still.size());
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_EQ(after[i].rect.min, still[i].rect.min) << still[i].object->name();
        EXPECT_EQ(after[i].text, still[i].text) << still[i].object->name();
        EXPECT_EQ(after[i].color, still[i].color) << still[i].object->name();
    }
}

// A pressed button is drawn lower and darker for a moment, its label with it, and
// then as it was.
TEST_F(ScreenDrawListTest, APressedButtonSinksAndDarkensForAMoment)
{
    Effects& effects = engine.effects();
    DrawList plain;
    const std::vector<DrawCommand> still(plain.build(engine.world()).begin(), plain.build(engine.world()).end());
    effects.press(object("Card"));
    effects.advance(effects.settings().press.seconds / 3);
    const std::span<const DrawCommand> pressed = list.build(engine.world(), effects);
    const DrawCommand& card = drawnOf(pressed, "Card", DrawCommand::Kind::Picture);
    EXPECT_LT(card.rect.min.y, drawnOf(still, "Card", DrawCommand::Kind::Picture).rect.min.y);
    EXPECT_LT(card.color.r, drawnOf(still, "Card", DrawCommand::Kind::Picture).color.r);
    EXPECT_EQ(card.color.a, drawnOf(still, "Card", DrawCommand::Kind::Picture).color.a);
    EXPECT_LT(drawnOf(pressed, "Count", DrawCommand::Kind::Label).rect.min.y, drawnOf(still, "Count", DrawCommand::Kind::Label).rect.min.y);
    effects.advance(effects.settings().press.seconds);
    EXPECT_EQ(drawnOf(list.build(engine.world(), effects), "Card", DrawCommand::Kind::Picture).color, drawnOf(still, "Card", DrawCommand::Kind::Picture).color);
}

// The counter settles on its value and stops there, whichever way it runs.
TEST_F(ScreenDrawListTest, ACounterEndsOnItsValue)
{
    Effects& effects = engine.effects();
    effects.countTo(object("Count"), 150, 120);
    const float seconds = effects.settings().pointsCounter.seconds;
    effects.advance(seconds * 0.999);
    EXPECT_EQ(drawnOf(list.build(engine.world(), effects), "Count", DrawCommand::Kind::Label).text, "120");
    effects.advance(seconds);
    EXPECT_EQ(drawnOf(list.build(engine.world(), effects), "Count", DrawCommand::Kind::Label).text, "120");
}

// An entry the game has already emptied is drawn shaking with what was refused, so
// the player sees it go; once the shake ends the label shows its own text again.
TEST_F(ScreenDrawListTest, ARefusedEntryShakesWithItsOldTextUntilTheShakeEnds)
{
    Effects& effects = engine.effects();
    Text& label = *object("Count").component<Text>();
    label.text.clear();
    effects.wobble(object("Count"), "39");
    effects.advance(effects.settings().wobble.seconds * 0.3);
    EXPECT_EQ(drawnOf(list.build(engine.world(), effects), "Count", DrawCommand::Kind::Label).text, "39");
    EXPECT_EQ(label.text, "");
    effects.advance(effects.settings().wobble.seconds);
    const std::span<const DrawCommand> after = list.build(engine.world(), effects);
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Label && command.text == "39"; }));
}

// With less motion nothing moves from one frame to the next: the card is not shaken
// but carries a still cross, the counter shows its number, the caption its place,
// the right answer is a tick on a still disc and the confetti lies still; the
// objects are drawn where they are, and the marks are named for whoever reads the list.
TEST_F(ScreenDrawListTest, WithLessMotionEveryEffectIsStill)
{
    Effects& effects = engine.effects();
    effects.setMotion(Motion::Reduced);
    DrawList plain;
    const std::vector<DrawCommand> unmoved(plain.build(engine.world()).begin(), plain.build(engine.world()).end());
    effects.wobble(object("Card"));
    effects.countTo(object("Count"), 100, 120);
    effects.easeIn(object("Caption"));
    effects.rightAnswer({ 540, 900 });
    effects.ripple({ 300, 400 });
    effects.risingText("+10", { 800, 1700 });
    effects.confetti();
    effects.advance(0.05);
    const std::span<const DrawCommand> early = list.build(engine.world(), effects);
    const std::vector<DrawCommand> first(early.begin(), early.end());
    effects.advance(0.25);
    const std::span<const DrawCommand> later = list.build(engine.world(), effects);
    ASSERT_EQ(later.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(later[i].rect.min, first[i].rect.min) << i;
        EXPECT_EQ(later[i].rect.max, first[i].rect.max) << i;
        EXPECT_EQ(later[i].color, first[i].color) << i;
        EXPECT_EQ(later[i].angle, first[i].angle) << i;
    }
    for (const DrawCommand& drawn : unmoved) {
        EXPECT_EQ(drawnOf(later, drawn.object->name(), drawn.kind).rect.min, drawn.rect.min) << drawn.object->name();
        EXPECT_EQ(drawnOf(later, drawn.object->name(), drawn.kind).color, drawn.color) << drawn.object->name();
    }
    EXPECT_EQ(drawnOf(later, "Count", DrawCommand::Kind::Label).text, "120");
    const auto marked = [&](std::string_view mark) { return std::count_if(later.begin(), later.end(), [&](const DrawCommand& command) { return command.mark == mark; }); };
    EXPECT_EQ(marked("tick"), 1);
    EXPECT_EQ(marked("cross"), 1);

    effects.setMotion(Motion::Full);
    effects.wobble(object("Card"));
    effects.advance(0.1);
    EXPECT_GT(std::abs(drawnOf(list.build(engine.world(), effects), "Card", DrawCommand::Kind::Picture).rect.min.x - unmoved.front().rect.min.x), 1.0f) << "a shake started after the switch moves again";
}

// With less motion a scene change is a short fade, and a solved level is still held
// in sight for as long as ever before it.
TEST_F(ScreenDrawListTest, WithLessMotionTheFadeIsShortAndTheHoldStays)
{
    Effects& effects = engine.effects();
    effects.setMotion(Motion::Reduced);
    DrawList plain;
    const std::vector<DrawCommand> picture(plain.build(engine.world()).begin(), plain.build(engine.world()).end());
    const FeelSettings& feel = effects.settings();
    ASSERT_LT(feel.fade.reducedSeconds, feel.fade.seconds);
    effects.holdOnLeaving();
    effects.fadeFrom(picture);
    effects.advance(feel.hold.seconds * 0.99);
    EXPECT_TRUE(effects.holding());
    effects.advance(feel.hold.seconds * 0.01 + feel.fade.reducedSeconds * 1.01);
    EXPECT_EQ(effects.showing(Effects::Kind::Fade), 0u);
}

// Bursts, ripples, rising texts and confetti are shapes of their own over the scene,
// gone when their time is up.
TEST_F(ScreenDrawListTest, FeedbackShapesShowOverTheSceneForTheirTime)
{
    Effects& effects = engine.effects();
    effects.ripple({ 300, 400 });
    effects.advance(0.05);
    const std::span<const DrawCommand> rippled = list.build(engine.world(), effects);
    ASSERT_EQ(rippled.back().kind, DrawCommand::Kind::Ring);
    EXPECT_EQ(rippled.back().rect.centre(), (Vec2 { 300, 400 }));
    EXPECT_GT(rippled.back().thickness, 0.0f);

    effects.rightAnswer({ 540, 900 });
    effects.risingText("+10", { 800, 1700 });
    effects.confetti();
    effects.advance(0.1);
    const std::span<const DrawCommand> drawn = list.build(engine.world(), effects);
    EXPECT_EQ(feedbackKinds(drawn), (std::vector { DrawCommand::Kind::Label, DrawCommand::Kind::Disc, DrawCommand::Kind::Ring, DrawCommand::Kind::Bar }));
    const auto rising = std::find_if(drawn.begin(), drawn.end(), [](const DrawCommand& command) { return !command.object && command.kind == DrawCommand::Kind::Label; });
    ASSERT_NE(rising, drawn.end());
    EXPECT_EQ(rising->text, "+10");
    EXPECT_GT(rising->rect.centre().y, 1700.0f);

    effects.advance(effects.settings().confetti.seconds);
    EXPECT_TRUE(feedbackKinds(list.build(engine.world(), effects)).empty());
}

// Confetti comes from a seed of its own, never the clock: two games show the same
// While a full-screen advert covers the game, a "+10" that came with its reward is
// not drawn over it (its close button is where the points card is): it waits, and
// rises from its start once the advert has gone.
TEST_F(ScreenDrawListTest, PointsNewsIsNotDrawnOverAnAdvert)
{
    Effects& effects = engine.effects();
    const auto risingShown = [&] {
        const std::span<const DrawCommand> drawn = list.build(engine.world(), effects);
        return std::any_of(drawn.begin(), drawn.end(), [](const DrawCommand& command) { return !command.object && command.text == "+10"; });
    };
    effects.risingText("+10", { 945, 1750 });
    effects.advance(0.5, ScreenCovered::Yes);
    EXPECT_FALSE(risingShown());
    effects.advance(5, ScreenCovered::Yes);
    EXPECT_FALSE(risingShown());
    effects.advance(0.01, ScreenCovered::No);
    EXPECT_TRUE(risingShown());
    EXPECT_LT(effects.active().front().progress(), 0.1f) << "it rises from its start once in sight";
}

// pieces at the same moment, spread over the whole width of the screen.
TEST_F(ScreenDrawListTest, ConfettiIsTheSameEveryRunAndFillsTheScreen)
{
    const auto pieces = [&](Effects& effects, ScreenDrawList& drawn) {
        effects.confetti();
        effects.advance(1.0);
        std::vector<Rect> out;
        for (const DrawCommand& command : drawn.build(engine.world(), effects))
            if (!command.object)
                out.push_back(command.rect);
        return out;
    };
    Effects first(engine.effects().settings());
    Effects second(engine.effects().settings());
    ScreenDrawList otherList;
    const std::vector<Rect> once = pieces(first, list);
    const std::vector<Rect> again = pieces(second, otherList);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(once.size(), again.size());
    float left = kScreenSize.x, right = 0;
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].min, again[i].min);
        EXPECT_EQ(once[i].max, again[i].max);
        left = std::min(left, once[i].centre().x);
        right = std::max(right, once[i].centre().x);
    }
    EXPECT_LT(left, kScreenSize.x * 0.2f);
    EXPECT_GT(right, kScreenSize.x * 0.8f);
}

// What stays across a load (here a kept layer, as an advert over the game is) is
// drawn live on the next scene, so the fading picture leaves it out.
TEST_F(ScreenDrawListTest, TheFadingPictureHoldsTheSceneAndNotWhatIsKept)
{
    GameObject& kept = engine.world().build("Kept", nullptr);
    kept.addComponent<Canvas>().sortingOrder = 5;
    kept.keepAcrossSceneLoads();
    GameObject& keptPicture = engine.world().build("Kept picture", &kept);
    keptPicture.addComponent<RectTransform>().sizeDelta = { 100, 100 };
    keptPicture.addComponent<Image>().color = { 0, 0, 1, 1 };
    engine.world().bringToLife(kept);
    engine.runFrame(1.0 / 60);

    engine.scenes().load("Menu");
    engine.runFrame(1.0 / 60);
    const std::span<const DrawCommand> fading = engine.effects().fadePicture();
    EXPECT_EQ(engine.effects().showing(Effects::Kind::Fade), 1u);
    EXPECT_TRUE(std::any_of(fading.begin(), fading.end(), [](const DrawCommand& command) { return command.color.r == 1 && command.color.b == 0; })) << "the card";
    EXPECT_FALSE(std::any_of(fading.begin(), fading.end(), [](const DrawCommand& command) { return command.color.b == 1; })) << "the kept picture";
    EXPECT_TRUE(std::none_of(fading.begin(), fading.end(), [](const DrawCommand& command) { return command.object != nullptr; }));
    const std::span<const DrawCommand> drawn = list.build(engine.world(), engine.effects());
    const auto bluePicture = [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Picture && command.color.b == 1; };
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), bluePicture), 1) << "the kept picture, once";
    // Kept across loads, as an advert is, it lies above every scene: the fading one too.
    const auto layerEnds = std::find_if(drawn.begin(), drawn.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::LayerEnd; });
    EXPECT_LT(layerEnds - drawn.begin(), std::find_if(drawn.begin(), drawn.end(), bluePicture) - drawn.begin()) << "the kept picture above the fade";

    engine.runFrame(engine.effects().settings().fade.seconds);
    EXPECT_TRUE(engine.effects().fadePicture().empty());
}

// The fading screen comes as one layer over the new one: its pictures inside at
// their own alphas, the fade in the layer's. Hosts keep the picture they made of a
// layer while its number stays, so the number holds through a fade and changes
// with the next scene change, whose picture is another.
TEST_F(ScreenDrawListTest, TheFadingScreenIsOneLayerNamedForItsPicture)
{
    const auto layerOf = [](std::span<const DrawCommand> commands) {
        const auto begin = std::find_if(commands.begin(), commands.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::LayerBegin; });
        const auto end = std::find_if(begin, commands.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::LayerEnd; });
        EXPECT_NE(end, commands.end()) << "the layer ends";
        return std::pair { begin == commands.end() ? DrawCommand {} : *begin, std::vector<DrawCommand>(begin == commands.end() ? begin : begin + 1, end) };
    };
    engine.scenes().load("Menu");
    engine.runFrame(1.0 / 60);
    const auto [first, inside] = layerOf(list.build(engine.world(), engine.effects()));
    ASSERT_EQ(first.kind, DrawCommand::Kind::LayerBegin);
    EXPECT_GT(first.color.a, 0.5f);
    EXPECT_LT(first.color.a, 1.0f);
    ASSERT_FALSE(inside.empty());
    EXPECT_TRUE(std::any_of(inside.begin(), inside.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::Picture && command.color == Color { 1, 0, 0, 1 }; }))
        << "the card at full strength";

    engine.runFrame(engine.effects().settings().fade.seconds * 0.5);
    const auto [later, laterInside] = layerOf(list.build(engine.world(), engine.effects()));
    EXPECT_LT(later.color.a, first.color.a) << "fading";
    EXPECT_EQ(later.layer, first.layer) << "the same picture";
    EXPECT_EQ(laterInside.size(), inside.size());

    object("Card").setActive(false);
    engine.scenes().load("Menu");
    engine.runFrame(1.0 / 60);
    const auto [next, nextInside] = layerOf(list.build(engine.world(), engine.effects()));
    EXPECT_NE(next.layer, first.layer) << "another picture";
    EXPECT_LT(nextInside.size(), inside.size()) << "without the card";

    engine.runFrame(engine.effects().settings().fade.seconds);
    const std::span<const DrawCommand> after = list.build(engine.world(), engine.effects());
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const DrawCommand& command) { return command.kind == DrawCommand::Kind::LayerBegin; })) << "the fade is over";
}
