#pragma once

namespace sidethink::desktop {

class DesktopError;

// Prints the error on one line (a line per sprite for several) and answers the exit status.
int reportFailure(const DesktopError& error);

}
