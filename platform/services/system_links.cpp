#include "platform/services/system_links.h"

#include "platform/log/log.h"

#include <string>

namespace sidethink {

bool LoggedLinks::openLink(std::string_view url)
{
    m_log.write("link: open " + std::string(url));
    return false;
}

void LoggedLinks::shareText(std::string_view text)
{
    m_log.write("link: share \"" + std::string(text) + "\"");
}

}
