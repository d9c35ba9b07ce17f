#include "packaging/emoji_sheet.h"

#include "hosts/desktop/emoji/emoji_art.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace sidethink::desktop {

namespace {

constexpr std::string_view kOpen = "<svg";
constexpr std::string_view kClose = "</svg>";

// Where the next <svg element starts at or after `from` (not "<svgfoo").
std::size_t nextOpening(std::string_view text, std::size_t from)
{
    for (std::size_t at = text.find(kOpen, from); at != std::string_view::npos; at = text.find(kOpen, at + 1)) {
        const std::size_t after = at + kOpen.size();
        if (after < text.size() && (text[after] == ' ' || text[after] == '>' || text[after] == '\n' || text[after] == '\t' || text[after] == '/'))
            return at;
    }
    return std::string_view::npos;
}

// The end of the element that opens at `begin`, past its closing tag; npos when it
// is not closed.
std::size_t elementEnd(std::string_view text, std::size_t begin)
{
    const std::size_t tagEnd = text.find('>', begin);
    if (tagEnd == std::string_view::npos)
        return tagEnd;
    if (text[tagEnd - 1] == '/')
        return tagEnd + 1;
    int depth = 1;
    std::size_t at = tagEnd + 1;
    while (depth > 0) {
        const std::size_t opening = nextOpening(text, at);
        const std::size_t closing = text.find(kClose, at);
        if (closing == std::string_view::npos)
            return closing;
        if (opening < closing) {
            const std::size_t innerEnd = text.find('>', opening);
            if (innerEnd == std::string_view::npos)
                return innerEnd;
            depth += text[innerEnd - 1] == '/' ? 0 : 1;
            at = innerEnd + 1;
        } else {
            --depth;
            at = closing + kClose.size();
        }
    }
    return at;
}

// The value of `name="..."` in a start tag, or empty.
std::string_view attribute(std::string_view tag, std::string_view name)
{
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    const std::size_t begin = at + key.size();
    const std::size_t end = tag.find('"', begin);
    return end == std::string_view::npos ? std::string_view() : tag.substr(begin, end - begin);
}

// The width and height a viewBox "x y width height" gives, as written; nothing
// when it is not four numbers.
std::optional<std::pair<std::string, std::string>> viewBoxSize(std::string_view viewBox)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < viewBox.size()) {
        const std::size_t begin = viewBox.find_first_not_of(" ,", at);
        if (begin == std::string_view::npos)
            break;
        const std::size_t end = std::min(viewBox.find_first_of(" ,", begin), viewBox.size());
        parts.emplace_back(viewBox.substr(begin, end - begin));
        at = end;
    }
    const auto number = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789.") == std::string::npos && part.find_first_of("0123456789") != std::string::npos;
    };
    if (parts.size() != 4 || !number(parts[2]) || !number(parts[3]))
        return std::nullopt;
    return std::pair { parts[2], parts[3] };
}

// Every text between `prefix` and `until` in `text`.
std::vector<std::string_view> between(std::string_view text, std::string_view prefix, char until)
{
    std::vector<std::string_view> found;
    for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        const std::size_t begin = at + prefix.size();
        const std::size_t end = text.find(until, begin);
        if (end != std::string_view::npos)
            found.push_back(text.substr(begin, end - begin));
    }
    return found;
}

}

EmojiSheet::EmojiSheet(std::string text)
    : m_text(std::move(text))
{
    const std::string_view sheet = m_text;
    const std::size_t root = nextOpening(sheet, 0);
    if (root == std::string_view::npos)
        return;
    const std::size_t rootEnd = sheet.find('>', root);
    for (std::size_t at = rootEnd == std::string_view::npos ? rootEnd : nextOpening(sheet, rootEnd); at != std::string_view::npos;) {
        const std::size_t end = elementEnd(sheet, at);
        if (end == std::string_view::npos)
            break;
        const std::string_view tag = sheet.substr(at, sheet.find('>', at) - at);
        const std::string_view id = attribute(tag, "id");
        if (!id.empty())
            m_drawings.try_emplace(sheetIdKey(id), Span { at, end });
        at = nextOpening(sheet, end);
    }
}

Result<std::string> EmojiSheet::drawing(std::string_view key) const
{
    const auto found = m_drawings.find(key);
    if (found == m_drawings.end())
        return Error { Error::Kind::Missing, std::string(key), "", "the sheet has no drawing of it" };
    const std::string_view element = std::string_view(m_text).substr(found->second.begin, found->second.end - found->second.begin);

    // A drawing of its own must not lean on gradients or shapes of other drawings.
    std::set<std::string_view> ids;
    for (std::string_view id : between(element, " id=\"", '"'))
        ids.insert(id);
    std::vector<std::string_view> references = between(element, "url(#", ')');
    for (std::string_view reference : between(element, "href=\"#", '"'))
        references.push_back(reference);
    for (std::string_view reference : references)
        if (!ids.contains(reference))
            return Error { Error::Kind::Malformed, std::string(key), "", "its drawing refers to \"#" + std::string(reference) + "\", which is not part of it" };

    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(element);
    // The sheet declares the xlink namespace once, on its root.
    const std::size_t tagEnd = document.find('>', document.find(kOpen));
    const std::string_view startTag = std::string_view(document).substr(0, tagEnd);
    std::string added;
    if (element.find("xlink:") != std::string_view::npos && startTag.find("xmlns:xlink") == std::string_view::npos)
        added += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    // The sheet's drawings size themselves by their viewBox alone; a picture of its
    // own says its size too, as some browsers draw a sizeless SVG into a canvas at
    // no size at all.
    if (attribute(startTag, "width").empty() && attribute(startTag, "height").empty())
        if (const auto size = viewBoxSize(attribute(startTag, "viewBox")))
            added += " width=\"" + size->first + "\" height=\"" + size->second + "\"";
    document.insert(tagEnd, added);
    return document;
}

}
