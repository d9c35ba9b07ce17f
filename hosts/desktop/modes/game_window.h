#pragma once

#include "hosts/desktop/draw/scene_drawer.h"
#include "hosts/desktop/draw/sprite_check.h"
#include "hosts/desktop/modes/desktop_host.h"
#include "hosts/desktop/sound/music_player.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/system/sdl_system.h"
#include "hosts/desktop/text/font_library.h"
#include "hosts/desktop/window/accelerometer.h"
#include "hosts/desktop/window/desktop_links.h"
#include "hosts/desktop/window/event_translator.h"
#include "hosts/desktop/window/first_frame_times.h"
#include "platform/ui/frame_fingerprint.h"
#include "hosts/desktop/window/frame_pacer.h"
#include "hosts/desktop/window/host_overlay.h"
#include "hosts/desktop/window/unsaved_progress.h"
#include "platform/core/one_shot_work.h"
#include "platform/core/result.h"

#include <string>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sidethink::desktop {

// The game in a resizable portrait window, in three steps. `open` starts the
// video system and, beside it, reads the content, checks what the first scene
// needs and maps the fonts; the window shows only once those pass. `frame` runs
// one frame of the loop; the first frame is up before the sound and the check of
// the rest of the content start. `end` takes the window away and ends the
// process at once. Everything here is the frame loop's thread's; THREADS.md says
// what runs beside it.
class GameWindow {
public:
    // Null when the content is invalid, every error said. Throws DesktopError
    // when there is no window to be had or a font is missing.
    static std::unique_ptr<GameWindow> open(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // One frame; false once the player has quit or the frames asked for have run.
    bool frame();
    // The window goes and the process ends, without waiting on the sound device
    // or the ad network.
    [[noreturn]] void end();

private:
    // What the worker gets ready while the window opens: the content read, the
    // first scene's sprites checked with an emoji face of its own, the fonts'
    // files opened for the frame loop to open its faces on.
    struct Prepared {
        ContentLibrary content;
        std::shared_ptr<const FontBytes> fontBytes;
        Result<SurfacePtr> icon;
    };
    // What `open` makes before the game: the window shown, with its icon.
    struct Opened {
        std::unique_ptr<SdlSystem> sdl;
        WindowPtr window;
        RendererPtr renderer;
        bool vsync = false;
        std::unique_ptr<Accelerometer> accelerometer;
        std::optional<Prepared> prepared;
    };
    // What the check of all the content finds while the first scene plays.
    struct RestChecked {
        CheckedContent checked;
        std::vector<SpriteUse> sprites;
    };

    // Makes the game in the window `open` has shown.
    GameWindow(Opened opened, const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options);

    static std::optional<Prepared> prepare(const ContentLoader& loader, const WindowOptions& options);
    // All the content read and checked again, on a library of its own and with no
    // font: safe on any thread.
    static RestChecked checkEverything(const ContentLoader& loader);
    // Everything, checked (waiting for the check when it is still running), or
    // the window ends naming every fault.
    ContentLibrary takeChecked();
    // What the player was shown goes in the debug log too, for a report.
    void showNotice(std::string_view notice, double seconds, NoticePlace place);
    void drawFrame(const FrameOutput& frame);
    // The sizes of the window and of what it draws on, taken each frame.
    void followWindowSize();
    // Handles the events that came; whether the player has quit.
    bool handleEvents();

    const ContentLoader& m_loader;
    Log& m_log;
    const WindowOptions& m_options;
    std::unique_ptr<SdlSystem> m_sdl;
    WindowPtr m_window;
    RendererPtr m_renderer;
    std::unique_ptr<Accelerometer> m_accelerometer;
    ContentLibrary m_content;
    FontLibrary m_fonts; // opened here, on the frame loop's thread, which alone uses it
    OneShotWork<RestChecked> m_checking;
    SceneDrawer m_drawer;
    HostOverlay m_overlay;
    UnsavedProgress m_unsaved;
    ProgramLauncher m_launcher;
    DesktopLinks m_links;
    FramePacer m_pacer;
    std::unique_ptr<Engine> m_game;
    std::optional<EventTranslator> m_translator;
    SDL_Rect m_output;
    // A frame is drawn and presented only when it would show something new: its
    // draw list or the window's size changed, an effect or the overlay is moving
    // (and once more after they stop, to take them away), or the window asked.
    FrameFingerprint m_fingerprint;
    bool m_movingLastFrame = false;
    FrameShown m_shown = FrameShown::LeftAsItWas;
    std::optional<MusicPlayer> m_music;
    std::uint64_t m_frame = 0;
    // The scene the debug log last said was up.
    std::string m_sceneUp;
    FirstFrameTimes m_frameTimes;
};

}
