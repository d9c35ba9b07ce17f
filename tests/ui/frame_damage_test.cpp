#include "platform/ui/frame_damage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sidethink;

namespace {

constexpr PixelRect kOutput { 0, 0, 540, 960 };

// The pieces of a small frame: a backdrop, two cards and a label on one of them.
std::vector<DrawnPiece> cardsFrame()
{
    return {
        { kOutput, 1 },
        { { 20, 20, 100, 100 }, 2 },
        { { 300, 700, 100, 100 }, 3 },
        { { 30, 40, 60, 20 }, 4 },
    };
}

std::vector<PixelRect> areasOf(FrameDamage& damage, const std::vector<DrawnPiece>& pieces)
{
    const std::span<const PixelRect> areas = damage.changedAreas(pieces, kOutput);
    return { areas.begin(), areas.end() };
}

}

// The first frame, and any frame after the output's size changed or the kept
// picture was forgotten, is drawn whole; a frame with the same pieces draws nothing.
TEST(FrameDamage, AFrameIsDrawnWholeUntilTheLastOneIsKnownThenOnlyWhatChanged)
{
    FrameDamage damage;
    EXPECT_EQ(areasOf(damage, cardsFrame()), (std::vector { kOutput })) << "the first frame";
    EXPECT_TRUE(areasOf(damage, cardsFrame()).empty()) << "the same frame again";
    damage.forget();
    EXPECT_EQ(areasOf(damage, cardsFrame()), (std::vector { kOutput })) << "after forgetting";
    const PixelRect wider { 0, 0, 600, 960 };
    const std::span<const PixelRect> resized = damage.changedAreas(cardsFrame(), wider);
    EXPECT_EQ(std::vector(resized.begin(), resized.end()), (std::vector { wider })) << "on a wider output";
}

// What must be drawn again is where a changed piece was and where it is now, and
// where pieces came or went; what never changed is left as it was.
TEST(FrameDamage, RedrawsWhereAChangedPieceWasAndIsNow)
{
    struct Case {
        const char* what;
        std::vector<DrawnPiece> next;
        std::vector<PixelRect> redrawn;
    };
    const auto changed = [](std::size_t at, DrawnPiece piece) {
        std::vector<DrawnPiece> pieces = cardsFrame();
        pieces[at] = piece;
        return pieces;
    };
    std::vector<DrawnPiece> withBadge = cardsFrame();
    withBadge.insert(withBadge.begin() + 3, { { 400, 100, 50, 50 }, 9 });
    std::vector<DrawnPiece> withoutCard = cardsFrame();
    withoutCard.erase(withoutCard.begin() + 2);
    const Case cases[] = {
        { "a label that reads otherwise in place", changed(3, { { 30, 40, 60, 20 }, 5 }), { { 30, 40, 60, 20 } } },
        { "a card moved a little: the two places as one", changed(2, { { 310, 700, 100, 100 }, 3 }), { { 300, 700, 110, 100 } } },
        { "a card moved far: the two places apart", changed(2, { { 300, 100, 100, 100 }, 3 }), { { 300, 700, 100, 100 }, { 300, 100, 100, 100 } } },
        { "a badge that came between the cards and the label", withBadge, { { 400, 100, 50, 50 } } },
        { "a card that went", withoutCard, { { 300, 700, 100, 100 } } },
        { "a piece that spills off the output", changed(2, { { 500, 900, 100, 100 }, 3 }), { { 300, 700, 100, 100 }, { 500, 900, 40, 60 } } },
        { "a new backdrop", changed(0, { kOutput, 7 }), { kOutput } },
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        areasOf(damage, cardsFrame());
        EXPECT_EQ(areasOf(damage, c.next), c.redrawn) << c.what;
    }
}

// Many small changes far apart are drawn as a few areas holding them all.
TEST(FrameDamage, ManyScatteredChangesComeAsAFewAreasHoldingThemAll)
{
    std::vector<DrawnPiece> before { { kOutput, 1 } }, after { { kOutput, 1 } };
    for (int at = 0; at < 12; ++at) {
        before.push_back({ { 40 * at, 70 * at, 10, 10 }, 100 });
        after.push_back({ { 40 * at + 5, 70 * at + 5, 10, 10 }, 100 });
    }
    FrameDamage damage;
    areasOf(damage, before);
    const std::vector<PixelRect> areas = areasOf(damage, after);
    EXPECT_LE(areas.size(), FrameDamage::kMostAreas);
    for (std::size_t at = 1; at < after.size(); ++at)
        for (const PixelRect& piece : { before[at].area, after[at].area })
            EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const PixelRect& area) { return overlap(area, piece) == piece; })) << "piece " << at;
}
