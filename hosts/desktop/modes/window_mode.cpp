#include "hosts/desktop/modes/desktop_host.h"

#include "hosts/desktop/modes/failure_report.h"
#include "hosts/desktop/modes/game_window.h"
#include "hosts/desktop/system/desktop_error.h"

#include <iostream>
#include <memory>

#include <malloc.h>

namespace sidethink::desktop {

namespace {

// Every thread of the window allocates from one heap. Each thread beside the loop
// (the start's preparing, the content's check, the emoji workers) would otherwise
// take a heap of its own, whose pages stay with it once its work is done, unused by
// any other: measured, 0.4 to 0.7 MB more at the first frame and 1 MB after the
// check. The loop allocates next to nothing in a frame, so the one lock they share
// is seldom waited on, and never for long.
void shareOneHeap() { mallopt(M_ARENA_MAX, 1); }

ExitStatus playUntilClosed(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
{
    const std::unique_ptr<GameWindow> window = GameWindow::open(loader, std::move(prefs), log, options);
    if (!window)
        return ExitStatus::InvalidContent;
    while (window->frame()) {
    }
    window->end();
}

}

ExitStatus playInWindow(const ContentLoader& loader, PreferenceStore prefs, Log& log, const WindowOptions& options)
{
    shareOneHeap();
    try {
        return playUntilClosed(loader, std::move(prefs), log, options);
    } catch (const DesktopError& error) {
        if (error.kind() != DesktopError::Kind::NoDisplay)
            return reportFailure(error);
        std::cerr << "sidethink: no display to open a window on (" << error.what()
                  << "); play a script with --headless --script FILE, or save a picture with --screenshot SCENE OUT.png\n";
        return ExitStatus::NoDisplay;
    }
}

}
