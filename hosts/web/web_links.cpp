#include "hosts/web/web_links.h"

#include "hosts/web/page_calls.h"
#include "platform/log/log.h"

#include <string>

namespace sidethink::web {

bool WebLinks::openLink(std::string_view url)
{
    if (!isOpenableLink(url)) {
        log().write("links: refused to open \"" + std::string(url) + "\": only https:// pages open");
        return false;
    }
    if (st_open_link(url.data(), static_cast<int>(url.size())) == 0) {
        log().write("links: the browser did not open \"" + std::string(url) + "\"");
        return false;
    }
    return true;
}

void WebLinks::shareText(std::string_view text)
{
    st_share_text(text.data(), static_cast<int>(text.size()));
}

}
