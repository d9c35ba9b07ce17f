#pragma once

#include "platform/behaviour/behaviour.h"

// Behaviours some scenes carry that do nothing at all; they exist so those scenes
// load as they were made.
namespace sidethink {

class level_2 final : public Behaviour {
public:
    void onSceneStart() override { }
    void onFrame() override { }
};

class level25 final : public Behaviour { };

class ü final : public Behaviour {
public:
    void onSceneStart() override { }
    void onFrame() override { }
};

class ipadHandler final : public Behaviour { };

}
