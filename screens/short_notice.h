#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sidethink {

class GameObject;

// A line shown over the level for a moment, so that a button that refuses says
// why instead of doing nothing in silence. It sits on the top bar; showing it again
// while it shows starts its time afresh.
class shortNotice final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "shortNotice";

    static void describe(ClassBuilder<shortNotice>& d) { d.field("toast", &shortNotice::toast).required(); }

    static constexpr double kShownSeconds = 2;

    ObjectRef toast; // switched on while the notice shows; its first label carries the line

    void show(std::string line);

    // Shows the line on the notice of `from` or of the nearest object above it that
    // has one; nothing where there is none.
    static void showNear(const GameObject& from, std::string line);
    // Tells the player, near `button`, that `cost` points are needed for what the
    // button does ("for a hint"). The refusing operation itself changes nothing.
    static void sayTooFewPoints(const GameObject& button, std::int32_t cost, std::string_view purpose);

private:
    Sequence hideAfterShowing(std::uint32_t showing);

    std::uint32_t m_shows = 0;
};

}
