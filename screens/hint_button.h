#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"
#include "progress/progress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

// The hint button: points (progress::kHintCost) for a box with this level's hint. Every tap is a new
// request, so a second tap opens a second box and costs again.
class clueHandler final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "clueHandler";

    static void describe(ClassBuilder<clueHandler>& d)
    {
        d.field("clueBox", &clueHandler::clueBox).required()
            .field("parent", &clueHandler::parent).required()
            .field("clues", &clueHandler::clues).required();
        d.operation("spawnClue", &clueHandler::spawnClue).looksUp(std::string(progress::kPointsDisplay));
    }

    ObjectRef clueBox;
    ObjectRef parent;
    std::vector<std::string> clues; // level 1's hint first

    void spawnClue();

    // The level number's text as the hint reads it from a scene name: the 7th
    // character of a 7-character name ("Level 1" .. "Level 9"), else the last two.
    static std::string levelText(std::string_view scene);

    // The hint as the box shows it: one that asks for a shake, on a host with no
    // accelerometer, ends with how to shake there (the host's words).
    static std::string shownHint(const std::string& hint, const std::string& shakeStandIn);

private:
    // The entry of `clues` for the scene, if its name gives a level 1..30; keeps the
    // number's text in m_levelStr on the way.
    std::optional<std::size_t> hintIndex(std::string_view scene);

    // The level number's text read by the last hint request, kept as the hint's state.
    std::string m_levelStr;
};

// The hint box's close button; the behaviour sits on the box's root.
class destroyClue final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "destroyClue";

    static void describe(ClassBuilder<destroyClue>& d) { d.operation("destroy", &destroyClue::destroy); }

    void destroy() { gameObject().requestRemoval(); }
};

}
