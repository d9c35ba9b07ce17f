#include "support/game_play.h"

#include "platform/access/access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

const std::string kOpenTheOffer = openLevel(2, 0, Adverts::LoadedFirst) + "tap \"Paper Bck\"\nframes 1\n";

// Over the offer of points only its two buttons can be worked: its clapperboard
// only decorates it and is nothing to work.
TEST(RewardAdvertWords, TheOfferOffersItsTwoButtonsAndNoPicture)
{
    GamePlay game;
    game.play(kOpenTheOffer);
    ASSERT_TRUE(game.isActive("RewardOfferBox"));
    const AccessView& view = game.engine().access().view();
    std::vector<std::string> workable;
    for (const AccessControl& control : view.controls)
        if (!control.covered)
            workable.push_back(std::string(roleName(control.role)) + " " + control.label);
    EXPECT_EQ(workable, (std::vector<std::string> { "button No thanks", "button Watch" }));
}

}
