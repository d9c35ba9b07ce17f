#pragma once

#include "hosts/desktop/emoji/emoji_art.h"
#include "platform/ads/simulated_ad_config.h"
#include "platform/content/content_library.h"
#include "platform/content/content_loader.h"
#include "platform/core/exit_status.h"
#include "platform/loop/engine.h"
#include "platform/loop/frame_output.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/draw_snapshot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {
class Log;
}

namespace sidethink::desktop {

struct WindowOptions {
    bool showFrameRate = false;
    // Quits after this many presented frames (benchmarks, smoke tests).
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;
    // How the simulated ad network behaves, as the settings file says.
    SimulatedAdConfig testAds;
    // The game's icon, an SVG in its content.
    std::filesystem::path icon;
    // The emoji drawings, drawn crisp once the first frame is up.
    EmojiArt emojiArt;
    // Why the store keeps nothing, when its folder could not be used: the player
    // is told on the terminal and on the screen.
    std::optional<FileFailure> progressKeptNothing;
    // Less motion, as the player asked.
    Motion motion = Motion::Full;
    // Larger text, 1 to 2.
    float textScale = 1;
};

// Plays the game in a resizable portrait window until it is closed. The content is
// read on a thread of its own while the window gets ready; what the first scene
// needs is checked before the window shows, the rest while the first scene plays,
// and the game leaves it only once that check is done. Invalid content, found at
// either time, ends the game with every error said.
ExitStatus playInWindow(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options);

// Frames a picture runs before it is taken, so entrances have settled.
inline constexpr int kPictureFrames = 60;

// Starts the game, goes to `scene` after the first frame, plays `frames` frames
// and saves the last one, 1080x1920, as a PNG, its emoji drawn crisp from `art`
// where it has them, its labels at `textScale` (1 to 2). Needs no display.
ExitStatus saveScreenshot(const ContentLibrary& content, const std::string& scene, const std::filesystem::path& file, PreferenceStore prefs, Log& log, int frames, const EmojiArt& art, float textScale = 1);

// Every scene, small, in a grid with its name, in one PNG. Each scene gets a fresh
// game with empty progress.
ExitStatus saveContactSheet(const ContentLibrary& content, const std::filesystem::path& file, Log& log, int frames, const EmojiArt& art, float textScale = 1);

// A solved level as the player sees it held in sight, half way through the hold.
struct HeldMoment {
    std::string level;
    DrawSnapshot picture;
};

// Takes the held moments from the frames of a run that solves levels (a script),
// one for each hold.
class HeldMoments {
public:
    // Call with every frame the engine draws.
    void frameDrawn(const Engine& engine, const FrameOutput& frame);
    const std::vector<HeldMoment>& taken() const { return m_taken; }

private:
    std::vector<HeldMoment> m_taken;
    std::string m_shown;
    bool m_takenThisHold = false;
};

// The held moments, small, in a grid with their levels' names, in one PNG.
ExitStatus saveHeldSheet(const std::vector<HeldMoment>& moments, const std::filesystem::path& file, Log& log, const EmojiArt& art);

}
