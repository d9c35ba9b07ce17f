#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <cstdint>
#include <vector>

namespace sidethink {

// The level-select screen: thirty level buttons, five to a page on six pages, with
// the levels up to the highest one reached marked unlocked. Keeping a locked level shut is the
// scene's part: a level's button works only while its unlocked mark is on.
class levels final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "levels";

    static void describe(ClassBuilder<levels>& d)
    {
        d.field("levelsUnlocked", &levels::levelsUnlocked).required()
            .field("buttons", &levels::buttons).required()
            .field("nxt", &levels::nxt).required()
            .field("bck", &levels::bck).required()
            .operation("goToLevel", &levels::goToLevel)
            .operation("next", &levels::next)
            .operation("back", &levels::back);
    }

    static constexpr std::int32_t kLevelsPerPage = 5;
    static constexpr std::int32_t kPageCount = 6;

    std::vector<ObjectRef> levelsUnlocked; // level 1's mark first
    std::vector<ObjectRef> buttons;        // level 1's button first
    ObjectRef nxt;
    ObjectRef bck;

    void onSceneStart() override;

    void goToLevel(std::int32_t level);
    void next();
    void back();

    std::int32_t currentPage() const { return m_page; }

private:
    enum class PageButtons { Shown, Hidden };
    // Switches the buttons of page p's five levels, in level order.
    void switchPage(std::int32_t p, PageButtons shown);

    std::int32_t m_page = 1;
};

}
