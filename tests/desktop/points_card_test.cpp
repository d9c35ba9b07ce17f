#include "desktop/desktop_fixture.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"
#include "support/game_play.h"

#include "hosts/desktop/text/text_picture.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

struct CardCase {
    const char* scene;
    std::int32_t points;
};

class PointsCard : public desktoptest::DesktopTest, public ::testing::WithParamInterface<CardCase> { };

// However large the balance, the points card shows all of it on one line inside its
// label, measured with the font the window draws it in, and the label keeps the
// true number.
TEST_P(PointsCard, ShowsTheWholeBalanceInsideItsLabel)
{
    const CardCase& card = GetParam();
    GamePlay game;
    game.play("set pref enteredBefore 1\nset pref LastLevel 1\nset pref points " + std::to_string(card.points) + "\n");
    game.engine().scenes().load(card.scene);
    game.play("frames 1\nexpect scene \"" + std::string(card.scene) + "\"\nexpect text PointTxt \"" + std::to_string(card.points) + "\"\n");

    const GameObject* display = game.engine().world().findByName("PointTxt");
    ASSERT_NE(display, nullptr);
    const Text& label = *display->component<Text>();
    const LayoutFrame frame = frameOf(*display);
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * frame.scale));
    desktop::TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = label.bold;
    const std::optional<desktop::TextSize> size = desktop::measureText(m_fonts->text(pixelSize, label.bold), label.text, style);
    ASSERT_TRUE(size);
    EXPECT_LE(static_cast<float>(size->width), frame.rect.max.x - frame.rect.min.x) << "drawn at " << pixelSize << " px";
}

INSTANTIATE_TEST_SUITE_P(Balances, PointsCard,
    ::testing::Values(CardCase { "Menu", 999 }, CardCase { "Menu", 9999 }, CardCase { "Menu", 2147483647 }, CardCase { "Level 1", 999 },
        CardCase { "Level 1", 9999 }, CardCase { "Level 1", 2147483647 }, CardCase { "Levels", 2147483647 }),
    [](const ::testing::TestParamInfo<CardCase>& param) {
        std::string name = param.param.scene;
        std::erase(name, ' ');
        return name + "_" + std::to_string(param.param.points);
    });

}
