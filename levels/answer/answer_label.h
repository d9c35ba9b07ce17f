#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

#include <cstdint>

// What the answer levels do to the label that shows the player's entry. A scene
// that leaves the label unset gets a keypad that changes nothing.
namespace sidethink::answer {

// The entry followed by the number in decimal: a key passing 10 adds two characters.
void appendNumber(const ComponentRef<Text>& label, std::int32_t number);

// The label shows exactly this number, with a minus sign when it is negative.
void showNumber(const ComponentRef<Text>& label, std::int32_t number);

// Compared whole, character by character: no trimming, case counts.
bool entryIs(const ComponentRef<Text>& label, std::string_view answer);

}
