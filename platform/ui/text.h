#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

#include <string>

namespace sidethink {

// A text label drawn in the object's rectangle.
class Text final : public BuiltinComponent<Text> {
public:
    static constexpr std::string_view kTypeName = "Text";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.text, *this); }
    static void describe(ClassBuilder<Text>& d);

    enum class Alignment { Left, Centre, Right };

    std::string text;
    float fontSize = 48;
    Color color { 0, 0, 0, 1 };
    Alignment alignment = Alignment::Centre;
    bool wrap = true;
    bool bold = false;
    // Labels let taps through to the button beneath unless content says otherwise.
    bool raycastTarget = false;
};

}
