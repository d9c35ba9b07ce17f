#include "platform/core/parse_json.h"

#include <exception>
#include <optional>
#include <set>
#include <vector>

namespace sidethink {

namespace {

using nlohmann::json;

// nlohmann prefixes its messages with its own exception id, which says nothing to
// whoever writes the file.
std::string withoutExceptionId(std::string_view message)
{
    if (message.starts_with('[')) {
        const std::size_t end = message.find("] ");
        if (end != std::string_view::npos)
            message.remove_prefix(end + 2);
    }
    return std::string(message);
}

// The byte at which arrays and objects first nest too deep, if they do. A plain
// scan, so that the check itself cannot run out of stack.
std::optional<std::size_t> tooDeepAt(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestJsonNesting)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Thrown from inside nlohmann's parse, to stop it at a key seen twice.
struct DuplicateKey {
    std::string where;
    std::string key;
};

// Follows nlohmann's parse events to know where in the document it is, and stops
// the parse at the first key an object already has.
class DuplicateKeyCheck {
public:
    bool operator()(int, json::parse_event_t event, const json& parsed)
    {
        switch (event) {
        case json::parse_event_t::object_start:
            enterValue();
            m_open.push_back({ false, -1, {}, {} });
            break;
        case json::parse_event_t::array_start:
            enterValue();
            m_open.push_back({ true, -1, {}, {} });
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!m_open.empty())
                m_open.pop_back();
            break;
        case json::parse_event_t::key: {
            Open& object = m_open.back();
            object.key = parsed.get<std::string>();
            if (!object.keys.insert(object.key).second)
                throw DuplicateKey { location(), object.key };
            break;
        }
        case json::parse_event_t::value:
            enterValue();
            break;
        }
        return true;
    }

private:
    struct Open {
        bool isArray;
        long index;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    void enterValue()
    {
        if (!m_open.empty() && m_open.back().isArray)
            ++m_open.back().index;
    }

    // The innermost object's place, from the top: "objects[0].children[2]".
    std::string location() const
    {
        std::string place;
        for (std::size_t i = 0; i + 1 < m_open.size(); ++i) {
            if (m_open[i].isArray)
                place += "[" + std::to_string(m_open[i].index) + "]";
            else
                place += (place.empty() ? "" : ".") + m_open[i].key;
        }
        return place;
    }

    std::vector<Open> m_open;
};

Error malformed(std::string source, std::string where, std::string message)
{
    return { Error::Kind::Malformed, std::move(source), std::move(where), std::move(message) };
}

}

Result<json> parseJson(std::string_view text, std::string source)
{
    if (auto deep = tooDeepAt(text))
        return malformed(std::move(source), {},
            "arrays and objects nest more than " + std::to_string(kDeepestJsonNesting) + " deep at byte " + std::to_string(*deep));
    try {
        return json::parse(text, DuplicateKeyCheck());
    } catch (const DuplicateKey& duplicate) {
        return malformed(std::move(source), duplicate.where, "duplicate key \"" + duplicate.key + "\"");
    } catch (const json::parse_error& error) {
        return malformed(std::move(source), {}, "invalid JSON at byte " + std::to_string(error.byte) + ": " + withoutExceptionId(error.what()));
    } catch (const json::exception& error) {
        // Such as a number too large for any value the game reads.
        return malformed(std::move(source), {}, "invalid JSON: " + withoutExceptionId(error.what()));
    } catch (const std::exception& error) {
        return malformed(std::move(source), {}, std::string("the JSON cannot be read: ") + error.what());
    }
}

}
