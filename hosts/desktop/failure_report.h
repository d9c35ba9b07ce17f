#pragma once

namespace sidethink {
class ContentLibrary;
}

namespace sidethink::desktop {

class DesktopError;
class FontLibrary;

// Throws DesktopError listing every sprite of the content that cannot be drawn.
void checkSprites(const ContentLibrary& content, const FontLibrary& fonts);

// Prints the error on one line (a line per sprite for several) and answers the exit status.
int reportFailure(const DesktopError& error);

}
