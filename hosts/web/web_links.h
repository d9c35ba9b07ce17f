#pragma once

#include "platform/services/system_links.h"

namespace sidethink::web {

// Links open in a new tab, https:// ones only; sharing goes to the browser's share
// sheet, or to the clipboard with a notice where there is none.
class WebLinks final : public LoggedLinks {
public:
    using LoggedLinks::LoggedLinks;

    bool openLink(std::string_view url) override;
    void shareText(std::string_view text) override;
};

}
