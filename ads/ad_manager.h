#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

#include <cstdint>

namespace sidethink {

// The game's advertising controller, found by other screens through the scene
// object "AdManager". The ad network is not wired in yet: the show operations are
// here so that the screens that pace adverts can already ask for them.
class AdManager final : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdManager";
    static void describe(ClassBuilder<AdManager>& d);

    void loadInter1() { showInterstitial(1); }
    void loadInter2() { showInterstitial(2); }
    void loadInter3() { showInterstitial(3); }
    void loadInter4() { showInterstitial(4); }
    void loadInter5() { showInterstitial(5); }
    void loadInter6() { showInterstitial(6); }

    // How many times each slot was asked to show, for the screens' tests.
    std::int32_t showsRequested(std::int32_t slot) const { return slot >= 1 && slot <= 6 ? m_showRequests[slot - 1] : 0; }

private:
    void showInterstitial(std::int32_t slot) { ++m_showRequests[slot - 1]; }

    std::int32_t m_showRequests[6] {};
};

}
