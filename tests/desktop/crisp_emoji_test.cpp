#include "desktop_fixture.h"

#include "hosts/desktop/emoji_textures.h"
#include "hosts/desktop/scene_drawer.h"
#include "hosts/desktop/software_picture.h"
#include "hosts/desktop/svg_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

// A star drawn 330 pixels across, the size of the largest pictures of the game,
// at the centre of a full-size screen, on black: every colour of Noto's star is
// bright in red, so its ink is full inside and falls off only at its edge.
constexpr float kStarSize = 330;
const SDL_Rect kStarBox { 540 - 180, 960 - 180, 360, 360 };

// How far a pixel is from the black backdrop, 0 to 255: the star's ink.
int ink(SDL_Color colour) { return std::max({ colour.r, colour.g, colour.b }); }

// The sharpness of a picture's edges inside `box`: the mean of the steepest ink
// steps from one pixel to the next, as many as an outline of the box's size has
// pixels (a sharp edge steps in one pixel, a soft one over several), and how many
// pixels are only partly covered, the width of the soft band at the edge.
struct Edges {
    double steepest = 0;
    int partial = 0;
};

Edges edgesOf(const SoftwarePicture& picture, SDL_Rect box)
{
    std::vector<int> values(static_cast<std::size_t>(box.w * box.h));
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x)
            values[static_cast<std::size_t>(y * box.w + x)] = ink(picture.pixel(box.x + x, box.y + y));
    auto at = [&](int x, int y) { return values[static_cast<std::size_t>(y * box.w + x)]; };
    Edges edges;
    std::vector<double> gradients;
    for (int y = 0; y + 1 < box.h; ++y)
        for (int x = 0; x + 1 < box.w; ++x) {
            gradients.push_back(std::hypot(at(x + 1, y) - at(x, y), at(x, y + 1) - at(x, y)));
            edges.partial += (at(x, y) > 32 && at(x, y) < 224) ? 1 : 0;
        }
    const std::size_t outline = static_cast<std::size_t>(2 * (box.w + box.h));
    std::partial_sort(gradients.begin(), gradients.begin() + static_cast<std::ptrdiff_t>(outline), gradients.end(), std::greater<>());
    for (std::size_t i = 0; i < outline; ++i)
        edges.steepest += gradients[i];
    edges.steepest /= static_cast<double>(outline);
    return edges;
}

// The first and last rows with ink: where the picture stands.
std::pair<int, int> inkRows(const SoftwarePicture& picture, SDL_Rect box)
{
    int first = -1, last = -1;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (ink(picture.pixel(x, y)) > 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return { first, last };
}

class CrispEmojiTest : public DesktopTest {
protected:
    const EmojiArt m_built { SIDETHINK_BUILD_EMOJI_DIR };

    // Skips the test when this machine cannot draw crisp emoji at all.
    void needCrispEmoji()
    {
        if (!m_built.drawingOf("⭐"))
            GTEST_SKIP() << "no emoji drawings in " << m_built.folder() << ": the build could not fetch the emoji package";
        std::string why;
        if (!SvgLibrary::shared(why))
            GTEST_SKIP() << "librsvg cannot be opened: " << why;
    }

    // One frame of `scene`, as a screenshot draws it, with emoji from `art` when given.
    SoftwarePicture screenshot(const SceneContent& scene, const std::optional<EmojiArt>& art)
    {
        SoftwarePicture picture(kScreenWidth, kScreenHeight);
        SceneDrawer drawer(picture.renderer(), *m_fonts, m_log);
        if (art)
            drawer.drawCrispEmoji(*art);
        drawScene(scene.content(), "Menu", PreferenceStore(), m_log, 2, drawer, fitLetterbox({ kScreenWidth, kScreenHeight }));
        return picture;
    }

    static bool samePictures(const SoftwarePicture& a, const SoftwarePicture& b, SDL_Rect box)
    {
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const SDL_Color p = a.pixel(x, y), q = b.pixel(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b)
                    return false;
            }
        return true;
    }
};

const std::string kStarScene = "[" + canvas("Canvas", 0, picture("Backdrop", 540, 960, 1080, 1920, R"("color": "#000000")") + "," + picture("Star", 540, 960, kStarSize, kStarSize, R"("sprite": "emoji:⭐")")) + "]";

}

// The font has one 136-pixel picture of each emoji, so a 330-pixel star from it is
// that picture scaled up, its edges smeared over two or three pixels; drawn from
// its vector drawing at its size, the edge is one pixel wide. (Measured here: the
// steepest steps about 96 from the font and 150 crisp, the soft band about 2400
// pixels from the font and 1100 crisp.)
TEST_F(CrispEmojiTest, ALargeEmojiHasSharperEdgesThanTheFontsScaledUpPicture)
{
    needCrispEmoji();
    const SceneContent scene(kStarScene);
    const SoftwarePicture fromFont = screenshot(scene, std::nullopt);
    const SoftwarePicture crisp = screenshot(scene, m_built);

    const Edges soft = edgesOf(fromFont, kStarBox);
    const Edges sharp = edgesOf(crisp, kStarBox);
    RecordProperty("fontSteepest", std::to_string(soft.steepest));
    RecordProperty("crispSteepest", std::to_string(sharp.steepest));
    RecordProperty("fontPartial", soft.partial);
    RecordProperty("crispPartial", sharp.partial);
    EXPECT_GT(sharp.steepest, 1.3 * soft.steepest) << "font " << soft.steepest << ", crisp " << sharp.steepest;
    EXPECT_LT(sharp.partial, 0.6 * soft.partial) << "font " << soft.partial << ", crisp " << sharp.partial;

    // Drawn in the font picture's place: the layout does not move.
    const auto [fontTop, fontBottom] = inkRows(fromFont, kStarBox);
    const auto [crispTop, crispBottom] = inkRows(crisp, kStarBox);
    EXPECT_NEAR(crispTop, fontTop, 12);
    EXPECT_NEAR(crispBottom, fontBottom, 12);
}

// Whatever is wrong with a drawing, the emoji is still drawn, from the font.
TEST_F(CrispEmojiTest, AnEmojiWhoseDrawingIsMissingOrBrokenIsDrawnFromTheFont)
{
    needCrispEmoji();
    const SceneContent scene(kStarScene);
    const SoftwarePicture fromFont = screenshot(scene, std::nullopt);
    enum class Folder { Missing, There };
    struct Case {
        const char* what;
        Folder folder;
        const char* file; // the star's drawing, or none
    };
    const Case cases[] = {
        { "no folder of drawings", Folder::Missing, nullptr },
        { "no drawing of the star", Folder::There, nullptr },
        { "a drawing that is no SVG", Folder::There, "this is not a picture" },
        { "a drawing cut short", Folder::There, R"(<svg viewBox="0 0 128 128" xmlns="http://www.w3.org/2000/svg"><path d="M0 0)" },
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        folder.write("drawings.txt", "");
        if (c.file)
            folder.write(*emojiArtKey("⭐") + ".svg", c.file);
        const SoftwarePicture drawn = screenshot(scene, EmojiArt(c.folder == Folder::There ? folder.path() : folder.path() / "none"));
        EXPECT_TRUE(samePictures(drawn, fromFont, kStarBox)) << c.what;
    }
}

// The window shows the font's picture in the frame that first asks for a crisp
// one, and the crisp one from the frame after it is drawn; sizes close together
// share one.
TEST_F(CrispEmojiTest, TheFontsPictureStandsInUntilTheCrispOneIsDrawn)
{
    needCrispEmoji();
    SoftwarePicture picture(64, 64);
    EmojiTextures emoji(picture.renderer(), m_fonts->emoji());
    const SDL_Texture* fromFont = emoji.get("⭐", kStarSize).texture;
    emoji.drawCrispFrom(m_built, m_log);

    EXPECT_EQ(emoji.get("⭐", kStarSize).texture, fromFont);
    EXPECT_TRUE(emoji.finishCrisp(m_log));
    const SDL_Texture* crisp = emoji.get("⭐", kStarSize).texture;
    EXPECT_NE(crisp, fromFont);
    EXPECT_EQ(emoji.get("⭐", kStarSize - 3).texture, crisp);
    EXPECT_EQ(emoji.crispSize(), 1u);

    // Not shown for a while, it goes; shown again, it is drawn again.
    for (std::uint64_t frame = 0; frame <= EmojiTextures::kCrispKeptFrames + 1; ++frame)
        emoji.endFrame();
    EXPECT_EQ(emoji.crispSize(), 0u);
    EXPECT_EQ(emoji.get("⭐", kStarSize).texture, fromFont);
}

// A window leaves a still screen undrawn, so an emoji shown before crisp drawing
// began is asked for when it begins, without waiting to be drawn again.
TEST_F(CrispEmojiTest, WhatWasShownBeforeCrispDrawingBeganIsDrawnCrispWhenItBegins)
{
    needCrispEmoji();
    SoftwarePicture picture(64, 64);
    EmojiTextures emoji(picture.renderer(), m_fonts->emoji());
    const SDL_Texture* fromFont = emoji.get("⭐", kStarSize).texture;
    emoji.drawCrispFrom(m_built, m_log);

    EXPECT_TRUE(emoji.finishCrisp(m_log));
    EXPECT_EQ(emoji.crispSize(), 1u);
    EXPECT_NE(emoji.get("⭐", kStarSize).texture, fromFont);
}

TEST(CrispEmojiSizes, GoInStepsOfASixteenthOfTheirPowerOfTwo)
{
    struct Case {
        float drawn;
        int width;
    };
    const Case cases[] = {
        { 0.5f, 4 }, { 3, 4 }, { 33, 36 }, { 64, 64 }, { 65, 68 }, { 330, 336 }, { 336, 336 }, { 337, 352 },
        { 5000, EmojiTextures::kWidestCrisp },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmojiTextures::crispWidth(c.drawn), c.width) << c.drawn;
}
