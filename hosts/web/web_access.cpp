#include "hosts/web/web_access.h"

#include "hosts/web/page_calls.h"

#include "platform/json/json_text.h"

#include <algorithm>
#include <cmath>

namespace sidethink::web {

namespace {

// A label's role in the list; a control's is its roleName().
constexpr std::string_view kTextRole = "text";

// Further off the logical screen than anything can be seen, in pixels.
constexpr float kFarOff = 100000;

// The top of a rectangle on the logical screen (y up): what reading order goes by.
float topOf(const Rect& rect) { return rect.max.y; }

std::string idText(ObjectId id) { return std::to_string(id.index) + "." + std::to_string(id.generation); }

// A text as a JSON string; a stray byte that is not UTF-8 is replaced, not refused.
std::string jsonText(std::string_view text)
{
    std::string quoted;
    appendJsonText(quoted, text);
    return quoted;
}

}

void WebAccess::follow(const AccessView& view, const Letterbox& box)
{
    if (box.scale != m_box.scale || box.offset != m_box.offset) {
        m_box = box;
        const Vec2 size = box.screenSize();
        st_access_screen(box.offset.x, box.offset.y, size.x, size.y);
    }
    // Nothing that goes in the list or the places was found anew: only the news may
    // be new (and what is carried or listens for a shake, which the view follows
    // every frame).
    const bool unchanged = view.found == m_found && view.carried == m_sent.carried && view.listensForShake == m_sent.listensForShake;
    m_found = view.found;
    if (unchanged) {
        say(view);
        return;
    }
    gather(view);
    const bool listChanged = m_next != m_sent;
    if (listChanged) {
        std::swap(m_sent, m_next);
        sendList();
    }
    if (listChanged || m_nextPlaces != m_places) {
        std::swap(m_places, m_nextPlaces);
        st_access_places(m_places.data(), static_cast<int>(m_places.size()));
    }
    say(view);
}

void WebAccess::say(const AccessView& view) const
{
    for (const std::string& line : view.announcements)
        st_access_say(line.data(), static_cast<int>(line.size()));
}

// x, y from the top, width and height, clamped far outside the screen so that a
// picture flung off it still rounds to a whole number.
void WebAccess::place(const Rect& rect)
{
    const Vec2 size = rect.size();
    for (const float value : { rect.min.x, kScreenSize.y - rect.max.y, size.x, size.y })
        m_nextPlaces.push_back(static_cast<std::int32_t>(std::lround(std::clamp(value, -kFarOff, kFarOff))));
}

// The two lists are each in reading order already; merged by their tops, a label
// above a control is read before it. A control something covers is left out: a
// press on it would reach what covers it (an open box, an advert), which is in the
// list itself.
void WebAccess::gather(const AccessView& view)
{
    m_next.scene = view.scene;
    m_next.question = view.question;
    m_next.hint = view.hint;
    m_next.points = view.points;
    m_next.listensForShake = view.listensForShake;
    m_next.carried = view.carried;
    m_nextPlaces.clear();
    for (const Rect& rect : { view.questionRect, view.hintRect, view.pointsRect })
        place(rect);
    std::size_t count = 0;
    const auto add = [&](ObjectId id, std::string_view role, const std::string& label, bool enabled, const Rect& rect) {
        if (count == m_next.items.size())
            m_next.items.emplace_back();
        Item& item = m_next.items[count++];
        item.id = id;
        item.role = role;
        item.label = label;
        item.enabled = enabled;
        place(rect);
    };
    auto control = view.controls.begin();
    auto text = view.texts.begin();
    while (control != view.controls.end() || text != view.texts.end()) {
        if (control != view.controls.end() && control->covered) {
            ++control;
            continue;
        }
        const bool controlFirst = text == view.texts.end() || (control != view.controls.end() && topOf(control->rect) >= topOf(text->rect));
        if (controlFirst) {
            add(control->id, roleName(control->role), control->label, control->enabled, control->rect);
            ++control;
        } else {
            add(text->id, kTextRole, text->text, true, text->rect);
            ++text;
        }
    }
    m_next.items.resize(count);
}

// {"scene", "question", "hint", "points": texts, empty where the screen has none;
//  "shake": whether a shake does something here; "carried": the id of what is
//  picked up, or ""; "items": [[id, role, label, enabled], ...]}. An id is the
// object's "index.generation", which the page hands back to web_access_*. Written
// out by hand around the library's quoting of each text: the page only parses it,
// and a list of this shape costs the download less than the library's objects would.
void WebAccess::sendList() const
{
    std::string text = "{\"scene\":" + jsonText(m_sent.scene) + ",\"question\":" + jsonText(m_sent.question) + ",\"hint\":" + jsonText(m_sent.hint)
        + ",\"points\":" + jsonText(m_sent.points) + ",\"shake\":" + (m_sent.listensForShake ? "true" : "false")
        + ",\"carried\":\"" + (m_sent.carried ? idText(*m_sent.carried) : std::string()) + "\",\"items\":[";
    for (const Item& item : m_sent.items) {
        if (&item != m_sent.items.data())
            text += ',';
        text += "[\"" + idText(item.id) + "\"," + jsonText(item.role) + "," + jsonText(item.label) + (item.enabled ? ",1]" : ",0]");
    }
    text += "]}";
    st_access_list(text.data(), static_cast<int>(text.size()));
}

}
