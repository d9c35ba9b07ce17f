#pragma once

#include "platform/access/access_names.h"
#include "platform/access/access_view.h"
#include "platform/feel/effects.h"

#include <string>
#include <vector>

namespace sidethink {

class World;

// What changed on the screen, in words, found by comparing one frame with the last:
//   - a right answer's burst: "Solved";
//   - a wobble, of a wrong picture or of a refused entry: "Not that one";
//   - a rising text of points, once it is in sight: "+10 points";
//   - a label that comes into sight or changes while the screen stays (a notice, a
//     box, an entry): its text; but a count going down beside the same words
//     ("Reward in 5 s", "Reward in 4 s") is said only when it comes into sight;
//   - a screen that comes in: its heading, when it has one ("Solved!", "Skipped").
// It only looks: nothing it does changes the game.
class Announcements {
public:
    // Fills view.announcements; `view` holds this frame's texts already.
    void collect(const World& world, const Effects& effects, const AccessNames& names, AccessView& view);

private:
    struct Seen {
        Effects::Kind kind;
        ObjectId object;
        Vec2 at;
        std::string text;
        std::uint32_t screen;
        float age;
    };
    void collectEffects(const Effects& effects, AccessView& view);
    void collectTexts(const World& world, const AccessNames& names, AccessView& view);

    struct Shown {
        ObjectId id;
        std::string text;
    };

    // This frame's and the last frame's, swapped each frame so their storage is kept.
    std::vector<Seen> m_effects;
    std::vector<Seen> m_nowSeen;
    std::string m_scene;
    std::vector<Shown> m_texts;
    std::vector<Shown> m_nowTexts;
};

}
