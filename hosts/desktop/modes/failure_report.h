#pragma once

#include "platform/core/exit_status.h"

namespace sidethink::desktop {

class DesktopError;

// Prints the error on one line (a line per sprite for several) and answers the exit status.
ExitStatus reportFailure(const DesktopError& error);

}
