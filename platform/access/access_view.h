#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

// What a control is to a player who cannot see it: how it is worked.
//   Button     a press calls what it is bound to
//   Key        a button of one character, a key of a keypad
//   Picture    a picture that a tap goes to (or through, to what lies beneath)
//   Draggable  a picture that can be picked up and carried
//   DropPlace  a place that takes what is dropped on it (a cell, a target)
enum class ControlRole { Button, Key, Picture, Draggable, DropPlace };

// "button", "key", "picture", "draggable", "drop place".
std::string_view roleName(ControlRole role);

// One thing on the screen the player can work.
struct AccessControl {
    // The object's slot and generation: the same for as long as the object lives,
    // and never another object's, so a host may keep it across frames.
    ObjectId id;
    ControlRole role = ControlRole::Button;
    // A button's texts, else the picture's name in the scene (also for a picture
    // that is a button, so the answer does not stand out by its kind).
    std::string label;
    // On the 1080x1920 logical screen, y up (origin at the bottom left).
    Rect rect;
    // Where a tap on it lands on it (see covered).
    Vec2 tapPoint;
    // A button that is switched to take no press.
    bool enabled = true;
    // Something drawn over every part of it takes a tap first (an open box, a
    // full-screen advert); a tap on it reaches that instead, as a finger's would.
    // Never what is carried, which lets taps through while it rides with the finger.
    bool covered = false;
    // It closes the box or screen it is on (see WayOut); Escape presses it.
    bool wayOut = false;
};

// A label on the screen that belongs to no control.
struct AccessText {
    ObjectId id;
    std::string text;
    Rect rect;
};

// What the screen offers a player who cannot see it or touch it, made once a frame
// at the draw step beside the draw list, so every host reads the same thing.
struct AccessView {
    // How many times its scene, question, hint, points, controls, texts and way out
    // were found: while the number stays, so do they, and a host that has shown
    // them need not look at them again.
    std::uint64_t found = 0;
    std::string scene;
    // The level's question and the hint under it; empty on screens without them.
    std::string question;
    std::string hint;
    // The points balance as the screen shows it; empty where it is not shown.
    std::string points;
    // Where those three are drawn (logical screen, y up), for a host that lays
    // them out where the player would find them.
    Rect questionRect;
    Rect hintRect;
    Rect pointsRect;
    // Everything that can be worked, in reading order: top to bottom, left to right.
    std::vector<AccessControl> controls;
    // The other labels, in reading order.
    std::vector<AccessText> texts;
    // What changed this frame, in words, for a polite live region: "Solved",
    // "Not that one", "+10 points", a notice's line, a heading that comes in.
    std::vector<std::string> announcements;
    // What Escape presses: the way out of the box on top (see WayOut); none when
    // nothing is open to close.
    std::optional<ObjectId> wayOut;
    // The keyboard's focus, and what is picked up and waits to be dropped.
    std::optional<ObjectId> focus;
    std::optional<ObjectId> carried;
    // The scene reads the accelerometer: a shake does something here.
    bool listensForShake = false;
    // A solved level is held in sight: the next press only ends the hold.
    bool holding = false;

    const AccessControl* control(ObjectId id) const
    {
        for (const AccessControl& control : controls)
            if (control.id == id)
                return &control;
        return nullptr;
    }
};

}
