#include "platform/services/system_links.h"

#include "platform/log/log.h"

#include <algorithm>
#include <string>

namespace sidethink {

namespace {

// The host of a link's authority ("user@host:port"), or nothing when there is none.
std::string_view hostOf(std::string_view authority)
{
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

}

bool isOpenableLink(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme))
        return false;
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    const std::string_view rest = url.substr(kScheme.size());
    return plain && !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

bool refuseUnopenable(std::string_view url, Log& log)
{
    if (isOpenableLink(url))
        return false;
    log.write("link refused: only https:// links open, not \"" + std::string(url) + "\"");
    return true;
}

bool LoggedLinks::openLink(std::string_view url)
{
    if (refuseUnopenable(url, m_log))
        return false;
    m_log.write("link: open " + std::string(url));
    return false;
}

void LoggedLinks::shareText(std::string_view text)
{
    m_log.write("link: share \"" + std::string(text) + "\"");
}

}
