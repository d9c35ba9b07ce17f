#include "hosts/desktop/modes/failure_report.h"

#include "hosts/desktop/system/desktop_error.h"

#include <iostream>

namespace sidethink::desktop {

ExitStatus reportFailure(const DesktopError& error)
{
    std::cerr << "sidethink: " << error.what() << "\n";
    switch (error.kind()) {
    case DesktopError::Kind::MissingFile:
        return ExitStatus::MissingFile;
    case DesktopError::Kind::InvalidContent:
        return ExitStatus::InvalidContent;
    case DesktopError::Kind::NoDisplay:
        return ExitStatus::NoDisplay;
    case DesktopError::Kind::Failed:
        break;
    }
    return ExitStatus::Failed;
}

}
