#include "desktop_fixture.h"

#include "hosts/desktop/emoji/emoji_cache.h"
#include "hosts/desktop/emoji/emoji_textures.h"
#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/pictures/software_picture.h"
#include "hosts/desktop/emoji/svg_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
    // Each test keeps its pictures in a cache of its own, never the player's.
    const test::TempFolder m_cache;

    // Skips the test when this machine cannot draw crisp emoji at all.
    void needCrispEmoji()
    {
        if (!m_built.drawingOf("⭐"))
            GTEST_SKIP() << "no emoji drawings in " << m_built.folder() << ": the build could not fetch the emoji package";
        if (const Result<const SvgLibrary*> library = SvgLibrary::shared(); !library)
            GTEST_SKIP() << "librsvg cannot be opened: " << library.error().message;
    }

    // One frame of `scene`, as a screenshot draws it, with emoji from `art` when given.
    SoftwarePicture screenshot(const SceneContent& scene, const std::optional<EmojiArt>& art)
    {
        SoftwarePicture picture(kScreenWidth, kScreenHeight);
        SceneDrawer drawer(picture.renderer(), *m_fonts, m_log);
        if (art)
            drawer.drawCrispEmoji(*art, m_cache.path());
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

// The star at one size, drawn by a crisp drawer of its own over `cacheFolder`,
// and how many pictures that drawer had librsvg draw.
struct DrawnStar {
    SurfacePtr picture;
    std::size_t rasterised = 0;
};
const EmojiSize kStar { "⭐", 336, 336 };

DrawnStar drawStar(const EmojiArt& art, const std::filesystem::path& cacheFolder)
{
    CrispEmoji crisp(art, cacheFolder);
    crisp.ask(kStar);
    crisp.waitUntilDrawn();
    std::vector<CrispEmoji::Drawn> drawn = crisp.takeDrawn();
    return { drawn.size() == 1 ? std::move(drawn.front().picture) : nullptr, crisp.rasterised() };
}

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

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
    EmojiTextures emoji(picture.renderer(), *m_fonts);
    const SDL_Texture* fromFont = emoji.get("⭐", kStarSize).texture;
    emoji.drawCrispFrom(m_built, m_log, m_cache.path());

    EXPECT_EQ(emoji.get("⭐", kStarSize).texture, fromFont);
    EXPECT_TRUE(emoji.finishCrisp(m_log));
    const SDL_Texture* crisp = emoji.get("⭐", kStarSize).texture;
    EXPECT_NE(crisp, fromFont);
    EXPECT_EQ(emoji.get("⭐", kStarSize - 3).texture, crisp);
    EXPECT_EQ(emoji.crispSize(), 1u);

    // Not shown for a while, it goes; shown again, it comes back at once from the
    // picture kept on disk.
    for (std::uint64_t frame = 0; frame <= EmojiTextures::kCrispKeptFrames + 1; ++frame)
        emoji.endFrame();
    EXPECT_EQ(emoji.crispSize(), 0u);
    const SDL_Texture* again = emoji.get("⭐", kStarSize).texture;
    EXPECT_NE(again, fromFont);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(emoji.crispSize(), 1u);
}

// A window leaves a still screen undrawn, so an emoji shown before crisp drawing
// began is asked for when it begins, without waiting to be drawn again.
TEST_F(CrispEmojiTest, WhatWasShownBeforeCrispDrawingBeganIsDrawnCrispWhenItBegins)
{
    needCrispEmoji();
    SoftwarePicture picture(64, 64);
    EmojiTextures emoji(picture.renderer(), *m_fonts);
    const SDL_Texture* fromFont = emoji.get("⭐", kStarSize).texture;
    emoji.drawCrispFrom(m_built, m_log, m_cache.path());

    EXPECT_TRUE(emoji.finishCrisp(m_log));
    EXPECT_EQ(emoji.crispSize(), 1u);
    EXPECT_NE(emoji.get("⭐", kStarSize).texture, fromFont);
}

// A picture drawn once is kept on disk: a second game draws it from there, with
// no work for librsvg, and the same to the last pixel.
TEST_F(CrispEmojiTest, APictureDrawnOnceComesFromTheCacheAfterwards)
{
    needCrispEmoji();
    test::TempFolder cache;
    const DrawnStar first = drawStar(m_built, cache.path());
    ASSERT_TRUE(first.picture);
    EXPECT_EQ(first.rasterised, 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(EmojiCache(cache.path()).fileOf(kStar)));

    const DrawnStar second = drawStar(m_built, cache.path());
    EXPECT_EQ(second.rasterised, 0u);
    EXPECT_TRUE(samePixels(second.picture.get(), first.picture.get()));
}

// The pictures that come with the game (the start screen's) are taken before the
// player's cache and before librsvg: a first start draws none of them itself.
TEST_F(CrispEmojiTest, APictureThatComesWithTheGameIsTakenBeforeAnyIsDrawn)
{
    needCrispEmoji();
    test::TempFolder folder;
    folder.write("2b50.svg", *m_built.drawingOf("⭐"));
    const EmojiArt art(folder.path());
    // The build's way: drawn once with the game's own pictures folder for a cache.
    const DrawnStar shipped = drawStar(art, CrispEmoji::shippedPicturesOf(art));
    ASSERT_TRUE(shipped.picture);
    ASSERT_EQ(shipped.rasterised, 1u);

    test::TempFolder emptyCache;
    const DrawnStar firstStart = drawStar(art, emptyCache.path());
    EXPECT_EQ(firstStart.rasterised, 0u);
    EXPECT_TRUE(samePixels(firstStart.picture.get(), shipped.picture.get()));
    EXPECT_TRUE(CrispEmoji(art, emptyCache.path()).kept(kStar));
    EXPECT_TRUE(std::filesystem::is_empty(emptyCache.path()));

    // A picture for another drawing of the star is not taken: it is drawn anew.
    folder.write("2b50.svg", *m_built.drawingOf("👍"));
    const DrawnStar redrawn = drawStar(art, emptyCache.path());
    EXPECT_EQ(redrawn.rasterised, 1u);
}

// The pictures that come with the game are the start screen's at the window's first
// size only: any other emoji or size a first start shows is drawn by librsvg, as
// with no pictures at all, and kept in the player's cache.
TEST_F(CrispEmojiTest, AnEmojiOrSizeThePicturesThatComeWithTheGameLackIsStillDrawn)
{
    needCrispEmoji();
    test::TempFolder folder;
    folder.write("2b50.svg", *m_built.drawingOf("⭐"));
    folder.write("1f44d.svg", *m_built.drawingOf("👍"));
    const EmojiArt art(folder.path());
    ASSERT_EQ(drawStar(art, CrispEmoji::shippedPicturesOf(art)).rasterised, 1u);

    const EmojiSize lacking[] = { { "⭐", 96, 96 }, { "👍", kStar.width, kStar.height } };
    for (const EmojiSize& wanted : lacking) {
        test::TempFolder emptyCache, withoutShipped;
        CrispEmoji firstStart(art, emptyCache.path());
        CrispEmoji noPictures(m_built, withoutShipped.path());
        EXPECT_FALSE(firstStart.kept(wanted)) << wanted.emoji << " " << wanted.width;
        // One after the other, as the game draws with one drawer at a time: librsvg,
        // cairo and SDL share state between drawings on two threads under locks
        // the thread checker cannot see into.
        firstStart.ask(wanted);
        firstStart.waitUntilDrawn();
        noPictures.ask(wanted);
        noPictures.waitUntilDrawn();
        const std::vector<CrispEmoji::Drawn> drawn = firstStart.takeDrawn();
        const std::vector<CrispEmoji::Drawn> expected = noPictures.takeDrawn();
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(firstStart.rasterised(), 1u) << wanted.emoji << " " << wanted.width;
        EXPECT_TRUE(samePixels(drawn.front().picture.get(), expected.front().picture.get())) << wanted.emoji << " " << wanted.width;
        EXPECT_TRUE(std::filesystem::is_regular_file(EmojiCache(emptyCache.path()).fileOf(wanted))) << wanted.emoji << " " << wanted.width;
    }
}

// Whatever lies in the cache's file, a picture comes from it only when it is the
// one drawn: anything else is drawn again and the file written anew.
TEST_F(CrispEmojiTest, ACacheFileThatIsNotTheDrawnPictureIsDrawnAgainAndRewritten)
{
    needCrispEmoji();
    test::TempFolder good;
    const DrawnStar drawn = drawStar(m_built, good.path());
    ASSERT_TRUE(drawn.picture);
    const std::string kept = test::readFile(EmojiCache(good.path()).fileOf(kStar));
    ASSERT_GT(kept.size(), 40u);
    // The header: 8 bytes of magic, width and height (4 each), the drawing's hash
    // (8), the packed pixels' length (4).
    auto changed = [&](std::size_t at, std::size_t count = 1) {
        std::string bytes = kept;
        for (std::size_t i = at; i < at + count; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        { "an empty file", "" },
        { "not a picture of ours", std::string(kept.size(), 'x') },
        { "another format", changed(7) },
        { "another width", changed(8) },
        { "another height", changed(13) },
        { "another drawing's hash", changed(16) },
        { "a length that does not match", changed(24) },
        { "cut short in the header", kept.substr(0, 20) },
        { "cut short in the pixels", kept.substr(0, kept.size() / 2) },
        { "longer than it says", kept + "more" },
        // One changed byte of the packed pixels may still unpack to the same picture.
        { "packed pixels spoilt", changed(kept.size() / 3, kept.size() / 6) },
        { "the pixels' checksum spoilt", changed(kept.size() - 1) },
    };
    for (const Case& c : cases) {
        test::TempFolder cache;
        const std::filesystem::path file = EmojiCache(cache.path()).fileOf(kStar);
        cache.write(file.filename(), c.bytes);
        const DrawnStar again = drawStar(m_built, cache.path());
        EXPECT_EQ(again.rasterised, 1u) << c.what;
        EXPECT_TRUE(samePixels(again.picture.get(), drawn.picture.get())) << c.what;
        EXPECT_EQ(test::readFile(file), kept) << c.what;
    }
}

// A drawing that changed (a newer emoji package) is not shown from the old picture.
TEST_F(CrispEmojiTest, APictureKeptForAnotherDrawingIsNotUsed)
{
    needCrispEmoji();
    test::TempFolder cache;
    ASSERT_TRUE(drawStar(m_built, cache.path()).picture);
    test::TempFolder art;
    art.write("drawings.txt", "");
    art.write(*emojiArtKey("⭐") + ".svg", *m_built.drawingOf("⭐") + "\n");
    EXPECT_EQ(drawStar(EmojiArt(art.path()), cache.path()).rasterised, 1u);
}

// A cache that cannot be written costs drawing again, and one line in the log.
TEST_F(CrispEmojiTest, ACacheThatCannotBeWrittenIsToldOnceAndTheEmojiIsStillCrisp)
{
    needCrispEmoji();
    test::TempFolder blocked;
    blocked.write("cache", "a file where the cache's folder would be");
    CrispEmoji crisp(m_built, blocked.path() / "cache" / "emoji");
    crisp.ask(kStar);
    crisp.ask({ "⭐", 64, 64 });
    crisp.waitUntilDrawn();
    const std::vector<CrispEmoji::Drawn> drawn = crisp.takeDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].picture && drawn[1].picture);
    const std::vector<std::string> notes = crisp.takeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("not kept"), std::string::npos) << notes[0];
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
