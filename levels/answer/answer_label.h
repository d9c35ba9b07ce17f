#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <string_view>

namespace sidethink {
class Engine;
}

// What the answer levels do to the label that shows the player's entry. A scene
// that leaves the label unset gets a keypad that changes nothing.
namespace sidethink::answer {

// The entry followed by the number in decimal: a key passing 10 adds two characters.
void appendNumber(const ComponentRef<Text>& label, std::int32_t number);

// The label shows exactly this number, with a minus sign when it is negative.
void showNumber(const ComponentRef<Text>& label, std::int32_t number);

// Compared whole, character by character: no trimming, case counts.
bool entryIs(const ComponentRef<Text>& label, std::string_view answer);

// A long entry is drawn smaller, so that it stays on one line inside its box: the
// answer has no length limit, the box has. Only the size it is drawn at changes,
// never the text the level reads.
class EntryFit {
public:
    // The size the scene gave the label, which a short entry keeps.
    void remember(const ComponentRef<Text>& label);
    // Sizes the label for what it shows now; once a frame, after the keys have run.
    void fit(const ComponentRef<Text>& label) const;

private:
    float m_fullSize = 0;
};

// A wrong entry shakes where the player typed it, with the thud; the entry stays.
void refuse(Engine& engine, const ComponentRef<Text>& label);
// A wrong entry that the level empties: the label is empty at once, as the level's
// rule says, and is drawn shaking with the refused entry until the shake ends.
void refuseAndClear(Engine& engine, const ComponentRef<Text>& label);

}
