#include "hosts/desktop/modes/desktop_host.h"

#include "hosts/desktop/modes/failure_report.h"
#include "hosts/desktop/modes/game_window.h"
#include "hosts/desktop/system/desktop_error.h"

#include <iostream>
#include <memory>

namespace sidethink::desktop {

namespace {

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
