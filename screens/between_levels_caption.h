#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace sidethink {

// The between-levels screen's caption, drawn at random from the scene's list.
class textchangeReal final : public Behaviour {
public:
    static void describe(ClassBuilder<textchangeReal>& d) { d.field("texts", &textchangeReal::texts).required().field("text", &textchangeReal::text).required(); }

    std::vector<std::string> texts;
    ComponentRef<Text> text;

    void onSceneStart() override;
};

}
