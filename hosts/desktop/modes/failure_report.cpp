#include "hosts/desktop/modes/failure_report.h"

#include "hosts/desktop/system/desktop_error.h"
#include "hosts/desktop/modes/desktop_host.h"

#include <iostream>

namespace sidethink::desktop {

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
