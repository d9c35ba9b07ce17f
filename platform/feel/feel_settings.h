#pragma once

#include "platform/core/vector.h"
#include "platform/ui/animation_clips.h"

namespace sidethink {

// How the game's feedback looks and sounds: every size and timing of it, read from
// the content's feel.json so it can be tuned without touching code. Every key there
// is optional; what it leaves out keeps the value given here. Sizes are logical
// pixels, times seconds.
struct FeelSettings {
    // The old scene's last picture fading out over the new one.
    struct Fade {
        float seconds = 0.3f;
        // For a player who asked for less motion: a quick change, barely a fade.
        float reducedSeconds = 0.1f;
    } fade;

    // A solved level's last picture, held in sight with its burst before it fades:
    // about a second, long enough to see what the answer did, short enough that
    // nobody waits for it. A tap ends it early.
    struct Hold {
        float seconds = 1.0f;
    } hold;

    // The tick burst where a right answer was tapped or dropped.
    struct Burst {
        float seconds = 0.6f;
        int particles = 12;
        float radius = 170;
        float size = 44;
        Color color { 0.2f, 0.75f, 0.35f, 1 };
    } rightAnswer;

    // A wrong picture shaking from side to side.
    struct Wobble {
        float seconds = 0.35f;
        float distance = 16;
        float swings = 3;
    } wobble;

    // A button pressed in: drawn this far lower and its picture this much darker.
    struct Press {
        float seconds = 0.18f;
        float depth = 8;
        float shade = 0.8f;
    } press;

    // A ring where a tap hit nothing.
    struct Ripple {
        float seconds = 0.35f;
        float radius = 60;
        float thickness = 6;
        Color color { 0.2f, 0.2f, 0.25f, 0.45f };
    } ripple;

    // The points label running to its new value.
    struct Counter {
        float seconds = 0.6f;
    } pointsCounter;

    // "+10" rising from the points card when an advert pays.
    struct Rising {
        float seconds = 1.0f;
        float distance = 140;
        float fontSize = 64;
        Color color { 0.95f, 0.65f, 0.1f, 1 };
    } risingPoints;

    // Confetti over the between-levels screen and the finish.
    struct Confetti {
        float seconds = 2.5f;
        int pieces = 70;
        float size = 22;
        float fallSpeed = 700;
    } confetti;

    // The caption of the between-levels screen easing in.
    struct Caption {
        float seconds = 0.5f;
        float rise = 40;
    } caption;

    // The composed sound effects, relative to the music's volume.
    struct Sounds {
        float volume = 0.7f;
    } sounds;

    // The animation clips, as content names them; feel.json tunes them under "clips".
    AnimationClips clips = kAnimationClips;
};

}
