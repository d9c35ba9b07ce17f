#pragma once

#include "platform/services/system_links.h"

#include <string>
#include <string_view>
#include <vector>

namespace sidethink::headless {

// The headless host's browser and share sheet: nothing opens, but every request is
// kept, and logged as the engine's own links log it, so a script can expect it.
class RecordedLinks final : public LoggedLinks {
public:
    using LoggedLinks::LoggedLinks;

    // Refuses what a phone's browser would be kept from, so a refused link is never
    // recorded as opened.
    bool openLink(std::string_view url) override
    {
        LoggedLinks::openLink(url); // logs the request, or why it was refused
        if (!isOpenableLink(url))
            return false;
        m_opened.emplace_back(url);
        return true;
    }
    void shareText(std::string_view text) override
    {
        LoggedLinks::shareText(text);
        m_shared.emplace_back(text);
    }

    const std::vector<std::string>& opened() const { return m_opened; }
    const std::vector<std::string>& shared() const { return m_shared; }

private:
    std::vector<std::string> m_opened;
    std::vector<std::string> m_shared;
};

}
