#pragma once

#include "platform/scene/builtin_component.h"

#include <string>
#include <string_view>

namespace sidethink {

// What a control is called in words when what it shows says nothing aloud: an
// advert's close mark, drawn "X", is "Close" to a screen reader and a keyboard.
// It takes the place of the texts the control shows, and of its name.
class AccessLabel final : public BuiltinComponent<AccessLabel> {
public:
    static constexpr std::string_view kTypeName = "AccessLabel";

    explicit AccessLabel(std::string words = {})
        : text(std::move(words))
    {
    }

    std::string text;
};

}
