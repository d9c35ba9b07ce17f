#include "desktop_fixture.h"

#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "platform/feel/effects.h"
#include "platform/feel/screen_draw_list.h"
#include "platform/input/hit_test.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

// Pictures are drawn at half size: 540x960 for the 1080x1920 logical screen.
constexpr int kWidth = 540;
// The scale is the same on both axes, and the coordinate helpers below divide by a literal 2 and
// count from 1920, so a change of picture size has to be made there too.
constexpr int kHeight = 960;

// One point to look at and the colour it must show; `what` goes into the failure message, so a
// failing row of a table can be told from its neighbours.
struct Probe {
    const char* what;
    float x, y; // logical
    // Compared by red, green and blue; the alpha given here plays no part.
    SDL_Color expected;
};

// Taken from the drawer, so a change of its screen colour carries over to these checks. The
// blended expectations below are worked out over white, though, and would need new numbers.
constexpr SDL_Color kBackground = SceneDrawer::kScreenColour;
constexpr SDL_Color kRed { 255, 0, 0, 255 };
constexpr SDL_Color kGreen { 0, 255, 0, 255 };
constexpr SDL_Color kBlue { 0, 0, 255, 255 };
constexpr SDL_Color kBlack { 0, 0, 0, 255 };
constexpr SDL_Color kMagenta { 255, 0, 255, 255 };
constexpr SDL_Color kCyan { 0, 255, 255, 255 };

// The fonts and the log come from the base fixture; this class adds drawing a scene to a picture
// and reading colours back in logical units.
class SceneDrawerTest : public DesktopTest {
protected:
    // Draws the scene under the name "Menu" with default preferences, passing 2 as the frame
    // count. `plain` picks how flat colour is put down, which lets a test draw the same scene both
    // ways and compare.
    SoftwarePicture draw(const SceneContent& scene, PlainColour plain = PlainColour::ForRenderer)
    {
        // Declared before the drawer, which works on this picture's renderer: locals go in reverse
        // order, so the drawer is gone before the renderer can be.
        SoftwarePicture picture(kWidth, kHeight);
        SceneDrawer drawer(picture.renderer(), *m_fonts, m_log, plain);
        drawScene(scene.content(), "Menu", PreferenceStore(), m_log, 2, drawer, fitLetterbox({ kWidth, kHeight }));
        return picture;
    }

    // Logical y grows upwards from the bottom while picture rows grow downwards from the top,
    // hence the flip. The point (200, 1720) is read at pixel (100, 100). A y of 0 would give row
    // 960, one past the last, so points need a y above 0.
    static SDL_Color at(const SoftwarePicture& picture, float x, float y)
    {
        return picture.pixel(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2));
    }

    // Compares channel by channel and leaves alpha out. The default tolerance lets rounding in a
    // blend pass: half of 255 may come out as 127 or 128.
    static bool near(SDL_Color a, SDL_Color b, int tolerance = 4)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    // Pixels inside a logical rectangle that differ clearly from the background.
    static int inkIn(const SoftwarePicture& picture, Rect area)
    {
        // The top of the rectangle gives the first row because of the flip. For (140, 1500) to
        // (940, 1620) that is rows 150 to 209 and columns 70 to 469; the far ends are left out.
        // The tolerance of 40 keeps very faint edge pixels from counting as ink.
        int count = 0;
        for (int y = static_cast<int>((1920 - area.max.y) / 2); y < static_cast<int>((1920 - area.min.y) / 2); ++y)
            for (int x = static_cast<int>(area.min.x / 2); x < static_cast<int>(area.max.x / 2); ++x)
                count += near(picture.pixel(x, y), kBackground, 40) ? 0 : 1;
        return count;
    }
};

// Plain colours, see-through ones, partial fills, shapes and corners over one another.
std::string everyKindOfPicture()
{
    // The alpha sits on the parent and the child is opaque blue, so a half-strength blue shows
    // that the group's alpha reaches its children.
    const std::string faded = R"({"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [)"
        + picture("Blue", 540, 1720, 200, 200, R"("color": "#0000ff")") + "]}";
    // The child itself is not switched off; it must vanish because its parent is.
    const std::string hiddenParent = R"({"name": "Off parent", "active": false, "children": [)"
        + picture("Green under off parent", 880, 1450, 100, 100, R"("color": "#00ff00")") + "]}";
    // Listed front first: sorting order, not file order, decides what is on top.
    return "[" + canvas("Front", 1, picture("Cyan", 880, 1000, 200, 200, R"("color": "#00ffff")"))
        + "," + canvas("Back", 0,
            picture("Red", 200, 1720, 200, 200, R"("color": "#ff0000")") + "," + faded + ","
            + picture("Hidden", 880, 1720, 200, 200, R"("color": "#00ff00")").insert(1, R"("active": false, )") + "," + hiddenParent + ","
            + picture("Half bar", 540, 1300, 400, 100, R"("color": "#000000", "fillMethod": "Horizontal", "fillAmount": 0.5)") + ","
            + picture("Quarter dial", 540, 1000, 200, 200, R"("color": "#000000", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25)") + ","
            + picture("Disc", 200, 1000, 200, 200, R"("color": "#00ff00", "sprite": "shape:circle")") + ","
            + picture("Magenta under cyan", 880, 1000, 200, 200, R"("color": "#ff00ff")") + ","
            + picture("Magenta over yellow", 880, 700, 200, 200, R"("color": "#ff00ff")") + ","
            + picture("Under", 200, 700, 200, 200, R"("color": "#ff0000")") + ","
            + picture("Over", 200, 700, 100, 100, R"("color": "#0000ff")") + ","
            + picture("Glass panel", 540, 400, 400, 200, R"("color": "#00000080", "sprite": "shape:rounded")") + ","
            + picture("Bar", 200, 400, 200, 20, R"("color": "#000000", "sprite": "shape:line")"))
        + "," + canvas("Behind", -1, picture("Yellow", 880, 700, 200, 200, R"("color": "#ffff00")")) + "]";
}

// Probes one drawing of the crowded scene, so a failure names the kind of picture that went wrong
// while the other points are still checked.
TEST_F(SceneDrawerTest, DrawsColoursWhereTheSceneSaysInTheRightOrder)
{
    const SceneContent scene(everyKindOfPicture());
    const SoftwarePicture picture = draw(scene);

    // The points follow from the rectangles. The bar spans x 340 to 740 and is filled up to 540,
    // so 440 is black and 640 is not. The disc has radius 100, and (110, 1090) lies about 127 from
    // its centre. The glass panel has alpha 128 of 255, so black over white leaves 127; a band
    // blended twice would be near 63, far outside the tolerance.
    const Probe probes[] = {
        { "a plain colour", 200, 1720, kRed },
        { "beside it, the background", 200, 1580, kBackground },
        { "a group at half alpha over white", 540, 1720, { 128, 128, 255, 255 } },
        { "a switched-off object", 880, 1720, kBackground },
        { "a child of a switched-off object", 880, 1450, kBackground },
        { "the filled half of a bar", 440, 1300, kBlack },
        { "the empty half of a bar", 640, 1300, kBackground },
        { "a quarter dial's top-right quarter", 590, 1050, kBlack },
        { "a quarter dial's top-left quarter", 490, 1050, kBackground },
        { "a quarter dial's bottom-right quarter", 590, 950, kBackground },
        { "the middle of a disc", 200, 1000, kGreen },
        { "the corner of a disc's rectangle", 110, 1090, kBackground },
        { "a canvas of higher sorting order on top", 880, 1000, kCyan },
        { "a canvas of lower sorting order below", 880, 700, kMagenta },
        { "a later sibling over an earlier one", 200, 700, kBlue },
        { "the earlier sibling around it", 275, 700, kRed },
        { "a see-through rounded panel's middle", 540, 400, { 127, 127, 127, 255 } },
        { "its edge band, blended only once", 350, 400, { 127, 127, 127, 255 } },
        { "its top band, blended only once", 540, 490, { 127, 127, 127, 255 } },
        { "its cut corner", 344, 496, kBackground },
        { "the middle of a line", 200, 400, kBlack },
        { "beyond the line's round end", 101, 409, kBackground },
    };
    for (const Probe& probe : probes) {
        const SDL_Color found = at(picture, probe.x, probe.y);
        // The channels are bytes, which a stream would print as characters, so they are turned
        // into int for the message.
        EXPECT_TRUE(near(found, probe.expected)) << probe.what << " at (" << probe.x << ", " << probe.y << "): found " << int(found.r) << "," << int(found.g) << ","
                                                 << int(found.b) << " expected " << int(probe.expected.r) << "," << int(probe.expected.g) << "," << int(probe.expected.b);
    }
}

// A GL window draws plain colour as a tinted white texel, so that every draw goes
// through one program; what shows must be what plain fills show (the software
// renderer that draws both here stretches a texel a shade off at some edges).
TEST_F(SceneDrawerTest, PlainColourShowsTheSameFilledOrTintedFromTheWhiteTexel)
{
    // One scene serves both drawings, so the way plain colour is put down is the one thing that
    // differs between them.
    const SceneContent scene(everyKindOfPicture());
    const SoftwarePicture filled = draw(scene, PlainColour::Fill);
    const SoftwarePicture tinted = draw(scene, PlainColour::WhiteTexel);
    // Counts each differing pixel but reports just the first five in detail; the increment runs
    // only when the pixels differ, because the comparison before it stops the condition otherwise.
    // The check after the loops then gives the full number.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!near(filled.pixel(x, y), tinted.pixel(x, y), 8) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs: " << int(filled.pixel(x, y).r) << "," << int(filled.pixel(x, y).g) << "," << int(filled.pixel(x, y).b) << " against " << int(tinted.pixel(x, y).r) << "," << int(tinted.pixel(x, y).g) << "," << int(tinted.pixel(x, y).b);
    EXPECT_EQ(differing, 0);
}

// The screen's own background is left out under a backdrop that hides it all;
// anything less and it shows where the scene does not cover it.
TEST_F(SceneDrawerTest, TheScreenIsClearedUnlessAnOpaqueBackdropHidesItAll)
{
    // The corner is where a missing clear would show. With the see-through red at alpha 128, the
    // white beneath must come through as 127 in green and blue, which needs the screen to have
    // been cleared first.
    struct Case {
        const char* what;
        const char* backdrop;
        SDL_Color corner;
    } const cases[] = {
        { "an opaque backdrop over the whole screen", R"("color": "#ff0000")", kRed },
        { "a see-through one", R"("color": "#ff000080")", { 255, 127, 127, 255 } },
    };
    for (const Case& c : cases) {
        const SceneContent scene("[" + canvas("Back", 0, picture("Backdrop", 540, 960, 1080, 1920, c.backdrop)) + "]");
        EXPECT_TRUE(near(at(draw(scene), 10, 10), c.corner)) << c.what;
    }
    // Centred at 1000x1800, this backdrop leaves 40 units bare at each side and 60 at top and
    // bottom, so the probe at (10, 10) falls outside it. It is opaque, so this shows that opacity
    // alone must not be enough to skip the clear.
    const SceneContent smaller("[" + canvas("Back", 0, picture("Backdrop", 540, 960, 1000, 1800, R"("color": "#ff0000")")) + "]");
    EXPECT_TRUE(near(at(draw(smaller), 10, 10), kBackground)) << "a backdrop short of the edges";
}

// On whole pixels the target is cleared to the colour of an opaque backdrop over the
// whole screen, and what it hides is not drawn; on a target larger than the screen
// every command is drawn. Both come out the same, pixel for pixel, in either kind
// of plain colour.
TEST_F(SceneDrawerTest, AClearToTheBackdropShowsWhatDrawingEverythingShows)
{
    const SceneContent scene("[" + canvas("Front", 1, picture("Cyan", 880, 1000, 200, 200, R"("color": "#00ffff")")) + ","
        + canvas("Back", 0,
            picture("Red under the backdrop", 200, 1720, 200, 200, R"("color": "#ff0000")") + ","
            + picture("Backdrop", 540, 960, 1080, 1920, R"("color": "#fff4e0")") + ","
            + picture("Blue", 540, 1720, 200, 200, R"("color": "#0000ff")") + ","
            + picture("Glass panel", 540, 400, 400, 200, R"("color": "#00000080", "sprite": "shape:rounded")"))
        + "]");
    const Letterbox box = fitLetterbox({ kWidth, kHeight });
    for (const PlainColour plain : { PlainColour::Fill, PlainColour::WhiteTexel }) {
        SCOPED_TRACE(plain == PlainColour::Fill ? "filled" : "tinted");
        SoftwarePicture cleared(kWidth, kHeight);
        SoftwarePicture wider(kWidth + 1, kHeight);
        for (SoftwarePicture* target : { &cleared, &wider }) {
            SceneDrawer drawer(target->renderer(), *m_fonts, m_log, plain);
            drawScene(scene.content(), "Menu", PreferenceStore(), m_log, 2, drawer, box);
        }
        EXPECT_TRUE(near(at(cleared, 200, 1720), { 255, 244, 224, 255 }, 0)) << "the red is hidden";
        EXPECT_TRUE(near(at(cleared, 540, 1720), kBlue, 0));
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!near(cleared.pixel(x, y), wider.pixel(x, y), 0) && differing++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
        EXPECT_EQ(differing, 0);
    }
}

// Low [Canvas, order 0]       └── Red, 200x200 at the centre
// High [Canvas, order 1]      └── Green, the same
// Building [Canvas, order 2]  └── Blue, the same; built but not yet in the scene
TEST_F(SceneDrawerTest, DrawsOnTopWhatTheHitTestFindsOnTop)
{
    World world(nullptr);
    auto layer = [&](const char* name, std::int32_t order, const char* pictureName, Color colour, bool alive) {
        GameObject& root = world.build(name, nullptr);
        root.addComponent<Canvas>().sortingOrder = order;
        GameObject& shown = world.build(pictureName, &root);
        shown.addComponent<RectTransform>().sizeDelta = { 200, 200 };
        shown.addComponent<Image>().color = colour;
        if (alive)
            world.bringToLife(root);
    };
    layer("Low", 0, "Red", { 1, 0, 0, 1 }, true);
    layer("High", 1, "Green", { 0, 1, 0, 1 }, true);
    layer("Building", 2, "Blue", { 0, 0, 1, 1 }, false);

    SoftwarePicture picture(kWidth, kHeight);
    SceneDrawer drawer(picture.renderer(), *m_fonts, m_log);
    const Letterbox box = fitLetterbox({ kWidth, kHeight });
    drawer.clear(box, { 0, 0, kWidth, kHeight });
    const Effects noEffects { FeelSettings() };
    ScreenDrawList list;
    drawer.draw(list.build(world, noEffects), box);
    SDL_RenderFlush(drawer.renderer());

    const SDL_Color drawn = at(picture, 540, 960);
    EXPECT_TRUE(near(drawn, kGreen)) << int(drawn.r) << " " << int(drawn.g) << " " << int(drawn.b);
    const GameObject* hit = hitTest(world, { 540, 960 });
    EXPECT_EQ(hit ? hit->name() : "nothing", "Green");
}

TEST_F(SceneDrawerTest, LabelsAndEmojiPutInkInTheirRectangles)
{
    // Positions are offsets from the screen's centre at (540, 960). An offset of 600 puts this
    // label's centre at y 1560, so its 800x120 rectangle runs from (140, 1500) to (940, 1620), the
    // area searched below. The other two follow in the same way, at y 1260 and 1060.
    const std::string label = R"({"name": "Label", "components": [{"type": "RectTransform", "size": [800, 120], "anchoredPosition": [0, 600]},
        {"type": "Text", "text": "Hello there", "fontSize": 60, "color": "#000000"}]})";
    const std::string left = R"({"name": "Left", "components": [{"type": "RectTransform", "size": [800, 120], "anchoredPosition": [0, 300]},
        {"type": "Text", "text": "Left", "fontSize": 60, "color": "#000000", "alignment": "left"}]})";
    const std::string right = R"({"name": "Right", "components": [{"type": "RectTransform", "size": [800, 120], "anchoredPosition": [0, 100]},
        {"type": "Text", "text": "Right", "fontSize": 60, "color": "#000000", "alignment": "right"}]})";
    const SceneContent scene("[" + canvas("Canvas", 0, label + "," + left + "," + right + "," + picture("Apple", 540, 500, 200, 200, R"("sprite": "emoji:🍎")")) + "]");
    const SoftwarePicture drawn = draw(scene);

    EXPECT_GT(inkIn(drawn, { { 140, 1500 }, { 940, 1620 } }), 300) << "the label";
    EXPECT_EQ(inkIn(drawn, { { 0, 1640 }, { 1080, 1900 } }), 0) << "nothing above the label";
    // Alignment: the left label hugs the rectangle's left edge, the right one its right edge.
    EXPECT_GT(inkIn(drawn, { { 140, 1200 }, { 240, 1320 } }), 50);
    // With the check before it this pins the alignment: ink close to the left edge, and none in
    // the right-hand 300 units. The right label is checked the other way round.
    EXPECT_EQ(inkIn(drawn, { { 640, 1200 }, { 940, 1320 } }), 0);
    EXPECT_GT(inkIn(drawn, { { 840, 1000 }, { 940, 1120 } }), 50);
    EXPECT_EQ(inkIn(drawn, { { 140, 1000 }, { 440, 1120 } }), 0);

    // A colour emoji: plenty of strong red, which no label here has.
    int red = 0;
    // The emoji's rectangle, x 440 to 640 and y 400 to 600, in picture pixels: rows 660 to 759 and
    // columns 220 to 319. That is 10000 pixels, of which more than a tenth must be strong red.
    for (int y = (1920 - 600) / 2; y < (1920 - 400) / 2; ++y)
        for (int x = 440 / 2; x < 640 / 2; ++x) {
            const SDL_Color c = drawn.pixel(x, y);
            red += (c.r > 180 && c.g < 110 && c.b < 110) ? 1 : 0;
        }
    EXPECT_GT(red, 1000);
}

// Uses the text textures directly, since the size of a rendered label is what matters here and not
// where it lands.
TEST_F(SceneDrawerTest, WrapsLongLabelsWithinTheirWidth)
{
    SoftwarePicture target(kWidth, kHeight);
    TextTextures texts(target.renderer(), *m_fonts);
    TextStyle style;
    style.pixelSize = 30;
    const std::string words = "Every question has a twist in it somewhere";
    const TextPicture line = texts.get(words, style);
    style.wrapWidth = 200;
    const TextPicture wrapped = texts.get(words, style);
    ASSERT_TRUE(line.texture && wrapped.texture);
    // Makes sure the text is too wide for the limit when unwrapped; without this the width check
    // that follows could pass with no wrapping at all. The height then shows that it broke into at
    // least three lines.
    EXPECT_GT(line.width, 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, 3 * line.height);
}

// Covers both sides of the cache: what counts as the same label, and when an entry is let go.
TEST_F(SceneDrawerTest, KeepsOneTextureALabelAndDropsStaleOnes)
{
    SoftwarePicture target(kWidth, kHeight);
    TextTextures texts(target.renderer(), *m_fonts);
    TextStyle style;
    const SDL_Texture* first = texts.get("12 points", style).texture;
    EXPECT_EQ(texts.get("12 points", style).texture, first) << "the same label is rendered once";
    // The style changes add up: a new colour, then that colour with a wrap width, then both with
    // another size. Each request differs from those before it, so with the first one four entries
    // are expected.
    style.color = { 200, 0, 0, 255 };
    texts.get("12 points", style);
    style.wrapWidth = 50;
    texts.get("12 points", style);
    style.pixelSize = 40;
    texts.get("12 points", style);
    EXPECT_EQ(texts.size(), 4u) << "colour, width and size each make their own picture";
    // Runs one frame more than the keep limit. "13 points" is asked for in each frame and so stays
    // fresh, while the four older entries go unused throughout and must be gone by the end.
    for (std::uint64_t frame = 0; frame <= TextTextures::kKeepFrames; ++frame) {
        texts.get("13 points", style);
        texts.endFrame();
    }
    EXPECT_EQ(texts.size(), 1u) << "labels not drawn lately are dropped";
}

TEST_F(SceneDrawerTest, ShapesCoverTheirInsideAndFadeAtTheEdge)
{
    // The mask holds one byte per pixel, row by row, so the pixel at (x, y) is at y * width + x:
    // 20 * 40 + 20 is the middle of the disc, and index 0 is a corner of its rectangle.
    const std::vector<std::uint8_t> disc = shapeCoverage(SpriteKind::Circle, 40, 40, 0);
    EXPECT_EQ(disc[20 * 40 + 20], 255);
    EXPECT_EQ(disc[0], 0);
    // The last argument is the corner radius. At 10 on a height of 40, row 20 is well clear of
    // both rounded corners, so the left edge there must be fully covered.
    const std::vector<std::uint8_t> rounded = shapeCoverage(SpriteKind::Rounded, 100, 40, 10);
    EXPECT_EQ(rounded[0], 0) << "the corner is cut";
    EXPECT_EQ(rounded[20 * 100 + 0], 255) << "the middle of the left edge is not";
    const std::vector<std::uint8_t> line = shapeCoverage(SpriteKind::Line, 100, 10, 0);
    EXPECT_EQ(line[0], 0) << "a line has round ends";
    EXPECT_EQ(line[5 * 100 + 50], 255);
    // Some pixel on the disc's edge is partly covered: edges are smoothed.
    EXPECT_TRUE(std::any_of(disc.begin(), disc.end(), [](std::uint8_t a) { return a > 30 && a < 225; }));
}

}

namespace {

// Checks that colour is weighted by alpha when four pixels become one, on a picture just large
// enough to give two results.
TEST(EmojiHalving, AveragesFourPixelsWithoutDarkeningTransparentEdges)
{
    desktop::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    // The pitch is in bytes and may include padding at the end of a row, so the step to the second
    // row is taken from it rather than from the width of 4.
    const int stride = picture->pitch / 4;
    // Left block: one opaque red pixel among transparent black ones. Right block: all opaque, two white, two black.
    pixels[0] = 0xFFFF0000;
    pixels[1] = pixels[stride] = pixels[stride + 1] = 0x00000000;
    pixels[2] = pixels[3] = 0xFFFFFFFF;
    pixels[stride + 2] = pixels[stride + 3] = 0xFF000000;
    const desktop::SurfacePtr half = desktop::halved(picture.get());
    ASSERT_TRUE(half);
    ASSERT_EQ(half->w, 2);
    ASSERT_EQ(half->h, 1);
    const auto* result = static_cast<const Uint32*>(half->pixels);
    // Alpha is 255 / 4, rounded down to 63, or 0x3F. Red stays at 255 because the transparent
    // pixels carry no weight; a plain average would bring it down to 63 as well and leave a dark
    // rim. In the right block the four weights are equal, and two whites with two blacks give 127,
    // or 0x7F.
    EXPECT_EQ(result[0], 0x3FFF0000u) << "a quarter covered, and still pure red";
    EXPECT_EQ(result[1], 0xFF7F7F7Fu);
}

// The game's screens as a screenshot takes them, `frames` frames after the wanted one was asked for.
SoftwarePicture drawGame(FontLibrary& fonts, Log& log, std::string_view scene, int frames)
{
    // Does what the fixture's own draw does, but with the game's real content, a scene chosen by
    // name and a frame count, so a test can stop part way through a scene change.
    SoftwarePicture picture(kWidth, kHeight);
    SceneDrawer drawer(picture.renderer(), fonts, log);
    drawScene(test::gameContent(), scene, PreferenceStore(), log, frames, drawer, fitLetterbox({ kWidth, kHeight }));
    return picture;
}

// Level 1 a sixth of a second after the start screen opened it: where the two
// screens differ, the picture shows a mix of both, the start screen fading out
// over the level. A cut would show only the level; no fade, only the menu.
TEST_F(SceneDrawerTest, AScreenTakenMidFadeHoldsBothScenes)
{
    // The first two pictures are the ends of the fade, taken after 60 frames, and the third is the
    // moment under test. Points are then sampled on every sixth row and column.
    const SoftwarePicture menu = drawGame(*m_fonts, m_log, "Menu", 60);
    const SoftwarePicture level = drawGame(*m_fonts, m_log, "Level 1", 60);
    const SoftwarePicture fading = drawGame(*m_fonts, m_log, "Level 1", 10);
    int differing = 0;
    int mixed = 0;
    for (int y = 0; y < kHeight; y += 6) {
        for (int x = 0; x < kWidth; x += 6) {
            const SDL_Color from = menu.pixel(x, y), to = level.pixel(x, y), shown = fading.pixel(x, y);
            const int gap = std::max({ std::abs(from.r - to.r), std::abs(from.g - to.g), std::abs(from.b - to.b) });
            // Points where the two screens look much alike are passed over, since a mix there
            // could not be told from either end.
            if (gap < 120)
                continue;
            ++differing;
            // Strictly between the two ends, with a margin of 15: for 0 and 255 a value from 16 to
            // 239 counts. One such channel is enough, but the colour as a whole must also be away
            // from both screens.
            const auto between = [](int a, int b, int value) { return value > std::min(a, b) + 15 && value < std::max(a, b) - 15; };
            mixed += (between(from.r, to.r, shown.r) || between(from.g, to.g, shown.g) || between(from.b, to.b, shown.b)) && !near(shown, from, 15) && !near(shown, to, 15) ? 1 : 0;
        }
    }
    // Guards the ratio below: with few differing points, four fifths of them would prove little.
    ASSERT_GT(differing, 200);
    EXPECT_GT(mixed, differing * 8 / 10) << mixed << " of " << differing << " differing points show a mix";
}

// Menu [Canvas]  ├── Kettle, red, 200x200
//                └── Panel, opaque blue, 400x400 over it
// The screen goes (the same scene loads again, then its canvas is switched off,
// leaving white) and is caught half way through its fade. The old screen fades as
// one picture: over the kettle, only the panel shows, half blue over white. Faded
// picture by picture, the kettle would show through as a purple square.
TEST_F(SceneDrawerTest, AFadingScreenShowsNothingOfWhatItsPanelsCovered)
{
    const SceneContent scene("[" + canvas("Canvas", 0, picture("Kettle", 540, 960, 200, 200, R"("color": "#ff0000")") + ","
        + picture("Panel", 540, 960, 400, 400, R"("color": "#0000ff")")) + "]");
    Engine engine(scene.content(), m_log);
    engine.start();
    engine.runFrame(1.0 / 60);
    engine.scenes().load("Menu");
    engine.runFrame(1.0 / 60);
    GameObject* newCanvas = engine.world().findByName("Canvas");
    ASSERT_NE(newCanvas, nullptr);
    newCanvas->setActive(false);
    ASSERT_EQ(engine.effects().showing(Effects::Kind::Fade), 1u);
    const float fadeSeconds = engine.effects().settings().fade.seconds;
    engine.effects().advance(fadeSeconds * 0.5 - engine.effects().active().front().age);

    SoftwarePicture picture(kWidth, kHeight);
    SceneDrawer drawer(picture.renderer(), *m_fonts, m_log);
    const Letterbox box = fitLetterbox({ kWidth, kHeight });
    const SDL_Color halfBlue { 128, 128, 255, 255 };
    // The second frame lays the layer made by the first over the frame again.
    for (const char* frame : { "the frame that makes the layer", "a frame that keeps it" }) {
        drawer.clear(box, { 0, 0, kWidth, kHeight });
        drawer.draw(ScreenDrawList().build(engine.world(), engine.effects()), box);
        SDL_RenderFlush(drawer.renderer());
        const Probe probes[] = {
            { "the panel over the kettle", 540, 960, halfBlue },
            { "the panel beside it", 540 + 150, 960, halfBlue },
            { "beyond the panel, the new screen", 540 + 300, 960, kBackground },
        };
        for (const Probe& probe : probes) {
            const SDL_Color found = at(picture, probe.x, probe.y);
            EXPECT_TRUE(near(found, probe.expected, 8)) << frame << ", " << probe.what << ": found " << int(found.r) << "," << int(found.g) << "," << int(found.b);
        }
    }
}

// A ripple is a ring about the point it was tapped, empty in the middle.
TEST_F(SceneDrawerTest, ARippleIsARingAboutItsPoint)
{
    const SceneContent scene("[" + canvas("Canvas", 0, "") + "]");
    Engine engine(scene.content(), m_log);
    engine.start();
    engine.runFrame(1.0 / 60);
    const FeelSettings::Ripple& ripple = engine.effects().settings().ripple;
    engine.effects().ripple({ 400, 800 });
    SoftwarePicture picture(kWidth, kHeight);
    SceneDrawer drawer(picture.renderer(), *m_fonts, m_log);
    const Letterbox box = fitLetterbox({ kWidth, kHeight });
    engine.effects().advance(ripple.seconds * 0.5);
    drawer.clear(box, { 0, 0, kWidth, kHeight });
    drawer.draw(ScreenDrawList().build(engine.world(), engine.effects()), box);
    SDL_RenderFlush(drawer.renderer());
    int inked = 0;
    for (int step = 0; step < 8; ++step) {
        const float angle = static_cast<float>(step) * 0.785f;
        // Half way, the ring is past three quarters of its radius.
        for (float reach = ripple.radius * 0.6f; reach <= ripple.radius; reach += 2)
            if (!near(at(picture, 400 + reach * std::cos(angle), 800 + reach * std::sin(angle)), kBackground, 8)) {
                ++inked;
                break;
            }
    }
    EXPECT_EQ(inked, 8) << "ink all round";
    EXPECT_TRUE(near(at(picture, 400, 800), kBackground)) << "the middle";
    EXPECT_TRUE(near(at(picture, 400 + 2 * ripple.radius, 800), kBackground)) << "outside";
}

}
