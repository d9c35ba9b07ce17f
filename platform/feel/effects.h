#pragma once

#include "platform/core/vector.h"
#include "platform/feel/feel_settings.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/draw_snapshot.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sidethink {

class GameObject;
class World;

// The passing feedback shown over the scene: bursts, ripples, wobbles, rising texts,
// confetti and the fade from one scene to the next. The engine keeps one and moves
// it on once a frame; every host draws what it shows after the scene. None of it
// changes the game: the objects it points at never move, and it takes no input.
// Whether a full-screen advert hides the game from the player this frame.
enum class ScreenCovered { No, Yes };

// How much the feedback moves. Reduced is for a player who asked for less motion
// (the host's own setting, or Settings for the session): the fade is shortened,
// the burst and the wobble become a still tick or cross, the confetti lies still,
// counters jump to their number, captions and rising texts show in their places,
// and animation clips show their objects where they end. Decided here once, so
// every host shows the same.
enum class Motion { Full, Reduced };

class Effects {
public:
    enum class Kind { RightAnswer, Ripple, Wobble, RisingText, Confetti, Counter, EaseIn, Fade, Press };

    explicit Effects(const FeelSettings& settings)
        : m_settings(settings)
    {
    }

    const FeelSettings& settings() const { return m_settings; }

    // Effects started from now on move as `motion` says; those showing finish as they began.
    void setMotion(Motion motion) { m_motion = motion; }
    Motion motion() const { return m_motion; }

    // A burst of ticks where a right answer was tapped or dropped (logical screen, y up).
    void rightAnswer(Vec2 at) { add(Kind::RightAnswer, m_settings.rightAnswer.seconds).at = at; }
    // A button pressed in, lower and darker for a moment, so every tap on one shows
    // even when the finger lifts within the frame.
    void press(const GameObject& button);
    // A small ring where a tap hit nothing.
    void ripple(Vec2 at) { add(Kind::Ripple, m_settings.ripple.seconds).at = at; }
    // A wrong picture shaking from side to side; it is drawn aside, never moved.
    void wobble(const GameObject& object);
    // A label shaking while it still shows `shownText`, the entry the game has
    // already cleared: the player sees what was refused before it goes.
    void wobble(const GameObject& label, std::string shownText);
    // A text such as "+10" rising and fading from a point.
    void risingText(std::string text, Vec2 from);
    // Confetti falling over the whole screen.
    void confetti() { add(Kind::Confetti, m_settings.confetti.seconds).seed = ++m_confettiShowers; }
    // A label whose text already holds `to` is drawn running from `from` to it; the
    // text itself, which the game reads and writes, is never touched.
    void countTo(const GameObject& label, std::int64_t from, std::int64_t to);
    // An object drawn rising into its place and fading in, such as a caption.
    void easeIn(const GameObject& object);
    // The last picture of a scene that is going, drawn over the next one while it
    // fades out; the engine hands it over just before the old objects go. The
    // effects started on the going screen (a right answer's burst) go on inside
    // that picture and fade with it.
    // The clips its commands index go on playing in it.
    void fadeFrom(std::span<const DrawCommand> lastPicture, std::span<const ClipInPicture> clips = {});
    // The screen being left is held in sight at full strength for `hold.seconds`
    // before its picture fades: a solved level, seen for a moment with its burst.
    // Asked for in the solving frame; the next scene change holds. Meanwhile the
    // new screen waits behind it: its effects and sounds start when the hold ends.
    void holdOnLeaving() { m_holdAsked = true; }
    // Whether a held picture covers the screen now.
    bool holding() const;
    // The held picture starts fading now (the player tapped).
    void endHold();

    // Moves everything on by a frame's time and drops what has run its course.
    // News of the points (a counter, a rising text) waits while a full-screen
    // advert covers the screen, so the player sees it when the advert goes.
    void advance(double seconds, ScreenCovered covered = ScreenCovered::No);

    // How many effects of a kind are showing, for scripts and tests.
    std::size_t showing(Kind kind) const;
    // Whether any effect is showing: a host redraws every frame while one does.
    bool anyShowing() const { return !m_active.empty(); }

    // One effect that is showing, for the drawing.
    struct Active {
        Kind kind = Kind::Ripple;
        float age = 0;
        float seconds = 0;
        Vec2 at;
        std::string text;
        ObjectRef object;
        std::int64_t from = 0;
        std::int64_t to = 0;
        // Where a shower of confetti draws its pieces from, so every run shows the same.
        std::uint32_t seed = 0;
        // The screen it was started on: a number that goes up with every scene change.
        std::uint32_t screen = 0;
        // A fade's first seconds, for which its picture is held at full strength.
        float held = 0;
        // Started with reduced motion: drawn as a still mark, not moving.
        bool still = false;

        // How far it has run, from 0 to 1.
        float progress() const { return seconds > 0 ? age / seconds : 1; }
    };

    std::span<const Active> active() const { return m_active; }
    // Whether this effect waits unseen for a full-screen advert to go: news of the
    // points is not drawn over the advert (where "+10" would sit on its close
    // button), and shows from its start once the game is in sight again. So does
    // what the new screen starts behind a solved level held in sight (its confetti).
    bool waitsUnseen(const Active& active) const { return waits(active, holding()); }
    // The picture a Fade effect shows; empty when none is showing.
    std::span<const DrawCommand> fadePicture() const { return m_fadePicture.commands(); }
    // The clips playing in that picture, and how long it has shown, which moves them.
    std::span<const ClipInPicture> fadePictureClips() const { return m_fadePicture.clips(); }
    double fadePictureAge() const;
    // What that picture shows: a new number for each one taken, and whenever an
    // effect on it moves.
    std::uint32_t fadePictureNumber() const { return m_fadePictures; }
    // How strongly a Fade effect's picture shows, from 1 (held, or just taken) to 0.
    static float pictureAlpha(const Active& fade);
    // Whether an effect was started on the screen whose last picture is showing,
    // and so is drawn in that picture.
    bool onLastPicture(const Active& effect) const;

private:
    Active& add(Kind kind, float seconds);
    float fadeSeconds() const;
    static bool isPointsNews(Kind kind) { return kind == Kind::Counter || kind == Kind::RisingText; }
    const Active* fade() const;
    // Whether an effect waits, unseen and not ageing, behind a full-screen advert or,
    // while `held`, behind the held picture.
    bool waits(const Active& active, bool held) const
    {
        return (m_covered && isPointsNews(active.kind)) || (held && active.screen == m_screen && active.kind != Kind::Fade);
    }

    FeelSettings m_settings;
    std::vector<Active> m_active;
    DrawSnapshot m_fadePicture;
    std::uint32_t m_confettiShowers = 0;
    std::uint32_t m_fadePictures = 0;
    bool m_covered = false;
    std::uint32_t m_screen = 0;
    std::uint32_t m_pictureScreen = 0;
    bool m_holdAsked = false;
    Motion m_motion = Motion::Full;
};

}
