#include "hosts/desktop/host_startup.h"

#include "hosts/desktop/desktop_error.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/font_library.h"
#include "hosts/desktop/sprite_check.h"

#include <iostream>

namespace sidethink::desktop {

// Shared by every mode: a missing font and a sprite that cannot be drawn stop
// the game before it starts.
void checkSprites(const ContentLibrary& content, const FontLibrary& fonts)
{
    const std::vector<std::string> problems = undrawableSprites(spritesInContent(content), fonts.emoji());
    if (problems.empty())
        return;
    std::string message;
    for (const std::string& problem : problems)
        message += (message.empty() ? "" : "\nsidethink: ") + problem;
    throw DesktopError(DesktopError::Kind::InvalidContent, message);
}

int reportFailure(const DesktopError& error)
{
    std::cerr << "sidethink: " << error.what() << "\n";
    switch (error.kind()) {
    case DesktopError::Kind::MissingFile:
        return kMissingFile;
    case DesktopError::Kind::InvalidContent:
        return kInvalidContent;
    case DesktopError::Kind::NoDisplay:
        return kNoDisplay;
    case DesktopError::Kind::Failed:
        break;
    }
    return kFailed;
}

}
