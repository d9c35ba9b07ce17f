#include "desktop_fixture.h"

#include "hosts/desktop/emoji/emoji_picture.h"
#include "hosts/desktop/text/glyph_run.h"
#include "hosts/desktop/text/text_picture.h"
#include "hosts/desktop/draw/text_textures.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace sidethink;
using namespace sidethink::desktop;
using namespace sidethink::desktoptest;

namespace {

std::uint32_t pixelOf(const SDL_Surface& picture, int x, int y)
{
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture.pixels) + static_cast<std::ptrdiff_t>(y) * picture.pitch)[x];
}

int alphaOf(const SDL_Surface& picture, int x, int y) { return static_cast<int>(pixelOf(picture, x, y) >> 24); }

// The first and last columns with any ink in rows [top, bottom); first > last when none.
struct InkColumns {
    int first = 0;
    int last = -1;
};
InkColumns inkColumns(const SDL_Surface& picture, int top, int bottom)
{
    InkColumns ink { picture.w, -1 };
    for (int y = top; y < bottom && y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            if (alphaOf(picture, x, y) > 0) {
                ink.first = std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
    return ink;
}

long inkOf(const SDL_Surface& picture)
{
    long sum = 0;
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            sum += alphaOf(picture, x, y);
    return sum;
}

class TextPictureTest : public DesktopTest {
protected:
    SurfacePtr render(std::string_view text, const TextStyle& style) { return renderText(m_fonts->text(style.pixelSize, style.bold), text, style); }
    int widthOf(std::string_view text, int pixelSize)
    {
        TextStyle style;
        style.pixelSize = pixelSize;
        return measureText(m_fonts->text(pixelSize, false), text, style).value().width;
    }
    int lineSkip(int pixelSize) { return lineMetrics(m_fonts->text(pixelSize, false)).lineSkip; }
};

// A wrapped label takes as many words a line as fit and lays each line against its
// own side: its ink reaches that side of the picture (give or take a glyph's
// bearing) and no line is cut at the other.
TEST_F(TextPictureTest, WrappedLinesFitTheirWidthAndLieAgainstTheirSide)
{
    const std::string words = "Every question has a twist in it somewhere";
    constexpr int kWrap = 200;
    constexpr int kSize = 30;
    // Greedy: "question has" fits where "Every question" does not, so four lines.
    ASSERT_GT(widthOf("Every question", kSize), kWrap);
    ASSERT_LE(widthOf("question has", kSize), kWrap);
    const char* const lines[] = { "Every", "question has", "a twist in it", "somewhere" };
    struct Case {
        Text::Alignment alignment;
        const char* what;
    };
    for (const Case& c : { Case { Text::Alignment::Left, "left" }, Case { Text::Alignment::Centre, "centre" }, Case { Text::Alignment::Right, "right" } }) {
        TextStyle style;
        style.pixelSize = kSize;
        style.alignment = c.alignment;
        style.wrapWidth = kWrap;
        const SurfacePtr picture = render(words, style);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->w, kWrap) << c.what;
        const int skip = lineSkip(kSize);
        ASSERT_EQ(picture->h, 4 * skip) << c.what;
        for (int line = 0; line < 4; ++line) {
            const InkColumns ink = inkColumns(*picture, line * skip, (line + 1) * skip);
            const int lineWidth = widthOf(lines[line], kSize);
            ASSERT_LE(ink.first, ink.last) << c.what << ", line " << line;
            EXPECT_NEAR(ink.last - ink.first + 1, lineWidth, 4) << c.what << ": \"" << lines[line] << "\" is set whole";
            switch (c.alignment) {
            case Text::Alignment::Left:
                EXPECT_LE(ink.first, 3) << c.what << ", line " << line;
                break;
            case Text::Alignment::Right:
                EXPECT_GE(ink.last, kWrap - 4) << c.what << ", line " << line;
                break;
            case Text::Alignment::Centre:
                EXPECT_NEAR(ink.first, kWrap - 1 - ink.last, 4) << c.what << ", line " << line;
                break;
            }
        }
    }
}

// A word longer than the line breaks where it must, and every letter is still drawn.
TEST_F(TextPictureTest, AWordWiderThanTheLineIsBrokenWithNothingLost)
{
    TextStyle style;
    style.pixelSize = 40;
    const std::string word = "Supercalifragilistic";
    const SurfacePtr whole = render(word, style);
    style.wrapWidth = 120;
    const SurfacePtr broken = render(word, style);
    ASSERT_TRUE(whole && broken);
    EXPECT_EQ(broken->w, 120);
    EXPECT_GE(broken->h, 3 * lineSkip(40));
    for (int y = 0; y < broken->h; ++y)
        EXPECT_EQ(alphaOf(*broken, 119, y), 0) << "no glyph is cut at the right edge, row " << y;
    EXPECT_NEAR(static_cast<double>(inkOf(*broken)), static_cast<double>(inkOf(*whole)), 0.005 * static_cast<double>(inkOf(*whole)));
}

// A mark that reaches above the face's ascent (the Greek letter with two accents)
// lowers every line of the picture by as much, not only its own: the lines stay a
// line's skip apart. The left stem of each line's H tells where its line stands.
TEST_F(TextPictureTest, LinesStandEvenlyWhenOneReachesAboveTheOthers)
{
    TextStyle style;
    style.pixelSize = 40;
    style.alignment = Text::Alignment::Left;
    const SurfacePtr picture = render("H\nH\u0390\nH", style);
    ASSERT_TRUE(picture);
    std::vector<int> stemTops;
    bool inStem = false;
    for (int y = 0; y < picture->h; ++y) {
        const InkColumns ink = inkColumns(*picture, y, y + 1);
        const bool stem = ink.first <= ink.last && ink.first < 8;
        if (stem && !inStem)
            stemTops.push_back(y);
        inStem = stem;
    }
    ASSERT_EQ(stemTops.size(), 3u);
    EXPECT_EQ(stemTops[1] - stemTops[0], lineSkip(40));
    EXPECT_EQ(stemTops[2] - stemTops[1], lineSkip(40));
}

TEST_F(TextPictureTest, KerningBringsPairsCloser)
{
    EXPECT_LT(widthOf("AV", 60), widthOf("A", 60) + widthOf("V", 60) - 2);
    EXPECT_LT(widthOf("To", 60), widthOf("T", 60) + widthOf("o", 60) - 2);
}

TEST_F(TextPictureTest, ALabelIsItsColourWithTheGlyphsCoverageAsAlpha)
{
    TextStyle style;
    style.pixelSize = 48;
    style.color = { 200, 40, 90, 255 };
    const SurfacePtr picture = render("Hello", style);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(picture->h, lineMetrics(m_fonts->text(48, false)).height);
    int solid = 0;
    int edge = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const std::uint32_t pixel = pixelOf(*picture, x, y);
            const int alpha = static_cast<int>(pixel >> 24);
            if (alpha == 0)
                continue;
            ASSERT_EQ(pixel & 0xFFFFFF, 0xC8285Au) << "straight colour at " << x << "," << y;
            solid += alpha == 255 ? 1 : 0;
            edge += alpha < 255 ? 1 : 0;
        }
    EXPECT_GT(solid, 100);
    EXPECT_GT(edge, 50) << "anti-aliased edges";
}

// Text that is not UTF-8 gives no picture rather than a guess at what it meant.
TEST_F(TextPictureTest, InvalidTextGivesNoPicture)
{
    SoftwarePicture target(64, 64);
    TextTextures texts(target.renderer(), *m_fonts);
    TextStyle style;
    for (const char* bad : { "bad \xFF text", "cut \xE2\x82", "\xC0\xAF" }) {
        EXPECT_FALSE(render(bad, style)) << bad;
        EXPECT_FALSE(measureText(m_fonts->text(style.pixelSize, false), bad, style)) << bad;
        EXPECT_FALSE(texts.get(bad, style).texture) << bad;
        EXPECT_FALSE(renderEmoji(m_fonts->emoji(), bad)) << bad;
        EXPECT_FALSE(emojiPictureSize(m_fonts->emoji(), bad)) << bad;
    }
}

// The strike's picture, its colours straight: at the soft edge, where cover is
// partial, the colour is as bright as inside, not darkened by its cover.
TEST_F(TextPictureTest, AnEmojiIsOpaqueColourWithStraightAlpha)
{
    const SurfacePtr apple = renderEmoji(m_fonts->emoji(), "🍎");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(apple->w, 136);
    EXPECT_EQ(apple->h, 128);
    int red = 0;
    int faintEdge = 0;
    int brightFaintEdge = 0;
    for (int y = 0; y < apple->h; ++y)
        for (int x = 0; x < apple->w; ++x) {
            const std::uint32_t pixel = pixelOf(*apple, x, y);
            const unsigned alpha = pixel >> 24;
            const unsigned r = (pixel >> 16) & 0xFF;
            const unsigned g = (pixel >> 8) & 0xFF;
            red += alpha == 255 && r > 200 && g < 120 ? 1 : 0;
            if (alpha > 0 && alpha < 100) {
                ++faintEdge;
                brightFaintEdge += r > alpha + 30 ? 1 : 0;
            }
        }
    EXPECT_GT(red, 2000) << "an opaque red apple";
    ASSERT_GT(faintEdge, 20);
    EXPECT_GT(brightFaintEdge, faintEdge / 2) << "premultiplied colour would be no brighter than its cover";
}

// The picture's size is known from the strike's measures, without decoding it, and
// a sequence of glyphs the font does not join is drawn side by side.
TEST_F(TextPictureTest, AnEmojiPicturesSizeIsKnownBeforeItIsDrawn)
{
    for (const char* emoji : { "⭐", "🍎", "❤️", "🍎⭐" }) {
        const SurfacePtr picture = renderEmoji(m_fonts->emoji(), emoji);
        const std::optional<TextSize> size = emojiPictureSize(m_fonts->emoji(), emoji);
        ASSERT_TRUE(picture && size) << emoji;
        EXPECT_EQ(size->width, picture->w) << emoji;
        EXPECT_EQ(size->height, picture->h) << emoji;
    }
    const SurfacePtr pair = renderEmoji(m_fonts->emoji(), "🍎⭐");
    const SurfacePtr apple = renderEmoji(m_fonts->emoji(), "🍎");
    ASSERT_TRUE(pair && apple);
    EXPECT_EQ(pair->w, 2 * apple->w);
    EXPECT_EQ(pair->h, apple->h);
    for (int y = 0; y < apple->h; ++y)
        for (int x = 0; x < apple->w; ++x)
            ASSERT_EQ(pixelOf(*pair, x, y), pixelOf(*apple, x, y)) << "the apple comes first, as drawn alone, at " << x << "," << y;
    EXPECT_GT(inkColumns(*pair, 0, pair->h).last, apple->w + apple->w / 2) << "the star follows it";
    EXPECT_FALSE(emojiPictureSize(m_fonts->emoji(), "\U0001FFFF")) << "no glyph, no size";
}

// A font file that is there but is no font stops the start as a missing one does,
// naming the file and where it comes from.
TEST_F(TextPictureTest, AFontFileThatIsNoFontIsNamedWithItsPackage)
{
    const test::TempFolder scratch;
    scratch.write("not-a-font.ttf", "these bytes are no font at all");
    const std::filesystem::path broken = scratch.path() / "not-a-font.ttf";
    struct Case {
        std::filesystem::path FontFiles::*file;
        const char* package;
    };
    for (const Case& c : { Case { &FontFiles::regular, "fonts-dejavu-core" }, Case { &FontFiles::emoji, "fonts-noto-color-emoji" } }) {
        FontFiles files = FontFiles::debian();
        files.*c.file = broken;
        try {
            FontLibrary fonts(files);
            ADD_FAILURE() << "a broken font must stop the start (" << c.package << ")";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(broken.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.package), std::string::npos) << message;
            EXPECT_NE(message.find("not a font"), std::string::npos) << message;
        }
    }
}

}
