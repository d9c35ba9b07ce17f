#pragma once

#include "platform/behaviour/behaviour.h"

// Behaviours that do nothing at all and belong to no level; they exist so scenes
// that carry them load as they were made.
namespace sidethink {

class ü final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "ü";

    void onSceneStart() override { }
    void onFrame() override { }
};

class ipadHandler final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "ipadHandler";
};

}
