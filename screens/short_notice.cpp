#include "screens/short_notice.h"

#include "platform/ui/text.h"

#include <utility>

namespace sidethink {

void shortNotice::show(std::string line)
{
    GameObject* shown = toast.get();
    if (!shown)
        return;
    if (Text* label = shown->componentInChildren<Text>())
        label->text = std::move(line);
    shown->setActive(true);
    start(hideAfterShowing(++m_shows));
}

void shortNotice::showNear(const GameObject& from, std::string line)
{
    if (shortNotice* notice = from.componentInParent<shortNotice>())
        notice->show(std::move(line));
}

void shortNotice::sayTooFewPoints(const GameObject& button, std::int32_t cost, std::string_view purpose)
{
    showNear(button, "You need " + std::to_string(cost) + " points " + std::string(purpose));
}

// Only the latest showing hides the notice, so a second tap keeps it up its full time.
Sequence shortNotice::hideAfterShowing(std::uint32_t showing)
{
    co_await waitSeconds(kShownSeconds);
    if (showing == m_shows)
        setActive(toast, false);
}

}
