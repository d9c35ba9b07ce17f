#pragma once

#include "platform/ui/letterbox.h"
#include "platform/input/shake_gesture.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace sidethink {
class Access;
class Input;
}

namespace sidethink::desktop {

// What an event asks of the host beyond the game's input.
enum class HostRequest { None, Quit, ToggleFrameRate };

// Turns SDL's events into the game's input. The held mouse and each finger are
// contacts (Input::contactDown and the rest: pointer events and a touch at once),
// each with a small id of its own: the first contact gets 0, so a desktop mouse
// drives touch 0 just as a phone's first finger does. Shaking comes from the S key
// or a fast back-and-forth flick of the mouse. With the game's keyboard (`access`),
// Tab, Shift+Tab and the arrows move its focus, Enter and Space tap, and Escape
// closes a box before it quits (see KeyboardFocus).
class EventTranslator {
public:
    explicit EventTranslator(Input& input, Access* access = nullptr)
        : m_input(input)
        , m_access(access)
    {
    }

    // The window's size in points and its picture's size in pixels; pointer
    // positions are mapped through them to logical pixels.
    void setGeometry(Vec2 windowSize, Vec2 outputSize);
    const Letterbox& letterbox() const { return m_box; }
    Vec2 toLogical(Vec2 windowPoint) const;

    // `seconds` is the time of the event, for the flick.
    HostRequest handle(const SDL_Event& event, double seconds);

    // Called once before each frame: the accelerometer reading for the frame.
    // A real sensor's latest reading wins over the shake gesture.
    void beforeFrame();
    void startShake() { m_shake.startShake(); }
    bool shaking() const { return m_shake.shaking(); }

    // Drops every contact, as when the window loses focus mid-press: a lost press
    // is a cancel, so nothing is clicked or dropped where the pointer was last seen.
    void cancelAll();

private:
    // The mouse, or a finger by its SDL id.
    struct Source {
        bool finger = false;
        std::int64_t id = 0;
        friend auto operator<=>(const Source&, const Source&) = default;
    };

    HostRequest key(const SDL_KeyboardEvent& event);
    std::int32_t claimId() const;
    void press(Source source, Vec2 logical);
    void move(Source source, Vec2 logical);
    void release(Source source, Vec2 logical);

    Input& m_input;
    Access* m_access;
    Vec2 m_windowSize { 1, 1 };
    Vec2 m_outputSize { 1, 1 };
    Letterbox m_box = fitLetterbox({ 1, 1 });
    std::map<Source, std::int32_t> m_contacts; // each contact's touch id
    ShakeStandIn m_shake;
};

}
