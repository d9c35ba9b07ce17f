#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "progress/progress.h"

namespace sidethink {

// The start screen: writes the first-launch defaults once per install, and Play
// opens the stored level.
class gameInitilizer final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "gameInitilizer";

    static void describe(ClassBuilder<gameInitilizer>& d) { d.operation("play", &gameInitilizer::play).looksUp(std::string(progress::kPointsDisplay)); }

    void onSceneStart() override;
    void play();
};

}
