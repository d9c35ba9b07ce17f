#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"
#include "progress/progress.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sidethink {

// The follow and share buttons: each opens the studio's page (or offers the share
// text) and pays its reward (progress/prices.h) the first time it is used on the device. Nothing checks
// that the player really followed or shared. Buttons whose reward is taken are
// hidden when a scene starts, but the settings screen keeps the two follow buttons,
// only without their "+25": the pages stay a tap away there. A reward shows on the
// points card at once.
class sharing final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "sharing";

    // Where the buttons lead: the game's settings.
    struct Links {
        std::string instagram;
        std::string facebook;
        std::string shareText;
    };

    sharing() = default;
    explicit sharing(Links links)
        : m_links(std::move(links))
    {
    }

    static void describe(ClassBuilder<sharing>& d)
    {
        d.field("face", &sharing::face).required()
            .field("insta", &sharing::insta).required()
            .field("share", &sharing::share).required()
            .operation("instagram", &sharing::instagram)
            .operation("facebook", &sharing::facebook)
            .operation("shareFnc", &sharing::shareFnc)
            .looksUp(std::string(progress::kPointsDisplay));
    }

    // The short notice when the page could not be opened.
    static constexpr std::string_view kCannotOpen = "Could not open the page";
    // The child of a button that says what it gives; hidden once that is taken.
    static constexpr std::string_view kGivesLabel = "Gives";

    ObjectRef face;
    ObjectRef insta;
    ObjectRef share;

    void onSceneStart() override;

    void instagram();
    void facebook();
    void shareFnc();

private:
    void follow(const ObjectRef& button, const std::string& link, std::string_view rewardKey);
    void grant(std::string_view rewardKey, std::int32_t points);

    Links m_links;
};

}
